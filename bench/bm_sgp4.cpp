// The SGP4/SDP4 model: one full position and velocity per iteration, and
// the four-lane kernels over a catalog's worth of sets for a day.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4batch.h"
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

// The published comparison's shape: 13,478 sets, each at 1,440 one-minute
// steps from its epoch.
constexpr std::size_t kBatchSets = 13478;
constexpr std::size_t kBatchSteps = 1440;

// Low orbits as a catalog has them: 11.5 to 16.3 revolutions a day, mostly
// near circular, with drag.
std::vector<TSgp4> NearEarthSets() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<TSgp4> models;
  while (models.size() < kBatchSets) {
    double e = u(rng) < 0.9 ? 0.01 * u(rng) : 0.1 * u(rng);
    TSgp4 m;
    if (m.Init(owttest::Sgp4Set({.meanMotion = 11.5 + 4.8 * u(rng), .eccentricity = e,
                                 .inclinationDeg = 110 * u(rng), .bstar = 3e-4 * u(rng), .node = kTwoPi * u(rng),
                                 .perigee = kTwoPi * u(rng), .anomaly = kTwoPi * u(rng)})) == kSgp4Ok)
      models.push_back(m);
  }
  return models;
}

// High orbits: stationary ones (one-day resonance), navigation orbits of
// half a day, half-day eccentric ones (the other resonance) and transfer
// orbits.
std::vector<TSgp4> DeepSpaceSets() {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<TSgp4> models;
  while (models.size() < kBatchSets) {
    double kind = u(rng), n, e, incl;
    if (kind < 0.4) {
      n = 0.99 + 0.02 * u(rng), e = 0.001 * u(rng), incl = 15 * u(rng);
    } else if (kind < 0.7) {
      n = 1.7 + 0.5 * u(rng), e = 0.02 * u(rng), incl = 50 + 15 * u(rng);
    } else if (kind < 0.9) {
      n = 2.0 + 0.01 * u(rng), e = 0.6 + 0.15 * u(rng), incl = 62 + 3 * u(rng);
    } else {
      n = 2.2 + 1.3 * u(rng), e = 0.6 + 0.13 * u(rng), incl = 7 + 20 * u(rng);
    }
    TSgp4 m;
    if (m.Init(owttest::Sgp4Set({.meanMotion = n, .eccentricity = e, .inclinationDeg = incl, .bstar = 1e-4 * u(rng),
                                 .node = kTwoPi * u(rng), .perigee = kTwoPi * u(rng),
                                 .anomaly = kTwoPi * u(rng)})) == kSgp4Ok)
      models.push_back(m);
  }
  return models;
}

// Every set through every step, on threads threads (0: one per core), each
// thread taking sets in runs of 64 and writing into its own buffers; by the
// kernels, or (one) by one call of the model per time, as before them.
void RunBatch(benchmark::State& bm, const std::vector<TSgp4>& models, int threads, bool one = false,
              TStepBuild build = TStepBuild::Best) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<double> minutes(kBatchSteps);
  for (std::size_t i = 0; i < kBatchSteps; ++i) minutes[i] = static_cast<double>(i);
  auto work = [&](std::atomic<std::size_t>& next) {
    std::vector<TVector> pos(kBatchSteps), vel(kBatchSteps);
    std::vector<int> codes(kBatchSteps);
    constexpr std::size_t kRun = 64;
    for (std::size_t at; (at = next.fetch_add(kRun)) < models.size();) {
      for (std::size_t m = at; m < std::min(at + kRun, models.size()); ++m) {
        if (one) {
          for (std::size_t i = 0; i < kBatchSteps; ++i) codes[i] = models[m].Propagate(minutes[i], pos[i], vel[i]);
        } else {
          PropagateTimes(models[m], minutes.data(), kBatchSteps, pos.data(), vel.data(), codes.data(), build);
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(vel.data());
      }
    }
  };
  for (auto _ : bm) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work, std::ref(next));
    work(next);
    for (std::thread& t : pool) t.join();
  }
  const auto items = static_cast<std::int64_t>(bm.iterations()) * static_cast<std::int64_t>(models.size() * kBatchSteps);
  bm.SetItemsProcessed(items);
  // Seconds per propagation, shown with its prefix (n for ns).
  bm.counters["per_step"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bm.counters["threads"] = threads;
}

// Arg: threads, 0 for one per core.
void BM_Sgp4Batch_NearEarth(benchmark::State& bm) {
  static const std::vector<TSgp4> models = NearEarthSets();
  RunBatch(bm, models, static_cast<int>(bm.range(0)));
}
void BM_Sgp4Batch_DeepSpace(benchmark::State& bm) {
  static const std::vector<TSgp4> models = DeepSpaceSets();
  RunBatch(bm, models, static_cast<int>(bm.range(0)));
}

// The near-earth batch on one thread in each build the processor has
// (Arg: 1 baseline, 2 AVX2, 3 AVX-512): the builds a processor without the
// widest one takes.
void BM_Sgp4Batch_NearEarth_Build(benchmark::State& bm) {
  static const std::vector<TSgp4> models = NearEarthSets();
  const auto build = static_cast<TStepBuild>(bm.range(0));
  if ((build == TStepBuild::Wide && !WideStepBlocks()) ||
      (build == TStepBuild::Widest && !WidestSgp4Blocks())) {
    bm.SkipWithError("the processor lacks this build");
    return;
  }
  RunBatch(bm, models, 1, false, build);
}

// The same sets and steps by one call per time: the reference.
void BM_Sgp4Calls_NearEarth(benchmark::State& bm) {
  static const std::vector<TSgp4> models = NearEarthSets();
  RunBatch(bm, models, static_cast<int>(bm.range(0)), true);
}
void BM_Sgp4Calls_DeepSpace(benchmark::State& bm) {
  static const std::vector<TSgp4> models = DeepSpaceSets();
  RunBatch(bm, models, static_cast<int>(bm.range(0)), true);
}

}  // namespace

BENCHMARK(BM_Sgp4_NearEarth);
BENCHMARK(BM_Sgp4_DeepSpace);
BENCHMARK(BM_Sgp4Batch_NearEarth)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sgp4Batch_DeepSpace)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sgp4Batch_NearEarth_Build)
    ->Arg(static_cast<int>(TStepBuild::Baseline))
    ->Arg(static_cast<int>(TStepBuild::Wide))
    ->Arg(static_cast<int>(TStepBuild::Widest))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Sgp4Calls_NearEarth)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sgp4Calls_DeepSpace)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
