// Residual Doppler over a zenith pass of a low satellite at 435 MHz: the
// worst distance, at any instant, between the frequency the radio holds
// and the exact Doppler, for update intervals of 200 and 100 ms. The time
// is that of simulating the pass; the figures are the counters.
#include <benchmark/benchmark.h>

#include "tests/radio/zenith_pass.h"

namespace {

void BM_ResidualDopplerZenithPass(benchmark::State& state) {
  const radiotest::TZenithScene z;
  const double interval = static_cast<double>(state.range(0)) / 1000;
  radiotest::TResidual r;
  for (auto _ : state) {
    r = radiotest::SimulateResidual(z, z.pass.rise, z.pass.set, interval, 435e6,
                                    radiotest::ProgramTuning(z, interval, 435e6));
    benchmark::DoNotOptimize(r);
  }
  state.counters["worst_Hz"] = r.worst;
  state.counters["middle_Hz"] = r.worstMiddle;
  state.counters["fastest_Hz_per_s"] = r.worstRate;
  state.counters["max_elevation"] = z.MaxElevation();
}
BENCHMARK(BM_ResidualDopplerZenithPass)->Arg(200)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
