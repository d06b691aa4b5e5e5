// Start-up of the main program with full databases: from building the
// application (loading everything) to the first drawn screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/track_app.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "store/store.h"

namespace {

// A working directory with 200 satellites, 200 sites and a parameter file
// naming a primary satellite, two sites and active lists.
class TAppBenchDir {
public:
  TAppBenchDir() {
    char templ[] = "/tmp/owt_bm_app_XXXXXX";
    dir_ = mkdtemp(templ);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    LoadSatellites();
    LoadSites();
    TSatElements e = NewSatElements();
    for (int i = 0; i < kMaxSatellites; ++i) {
      e.Name = "SATELLITE " + std::to_string(1000 + i);
      e.Catalog = std::to_string(20000 + i);
      MasterSatList->Insert(new TSatellite(e, 145.8, 435.1, false));
    }
    for (int i = 0; i < kMaxSites; ++i)
      MasterSiteList->Insert(new TSite("SITE " + std::to_string(1000 + i), TVector{0.01 * i, -0.02 * i, 0.1}, 0, false));
    WriteSatFile(kSatFileName);
    WriteSiteFile(kSiteFileName);
    NewParams(Params);
    Params.PrimarySatName = "SATELLITE 1000";
    Params.PrimarySiteName = "SITE 1000";
    Params.SecondarySiteName = "SITE 1001";
    for (int i = 0; i < 50; ++i) ActiveSatNames.InsertStr("SATELLITE " + std::to_string(1000 + i));
    WriteParamFile(Params, kDefaultParamFile);
    std::filesystem::current_path(old_);
  }
  ~TAppBenchDir() { std::filesystem::remove_all(dir_); }
  void Enter() const { std::filesystem::current_path(dir_); }
  void Leave() const { std::filesystem::current_path(old_); }

private:
  std::filesystem::path dir_, old_;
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
