// The next passes window: the CPU it takes open for a minute of the clock,
// idle ticks and second steps together, with 200 active satellites; and
// the cost of a day's refined passes when it opens.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "bench/track_world.h"
#include "common/elementage.h"
#include "platform/dos/clock.h"
#include "platform/tv/headless.h"
#include "platform/tv/program.h"
#include "scan/ui/nextpasseswindow.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct TWorld {
  TWorld() {
    NewParams(Params);
    Params.TrackStartTime = 19723.25;
    FillTrackSatellites(200);
    MasterSiteList->Insert(new TSite("HOME", TVector{0.8, 0.2, 0.1}, 0, false));
    Params.PrimarySiteName = "HOME";
  }
  ~TWorld() {
    MasterSatList.reset();
    ActiveSatList.reset();
    MasterSiteList.reset();
    ActiveSiteList.reset();
    ActiveSatNames.FreeAll();
  }
};

// A minute of the program's clock as the event loop gives it: a tick
// about every 50 ms, the clock a second on every 20th. The counter is the
// share of one core those 60 seconds would take.
void BM_NextPassesWindowMinute(benchmark::State& state) {
  tv::THeadlessScreen::Install(80, 25);
  auto app = std::make_unique<tv::TApplication>();
  TWorld world;
  dos::TFixedClock clock(static_cast<std::int64_t>(Params.TrackStartTime * 86400));
  dos::TScopedClock use(clock);
  auto* window = new TNextPassesWindow([](const std::string&) {});
  tv::OpenModeless(window);
  double percent = 0;
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    for (int second = 0; second < 60; ++second) {
      clock.Advance(1);
      for (int tick = 0; tick < 20; ++tick) {
        tv::SendClockTick();
        tv::TScreen::Flush();
      }
    }
    percent = 100.0 * (CpuSeconds() - cpu0) / 60;
  }
  state.counters["core_percent_over_60s"] = percent;
  state.counters["passes"] = static_cast<double>(window->Model()->Passes().size());
  app.reset();
  tv::TScreen::Close();
}
BENCHMARK(BM_NextPassesWindowMinute)->Unit(benchmark::kMillisecond);

// Opening: a day of refined passes for 200 satellites.
void BM_NextPassesOpen(benchmark::State& state) {
  TWorld world;
  std::vector<const TSatellite*> sats = ActiveSatellites(*MasterSatList, ActiveSatNames);
  TRefineSites sites;
  sites.primary = MasterSiteList->FindName("HOME");
  for (auto _ : state) {
    std::vector<std::unique_ptr<TPropagator>> props;
    for (const TSatellite* s : sats) props.push_back(s->MakePropagator());
    TNextPasses passes(std::move(props), sites);
    passes.Update(Params.TrackStartTime);
    benchmark::DoNotOptimize(passes.Passes().size());
  }
}
BENCHMARK(BM_NextPassesOpen)->Unit(benchmark::kMillisecond);

}  // namespace
