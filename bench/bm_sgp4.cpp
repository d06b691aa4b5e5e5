// The SGP4/SDP4 model: one full position and velocity per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "orbit/sgp4.h"
#include "tests/support/sgp4_set.h"

namespace {

TSgp4Elements Elements(double n, double e, double inclDeg, double bstar) {
  return owttest::Sgp4Set({.meanMotion = n, .eccentricity = e, .inclinationDeg = inclDeg, .bstar = bstar});
}

// Propagations at times in no order over [0, span) minutes, as many
// satellites' views ask for them, taking the models in turn; the same list
// every run, long enough that its order is not learnt.
void Run(benchmark::State& bm, const std::vector<TSgp4>& models, double span) {
  struct TJob {
    const TSgp4* model;
    double t;
  };
  constexpr size_t kJobs = 4096;
  std::vector<TJob> jobs(kJobs);
  uint64_t x = 0x9e3779b97f4a7c15u;
  for (size_t i = 0; i < kJobs; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    jobs[i] = {&models[i % models.size()], span * static_cast<double>(x >> 11) / 9007199254740992.0};
  }
  size_t i = 0;
  TVector r, v;
  for (auto _ : bm) {
    const TJob& job = jobs[i++ & (kJobs - 1)];
    int code = job.model->Propagate(job.t, r, v);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(v);
  }
  bm.SetItemsProcessed(bm.iterations());
}

TSgp4 Model(const TSgp4Elements& el) {
  TSgp4 m;
  m.Init(el);
  return m;
}

// A low orbit with drag, over a day.
void BM_Sgp4_NearEarth(benchmark::State& bm) {
  Run(bm, {Model(Elements(15.5, 0.0007, 51.6, 3e-5))}, 1440);
}

// A Molniya (half-day resonance) and a geostationary orbit (one-day
// resonance), taken in turn, over ten days.
void BM_Sgp4_DeepSpace(benchmark::State& bm) {
  Run(bm, {Model(Elements(2.006, 0.72, 63.4, 1e-4)), Model(Elements(1.0027, 0.0002, 0.05, 1e-4))}, 14400);
}

}  // namespace

BENCHMARK(BM_Sgp4_NearEarth);
BENCHMARK(BM_Sgp4_DeepSpace);
