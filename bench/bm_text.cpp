// Number formatting, done for every field of every listing line.
#include <benchmark/benchmark.h>

#include "common/text/text.h"

namespace {

void BM_FormatReal(benchmark::State& bm) {
  double x = -1234.5678;
  for (auto _ : bm) {
    std::string s = FormatReal(x, 10, 3);
    benchmark::DoNotOptimize(s);
    x += 0.731;
  }
}

}  // namespace

BENCHMARK(BM_FormatReal);
