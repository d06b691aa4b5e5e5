// Start-up of the main program with full databases: from building the
// application (loading everything) to the first drawn screen.
#include <benchmark/benchmark.h>

#include <string>

#include "app/track_app.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "store/store.h"
#include "tests/support/full_databases.h"
#include "tests/support/scratch_dir.h"

namespace {

// A working directory with 200 satellites, 200 sites and a parameter file
// naming a primary satellite, two sites and active lists.
class TAppBenchDir {
public:
  TAppBenchDir() {
    owttest::WriteFullDatabases(0, false);
    NewParams(Params);
    Params.PrimarySatName = "SATELLITE 1000";
    Params.PrimarySiteName = "SITE 1000";
    Params.SecondarySiteName = "SITE 1001";
    for (int i = 0; i < 50; ++i) ActiveSatNames.InsertStr("SATELLITE " + std::to_string(1000 + i));
    WriteParamFile(Params, kDefaultParamFile);
    scratch_.Leave();
  }
  void Enter() const { scratch_.Enter(); }
  void Leave() const { scratch_.Leave(); }

private:
  owttest::TScratchDir scratch_{"owt_bm_app"};
};

void BM_Startup(benchmark::State& state) {
  static TAppBenchDir dir;
  dir.Enter();
  for (auto _ : state) {
    tv::THeadlessScreen* screen = tv::THeadlessScreen::Install(80, 25);
    // Without map files the start-up says so once; Enter answers it.
    screen->FeedKey(tv::kbEnter);
    auto* app = new TTrackApp;
    app->Redraw();
    benchmark::DoNotOptimize(screen->Shows());
    state.PauseTiming();
    delete app;  // shutdown saving is not start-up
    state.ResumeTiming();
  }
  dir.Leave();
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

}  // namespace
