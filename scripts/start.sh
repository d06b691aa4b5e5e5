#!/usr/bin/env bash
# Starts OWT3 in the run directory; before the main program exists, the
# newest runnable program of the build.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
run=${2:-run}
cd "$run"
for prog in "$build/OWT3" "$build/tools/tvdemo"; do
  if [[ -x "$prog" ]]; then
    exec "$prog"
  fi
done
echo "No runnable program has been built yet (expected $build/OWT3)." >&2
exit 1
