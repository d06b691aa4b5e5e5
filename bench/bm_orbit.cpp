// Propagation and the per-site observer step, the work done for every
// satellite on every tracking tick and scan step.
#include <benchmark/benchmark.h>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/propagator.h"
#include "tests/support/element_set.h"

namespace {

TSatElements Elements(double eccentricity, double meanMotion, double inclinationDeg) {
  return owttest::ElementSet({.name = "BENCH", .catalog = "", .inclinationDeg = inclinationDeg, .node = 1.2,
                              .eccentricity = eccentricity, .perigee = 4.5, .anomaly = 0.3,
                              .meanMotion = meanMotion, .decay = 1e-5});
}

// Successive times two minutes apart, as a track steps, so each call sees a
// new mean anomaly; within the month after the epoch, where element sets
// are used. Through the classic propagator, made once as a satellite makes
// it, so the orbit's constants are derived once.
void RunComputeState(benchmark::State& bm, const TSatElements& el) {
  TSatState state;
  TSatElements advanced;
  std::unique_ptr<TPropagator> prop = TPropagatorFactory(TOrbitModel::Classic).Make(el);
  double t = el.Epoch + 3.0;
  for (auto _ : bm) {
    prop->StateAt(t, state, advanced);
    benchmark::DoNotOptimize(state);
    t += 0.00137;
    if (t > el.Epoch + 30) t -= 30;
  }
}

// The same step through the three single operations, which derive the
// orbit's constants, the shape and the inclination's sine and cosine afresh
// each call: the reference that shows what the propagator saves.
void BM_ComputeState_Plain(benchmark::State& bm) {
  TSatElements el = Elements(0.001, 15.5, 51.6);
  double t = el.Epoch + 3.0;
  for (auto _ : bm) {
    TSatState state = SolveKepler(UpdateElements(t, el));
    ComputeHeading(state);
    benchmark::DoNotOptimize(state);
    t += 0.00137;
    if (t > el.Epoch + 30) t -= 30;
  }
}

void BM_ComputeState_LowEcc(benchmark::State& bm) { RunComputeState(bm, Elements(0.001, 15.5, 51.6)); }
void BM_ComputeState_HighEcc(benchmark::State& bm) { RunComputeState(bm, Elements(0.7, 2.006, 63.4)); }

void BM_ObserverStep(benchmark::State& bm) {
  TSatElements el = Elements(0.001, 15.5, 51.6);
  TVector site = GeodeticToFixed({48.2 * kDegToRad, 16.4 * kDegToRad, 0.2});
  TSatState state;
  TSatElements advanced;
  std::unique_ptr<TPropagator> prop = TPropagatorFactory(TOrbitModel::Classic).Make(el);
  double t = el.Epoch + 3.0;
  for (auto _ : bm) {
    prop->StateAt(t, state, advanced);
    TLookAngles look = LookAngles(LookAt(site, state.FixedPos));
    double rate = RangeRate(site, state);
    bool sunlit = IsSunlit(state.Pos, state.Time);
    benchmark::DoNotOptimize(look);
    benchmark::DoNotOptimize(rate);
    benchmark::DoNotOptimize(sunlit);
    t += 0.00137;
    if (t > el.Epoch + 30) t -= 30;
  }
}

}  // namespace

BENCHMARK(BM_ComputeState_Plain);
BENCHMARK(BM_ComputeState_LowEcc);
BENCHMARK(BM_ComputeState_HighEcc);
BENCHMARK(BM_ObserverStep);
