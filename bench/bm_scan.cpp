// The pass scan: the cost of one satellite-step on one thread, and a whole
// scan of a full database with its file and list, on one thread and on all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "platform/dos/path.h"
#include "scan/runscan.h"
#include "store/satcollection.h"
#include "store/orbitmodel.h"
#include "store/satdb.h"
#include "store/site.h"

namespace {

constexpr double kEpoch = 19783.0;  // 2024-03-01

// A database of 200 satellites like a real one: mostly low orbits with
// decay, some medium, eccentric and stationary ones.
std::vector<TSatElements> Database() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<TSatElements> sats;
  for (int i = 0; i < 200; ++i) {
    TSatElements e;
    e.Name = "SAT " + std::to_string(1000 + i);
    e.Catalog = std::to_string(10000 + i);
    e.Epoch = kEpoch - 3 * u(rng);
    e.AscNode = kTwoPi * u(rng);
    e.ArgPerigee = kTwoPi * u(rng);
    e.MeanAnomaly = kTwoPi * u(rng);
    int kind = i % 10;
    if (kind < 7) {
      e.MeanMotion = 13 + 3 * u(rng);
      e.Eccentricity = 0.02 * u(rng);
      e.Inclination = (30 + 70 * u(rng)) * kDegToRad;
      e.Decay = 1e-4 * u(rng);
    } else if (kind == 7) {
      e.MeanMotion = 2 + 2 * u(rng);
      e.Eccentricity = 0.01 * u(rng);
      e.Inclination = 55 * kDegToRad;
    } else if (kind == 8) {
      e.MeanMotion = 2.006;
      e.Eccentricity = 0.7;
      e.Inclination = 63.4 * kDegToRad;
    } else {
      e.MeanMotion = 1.0027;
      e.Eccentricity = 0.0003;
      e.Inclination = 0.1 * kDegToRad;
    }
    sats.push_back(e);
  }
  return sats;
}

TSite Vienna() { return TSite("VIENNA", {48.2 * kDegToRad, 16.4 * kDegToRad, 0.2}, 0, false); }
TSite Munich() { return TSite("MUNICH", {48.1 * kDegToRad, 11.6 * kDegToRad, 0.5}, 5 * kDegToRad, false); }

class TNullReceiver : public TScanReceiver {
public:
  bool StorePass(const TPass& pass, const std::string& line, std::string&) override {
    points += static_cast<long>(pass.points.size());
    ++passes;
    benchmark::DoNotOptimize(line);
    return true;
  }
  bool Progress(int, double t, bool) override {
    benchmark::DoNotOptimize(t);
    return false;
  }
  long points = 0;
  long passes = 0;
};

