#!/usr/bin/env bash
# Prepares the working directory that `make run` starts the program in:
# the shipped maps, help file, printer list and sample element and site files.
set -euo pipefail
build=${1:-build}
run=${2:-run}
mkdir -p "$run"
# Generated data the build writes into build/dist/ (maps, help, printers.dat).
if [[ -d "$build/dist" ]]; then
  cp -r "$build/dist/." "$run/"
fi
# Sample element and site files, never overwriting the user's own.
if [[ -d data/samples ]]; then
  for f in data/samples/*; do
    [[ -e "$run/$(basename "$f")" ]] || cp "$f" "$run/"
  done
fi
