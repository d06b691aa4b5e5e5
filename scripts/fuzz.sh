#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build tree (build-fuzz/), then runs
# each one for FUZZ_SECONDS (default 60) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOWT_FUZZ=ON -DOWT_TESTS=OFF -DOWT_BENCH=OFF >/dev/null
targets=(fuzz_satfile fuzz_sitefile fuzz_paramfile fuzz_companion fuzz_catalog fuzz_import fuzz_omm_xml fuzz_omm_json fuzz_omm_csv fuzz_transmitters)
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus="$(pwd)/$build/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: ${seconds}s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$(pwd)/$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$corpus"
done