// ns per satellite-step: every satellite of the database through a day at
// 60 s on one thread, the receiver doing nothing, under one model.
void RunScanStep(benchmark::State& bm, TOrbitModel model) {
  std::vector<TSatElements> sats = Database();
  TSite a = Vienna(), b = Munich();
  TScanSites sites{&a, &b};
  TScanSpan span{kEpoch, kEpoch + 1, 60.0 / 86400};
  const TPropagatorFactory models(model);
  TScanOptions options{1, 0};
  options.models = &models;
  long steps = 0;
  for (auto _ : bm) {
    TNullReceiver r;
    RunScanCore(sats, sites, span, TTimeStyle{}, options, r);
    steps += 1441L * static_cast<long>(sats.size());
  }
  bm.SetItemsProcessed(steps);
  // Seconds per satellite-step, shown with its prefix (n for ns).
  bm.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_ScanStep(benchmark::State& bm) { RunScanStep(bm, TOrbitModel::Classic); }
BENCHMARK(BM_ScanStep)->Unit(benchmark::kMillisecond);
// The same with SGP4/SDP4 (the database's eccentric and stationary orbits
// run the deep-space model).
void BM_ScanStep_Sgp4(benchmark::State& bm) { RunScanStep(bm, TOrbitModel::Sgp4); }
BENCHMARK(BM_ScanStep_Sgp4)->Unit(benchmark::kMillisecond);

class TNullDisplay : public TScanDisplay {
public:
  void ShowProgress(const std::string&) override {}
  bool EscPressed() override { return false; }
  void ListChanged(int, int) override {}
  void Warning(const std::vector<std::string>&) override {}
  void Information(const std::vector<std::string>&) override {}
};

// The whole scan as the Scan command runs it: 200 active satellites, two
// sites, 7 days at 60 s, orbits.tmp written and the pass list filled.
void RunWholeScan(benchmark::State& bm, int threads, double days = 7, TOrbitModel model = TOrbitModel::Classic) {
  RegisterPassType();
  // The satellites make their propagators under the model in force.
  const TOrbitModel before = OrbitModels.Model();
  OrbitModels.SetModel(model);
  auto master = std::make_unique<TSatCollection>(kListLimit, 10);
  for (const TSatElements& e : Database()) master->Insert(new TSatellite(e, 0, 0, true));
  TSite a = Vienna(), b = Munich();
  auto dir = std::filesystem::temp_directory_path() / ("owt_bm_scan_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  TPassList list;
  TScanJob job;
  SetScanSatellites(job, *master, ActiveSatellites(*master, tv::TStringCollection(1, 1)));
  job.sites = {&a, &b};
  job.span = {kEpoch, kEpoch + days, 60.0 / 86400};
  job.list = &list;
  job.threads = threads;
  // The file name is a DOS path, as the program gives it; a host path
  // would be read against the current drive.
  job.fileName = dos::DosPathOf((dir / "orbits.tmp").string());
  TNullDisplay display;
  for (auto _ : bm) RunScan(job, display);
  // A scan that found nothing measured nothing.
  if (list.Count() == 0) bm.SkipWithError("the scan found no passes");
  bm.counters["passes"] = list.Count();
  bm.counters["threads"] = threads <= 0 ? ScanThreads() : threads;
  bm.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(dir / "orbits.tmp")) / 1e6;
  std::filesystem::remove_all(dir);
  OrbitModels.SetModel(before);
}

void BM_Scan200x7d(benchmark::State& bm) { RunWholeScan(bm, 0); }
void BM_Scan200x7d_OneThread(benchmark::State& bm) { RunWholeScan(bm, 1); }
BENCHMARK(BM_Scan200x7d)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scan200x7d_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
// By the number of threads, beside BM_ScanCore7d: what delivery costs.
void BM_Scan200x7d_Threads(benchmark::State& bm) { RunWholeScan(bm, static_cast<int>(bm.range(0))); }
BENCHMARK(BM_Scan200x7d_Threads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
// The whole scan under SGP4/SDP4, on all cores.
void BM_Scan200x7d_Sgp4(benchmark::State& bm) { RunWholeScan(bm, 0, 7, TOrbitModel::Sgp4); }
BENCHMARK(BM_Scan200x7d_Sgp4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Thirty days by the number of threads, under either model: the stationary
// satellites' passes run the whole month. The month's passes fill the pass
// list (16,380 entries) during the 125th satellite, so each scan ends there
// with "Not enough memory available!", on one thread as on many;
// BM_ScanCore30d scans all 200.
void BM_Scan200x30d_Threads(benchmark::State& bm) { RunWholeScan(bm, static_cast<int>(bm.range(0)), 30); }
BENCHMARK(BM_Scan200x30d_Threads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Scan200x30d_Sgp4_Threads(benchmark::State& bm) {
  RunWholeScan(bm, static_cast<int>(bm.range(0)), 30, TOrbitModel::Sgp4);
}
BENCHMARK(BM_Scan200x30d_Sgp4_Threads)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan core alone over the span, by the number of threads.
void RunScanCoreDays(benchmark::State& bm, double days) {
  std::vector<TSatElements> sats = Database();
  TSite a = Vienna(), b = Munich();
  TScanSites sites{&a, &b};
  TScanSpan span{kEpoch, kEpoch + days, 60.0 / 86400};
  long passes = 0;
  for (auto _ : bm) {
    TNullReceiver r;
    RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{static_cast<int>(bm.range(0)), 0}, r);
    passes = r.passes;
  }
  bm.counters["passes"] = static_cast<double>(passes);
}
void BM_ScanCore7d(benchmark::State& bm) { RunScanCoreDays(bm, 7); }
BENCHMARK(BM_ScanCore7d)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ScanCore30d(benchmark::State& bm) { RunScanCoreDays(bm, 30); }
BENCHMARK(BM_ScanCore30d)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
