#!/usr/bin/env bash
# Prepares the working directory that `make run` starts the program in:
# the shipped maps, the sample element and site files and, the first time,
# a sample database so that a new user sees a working tracker at once.
# The user's own files in run/ are never overwritten.
set -euo pipefail
build=${1:-build}
run=${2:-run}
fresh=0
# A run directory without any database or settings is a first start.
if [[ ! -e "$run/msats.dat" && ! -e "$run/msites.dat" && ! -e "$run/DEFAULT.PRM" && ! -e "$run/owtsys.ini" ]]; then
  fresh=1
fi
mkdir -p "$run"
# Generated data the build writes into build/dist/ (maps).
if [[ -d "$build/dist" ]]; then
  cp -r "$build/dist/." "$run/"
fi
# Sample element and site files to try the importers on, never overwriting
# the user's own. seed.prm only feeds the first start's settings.
if [[ -d data/samples ]]; then
  for f in data/samples/*; do
    [[ "$(basename "$f")" == seed.prm ]] && continue
    [[ -e "$run/$(basename "$f")" ]] || cp "$f" "$run/"
  done
fi
# First start: the sample database, read through the program's own import
# and storage code.
seed="$(cd "$build" && pwd)/tools/owtseed/owtseed"
samples=$(pwd)/data/samples
if [[ $fresh -eq 1 && -x "$seed" ]]; then
  (cd "$run" && "$seed" "$samples") || echo "Could not seed $run with the sample data." >&2
fi
