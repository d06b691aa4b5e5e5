#include <sys/wait.h>

#include <cstdlib>

#include "fixture.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/satradio.h"
#include "store/store.h"
#include "store/transmitter.h"

namespace {

class SeedTest : public ImportTest {
protected:
  static int Lines(const std::string& sample) {
    std::ifstream in(std::string(OWT_SOURCE_DIR) + "/data/samples/" + sample);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line != "\r") ++n;
    return n;
  }
};

TEST_F(SeedTest, SamplesBecomeADatabaseAndSettings) {
  std::string tool = std::string(OWT_BINARY_DIR) + "/tools/owtseed/owtseed";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "owtseed not built";
  std::string command = "'" + tool + "' '" + std::string(OWT_SOURCE_DIR) + "/data/samples' >/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // What the program reads at start-up.
  ASSERT_EQ(LoadSatellites(), 0);
  ASSERT_EQ(LoadSites(), 0);
  // Every sample set and site is taken.
  EXPECT_EQ(MasterSatList->Count(), Lines("tle.txt") / 3);
  EXPECT_EQ(MasterSiteList->Count(), Lines("sites.txt"));
  ASSERT_NE(MasterSatList->FindName("ISS (ZARYA)"), nullptr);
  // Current element files have years after 1999.
  EXPECT_GT(MasterSatList->FindName("ISS (ZARYA)")->elements.Epoch, 20000);
  NewParams(Params);
  ASSERT_TRUE(ReadParamFile(Params, "DEFAULT.PRM"));
  EXPECT_EQ(ActiveSatNames.Count(), 6);
  // The sample sets are NORAD mean sets: their drag terms come along, and
  // the first start runs the model they were made for.
  const TPublishedSet* iss = MasterSatList->FindName("ISS (ZARYA)")->Published();
  ASSERT_NE(iss, nullptr);
  EXPECT_NE(iss->bstar, 0);
  EXPECT_EQ(iss->catalogNumber, 25544u);
  ExtSettings.reset();
  ReadExtSettings();
  ApplyStoredOrbitModel();
  EXPECT_EQ(OrbitModels.Model(), TOrbitModel::Sgp4);
  // Each sample with transmitters has its first active one chosen: the
  // downlink in Frequency 1 and the uplink in Frequency 2, in MHz.
  struct TFreqCase {
    const char* name;
    long catalog;
    const char* transmitter;
    double freq1, freq2;
  };
  const TFreqCase freqs[] = {
      {"ISS (ZARYA)", 25544, "sample-iss-fm-voice", 145.8, 144.49},
      {"SO-50", 27607, "sample-so50-fm", 436.795, 145.85},
      {"AO-07", 7530, "sample-ao07-mode-b", 145.95, 432.15},  // the passband's middle
      {"NOAA 15", 25338, "sample-noaa15-apt", 137.62, 0},
      {"NOAA 19", 33591, "sample-noaa19-apt", 137.1, 0},
      {"HST", 20580, "", 0, 0},
  };
  ResetTransmitters();
  for (const TFreqCase& c : freqs) {
    SCOPED_TRACE(c.name);
    const TSatellite* sat = MasterSatList->FindName(c.name);
    ASSERT_NE(sat, nullptr);
    EXPECT_NEAR(sat->Freq1, c.freq1, 1e-9);
    EXPECT_NEAR(sat->Freq2, c.freq2, 1e-9);
    EXPECT_EQ(ReadSatRadio(*ExtSettings, c.catalog).transmitter, c.transmitter);
    if (*c.transmitter) {
      EXPECT_NE(Transmitters().Find(c.catalog, c.transmitter), nullptr);
    }
  }
  EXPECT_EQ(Transmitters().Offered(7530).back()->uuid, "sample-ao07-mode-a");  // dead: last
  EXPECT_DOUBLE_EQ(Transmitters().Find(27607, "sample-so50-fm")->Tone(), 67.0);
  ResetTransmitters();
  OrbitModels.SetModel(TOrbitModel::Classic);
  ExtSettings.reset();
  // Tracking follows the clock from the first start.
  EXPECT_EQ(Params.TrackRealTime, 1);
  MasterSatList.reset();
  MasterSiteList.reset();
}

struct TOrbitKind {
  const char* name;
  double minIncl, maxIncl;     // degrees
  double minPeriod, maxPeriod;  // minutes
  double minEcc, maxEcc;
};

// Each sample is the orbit its name promises, as README lists them.
TEST_F(SeedTest, SampleSetsAreTheOrbitsTheirNamesSay) {
  TSatCollection list(200, 10);
  TQuietProgress quiet;
  ImportTwoLineFile(std::string(OWT_SOURCE_DIR) + "/data/samples/tle.txt", list, quiet);
  const TOrbitKind kinds[] = {
      {"ISS (ZARYA)", 51.5, 51.7, 90, 95, 0, 0.002},
      {"CSS (TIANHE)", 41.4, 41.6, 89, 95, 0, 0.002},
      {"HST", 28.4, 28.6, 93, 97, 0, 0.002},
      // Sun-synchronous: retrograde, about 98 to 99 degrees at these heights.
      {"NOAA 15", 98.4, 99.2, 100, 103, 0, 0.002},
      {"NOAA 19", 98.4, 99.3, 101, 103, 0, 0.002},
      {"TERRA", 97.9, 98.4, 98, 100, 0, 0.002},
      {"AO-07", 101.5, 102.5, 114, 116, 0, 0.002},
      {"SO-50", 64.4, 64.7, 96, 98, 0, 0.01},
      // Half a sidereal day.
      {"GPS BIIF-1  (PRN 25)", 53, 57, 717, 719, 0, 0.02},
      {"GOES 19", 0, 0.2, 1435, 1437, 0, 0.0005},
      {"MOLNIYA 1-91", 62.8, 64, 715, 720, 0.65, 0.75},
      {"LAGEOS 1", 109.5, 110.2, 224, 227, 0, 0.005},
  };
  EXPECT_EQ(list.Count(), static_cast<int>(std::size(kinds)));
  for (const TOrbitKind& k : kinds) {
    const TSatellite* sat = list.FindName(k.name);
    ASSERT_NE(sat, nullptr) << k.name;
    const TSatElements& e = sat->elements;
    EXPECT_GE(e.Inclination / kRad, k.minIncl) << k.name;
    EXPECT_LE(e.Inclination / kRad, k.maxIncl) << k.name;
    EXPECT_GE(1440 / e.MeanMotion, k.minPeriod) << k.name;
    EXPECT_LE(1440 / e.MeanMotion, k.maxPeriod) << k.name;
    EXPECT_GE(e.Eccentricity, k.minEcc) << k.name;
    EXPECT_LE(e.Eccentricity, k.maxEcc) << k.name;
  }
  // A Molniya's apogee lies over the north: perigee in the south.
  EXPECT_NEAR(list.FindName("MOLNIYA 1-91")->elements.ArgPerigee / kRad, 270, 5);

  // The geostationary sample holds the GOES-East slot at 75.2 W, at its
  // epoch and for days around it.
  const TSatElements& goes = list.FindName("GOES 19")->elements;
  for (double days : {-3.0, -1.0, 0.0, 0.3, 1.0, 3.0}) {
    TSatState state;
    TSatElements advanced;
    ComputeState(goes, goes.Epoch + days, state, advanced);
    TVector sub = SubPoint(state.FixedPos);
    EXPECT_NEAR(sub.y / kRad, -75.2, 1.0) << days << " days from the epoch";
    EXPECT_NEAR(sub.x / kRad, 0, 0.5) << days << " days from the epoch";
  }
}

}  // namespace
