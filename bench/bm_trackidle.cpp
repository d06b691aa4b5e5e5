// The graphic track screen's CPU in a real window (run under a display, e.g.
// Xvfb): the whole process over 20 s in real time, paused and stepped, and
// the turns per second stepped. Skipped without a display.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "bench/track_world.h"
#include "graphics/controlbox.h"
#include "graphics/track.h"
#include "platform/bgi/graph.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr auto kSpan = std::chrono::seconds(20);

// User plus system time of the whole process, so work done in other threads counts too.
double ProcessCpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

void OpenWorld() {
  NewParams(Params);
  Params.MapPath = ".\\no-maps\\";
  Params.TrackStartTime = 19802.5;
  Params.TrackInterval = 10.0 / 86400;
  Params.TrackMercator = 1;
  Params.TrackFootprint = kModeSingle;
  Params.TrackGroundTrack = kModeSingle;
  Params.TrackSatNamesOk = 1;
  Params.TrackSunOk = 1;
  Params.TrackSiteBoxOk = 1;
  // Uses the start time set above as the epoch and makes the lists the sites go into, so it stays
  // between the two.
  FillTrackSatellites(20);
  for (const char* site : {"Darmstadt", "Houston"}) {
    // Both sites stand at the same point, 30 degrees north and 10 east; only their names differ.
    MasterSiteList->Insert(new TSite(site, {30 * kRad, 10 * kRad, 0}, 0, false));
    ActiveSiteNames.InsertStr(site);
  }
  Params.PrimarySiteName = "Darmstadt";
  Params.SecondarySiteName = "Houston";
  SelectByNames(*MasterSatList, ActiveSatNames);
  SelectByNames(*MasterSiteList, ActiveSiteNames);
}

// Arg 0: real time, 1: paused, 2: stepped.
void BM_TrackWindowCpu(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as no display.
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no display");
    return;
  }
  if (bgi::GraphOpen()) bgi::CloseGraph();
  bgi::SelectBackend(bgi::TBackendKind::Window);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::kGraphOk) {
    state.SkipWithError("the window did not open");
    // Goes back to the headless backend so that a later case does not try the window again.
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    return;
  }
  OpenWorld();
  const dos::TUserClock clock = BenchClockAt(Params.TrackStartTime);
  const dos::TScopedClock useClock(clock);
  const int which = static_cast<int>(state.range(0));
  // The paused case also has real time on; it differs from case 0 only by the Paused flag set
  // below.
  Params.TrackRealTime = which == 2 ? 0 : 1;
  double percent = 0, turnsPerSecond = 0;
  for (auto _ : state) {
    TControlBox box(ProgramTrackInputs());
    // The first turn runs unpaused and untimed, so the paused case has a drawn picture to hold and
    // no case pays for the first drawing.
    box.Turn();
    box.Paused = which == 1;
    long turns = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = ProcessCpuSeconds();
    // Calls Turn directly instead of Run, so that the turns can be counted and the clock alone
    // ends the span.
    while (std::chrono::steady_clock::now() - start < kSpan) {
      box.Turn();
      ++turns;
    }
    // Measured again because the last turn may run past the span. With 0.5 s of CPU over 20 s the
    // result is 2.5 %; several busy threads could take it above 100.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    percent = 100.0 * (ProcessCpuSeconds() - cpu0) / wall;
    turnsPerSecond = static_cast<double>(turns) / wall;
  }
  // The window is closed before the lists its picture was drawn from are released.
  bgi::CloseGraph();
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  ActiveSatList.reset();
  MasterSatList.reset();
  ActiveSiteList.reset();
  MasterSiteList.reset();
  state.counters["cpu_percent"] = percent;
  state.counters["turns_per_s"] = turnsPerSecond;
  static const char* const kModes[] = {"real time", "paused", "stepped"};
  std::fprintf(stderr, "track screen in a window, %s, over 20 s: %.2f %% of one core, %.1f turns/s\n", kModes[which],
               percent, turnsPerSecond);
}

}  // namespace

// Each iteration fills the whole span by itself, so one is enough; the three cases take about a
// minute together.
BENCHMARK(BM_TrackWindowCpu)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
