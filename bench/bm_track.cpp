// One turn of the graphic track screen with a full database of satellites:
// propagation, the track view's elements in XOR, the site windows and the
// time box.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>

#include "graphics/controlbox.h"
#include "graphics/satname.h"
#include "platform/bgi/graph.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

void OpenTrackWorld(int satellites, bool mercator) {
  if (!bgi::GraphOpen()) {
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
  }
  NewParams(Params);
  Params.MapPath = ".\\no-maps\\";
  Params.TrackStartTime = 19802.5;
  Params.TrackInterval = 10.0 / 86400;
  Params.TrackRealTime = 0;
  Params.TrackMercator = mercator ? 1 : 0;
  Params.TrackFootprint = kModeSingle;
  Params.TrackSpaceTrack = kModeSingle;
  Params.TrackGroundTrack = kModeSingle;
  Params.TrackAltLine = kModeSingle;
  Params.TrackLosLine = kModeSingle;
  Params.TrackSatNamesOk = 1;
  Params.TrackSunOk = 1;
  Params.TrackSiteBoxOk = 1;
  MasterSatList = std::make_unique<TSatCollection>(200, 10, true);
  ActiveSatList = std::make_unique<TSatCollection>(200, 10, false);
  MasterSiteList = std::make_unique<TSiteCollection>(10, 10, true);
  ActiveSiteList = std::make_unique<TSiteCollection>(10, 10, false);
  ActiveSatNames.FreeAll();
  ActiveSiteNames.FreeAll();
  for (int i = 0; i < satellites; ++i) {
    TSatElements e;
    std::string name = "SAT " + std::to_string(1000 + i);
    e.Name = name;
    e.Catalog = "1";
    e.Epoch = Params.TrackStartTime;
    e.Inclination = (20 + (i * 37) % 80) * kRad;
    e.AscNode = (i * 53 % 360) * kRad;
    e.Eccentricity = 0.001;
    e.MeanAnomaly = (i * 97 % 360) * kRad;
    e.MeanMotion = 12 + (i % 4);
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
    ActiveSatNames.InsertStr(name);
  }
  const struct {
    const char* name;
    double lat, lon;
  } sites[] = {{"Darmstadt", 49.9, 8.7}, {"Houston", 29.6, -95.1}, {"Tokyo", 35.7, 139.7}, {"Perth", -31.9, 115.9}};
  for (const auto& s : sites) {
    MasterSiteList->Insert(new TSite(s.name, {s.lat * kRad, s.lon * kRad, 0}, 0, false));
    ActiveSiteNames.InsertStr(s.name);
  }
  Params.PrimarySiteName = "Darmstadt";
  Params.SecondarySiteName = "Houston";
  SelectByNames(*MasterSatList, ActiveSatNames);
  SelectByNames(*MasterSiteList, ActiveSiteNames);
}

void TrackFrame(benchmark::State& state, bool mercator) {
  OpenTrackWorld(static_cast<int>(state.range(0)), mercator);
  {
    TControlBox box;
    box.Step();
    for (auto _ : state) {
      box.Step();
      benchmark::DoNotOptimize(bgi::ScreenPixels()[1000]);
    }
  }
  ActiveSatList.reset();
  MasterSatList.reset();
  ActiveSiteList.reset();
  MasterSiteList.reset();
}

void BM_TrackFrameMercator(benchmark::State& state) { TrackFrame(state, true); }
void BM_TrackFrameGlobe(benchmark::State& state) { TrackFrame(state, false); }

}  // namespace

BENCHMARK(BM_TrackFrameMercator)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackFrameGlobe)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
