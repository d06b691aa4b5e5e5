#!/usr/bin/env bash
# Prepares the working directory that `make run` starts the program in: the
# maps the build renders, and on the first start (no database or settings
# yet) the sample files and a sample database, by the rule the installed
# program follows for its data folder (tools/owtseed). The user's own files
# in run/ are never overwritten.
set -euo pipefail
build=${1:-build}
run=${2:-run}
mkdir -p "$run"
# Generated data the build writes into build/dist/ (maps).
if [[ -d "$build/dist" ]]; then
  cp -r "$build/dist/." "$run/"
fi
seed="$(cd "$build" && pwd)/tools/owtseed/owtseed"
samples=$(pwd)/data/samples
if [[ -x "$seed" ]]; then
  (cd "$run" && "$seed" "$samples" >/dev/null) || echo "Could not seed $run with the sample data." >&2
fi
