#!/usr/bin/env bash
# Builds the programs and the test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build tree (build-sanitize/) and
# runs the whole suite there. Leaks inside hamlib and SDL (their own
# allocations, held until the process ends) are suppressed by the file
# scripts/sanitize.supp, which names them; any other report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD:-build-sanitize}
jobs=${JOBS:-4}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOWT_BENCH=OFF ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
# verify_asan_link_order=0: the moved-clock test preloads libfaketime before
# the runtime, which is harmless.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:verify_asan_link_order=0
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1200
