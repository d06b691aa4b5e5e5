#!/usr/bin/env bash
# Builds OWT3 with link-time optimisation in a tree of its own, where the
# linker sees every class at once: two different classes of one name are an
# error (-Werror=odr) instead of a silent mix-up at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-odr}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$tree" -G Ninja -DOWT_TESTS=OFF -DOWT_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-flto=auto -Wodr -Werror=odr" \
  -DCMAKE_EXE_LINKER_FLAGS="-flto=auto -Wodr -Werror=odr" >/dev/null
cmake --build "$tree" -j "$jobs" --target OWT3
echo "odr: OWT3 links with one definition per class"
