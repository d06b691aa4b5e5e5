// The text track window, its ephemeris listing and its status line under
// each orbit model.
#include <cmath>
#include <string>

#include "common/text/text.h"
#include "common/trackstatus.h"
#include "orbit/observer.h"
#include "platform/tv/keys.h"
#include "store/orbitmodel.h"
#include "tests/texttrack/track_fixture.h"
#include "texttrack/ephemeris.h"
#include "texttrack/text_tracker.h"

namespace tracktest {
namespace {

constexpr double kDegPerRad = 180 / 3.14159265358979323846;

struct TShown {
  double lat, lon, alt;
};

// What a model's own propagator gives for the satellite at t, in the
// window's units.
TShown ModelState(TOrbitModel model, const TSatElements& e, double t) {
  TSatState st;
  TSatElements block;
  EXPECT_EQ(TOrbitFault::None, TPropagatorFactory::Make(model, e)->StateAt(t, st, block));
  TVector g = SatelliteGeodetic(st.FixedPos);
  return {g.x * kDegPerRad, g.y * kDegPerRad, g.z};
}

class ModelTest : public TrackTest {
protected:
  void TearDown() override {
    OrbitModels.SetModel(TOrbitModel::Classic);
    TrackTest::TearDown();
  }
  // The satellite fields of the first step, and the free area's two rows.
  TShown RunWindow(std::string& faultRow, std::string& statusRow) {
    // Closing the window keeps its next step's time as the start.
    Params.TrackStartTime = kT0;
    TShown shown{};
    Script({[] {},
            [&] {
              shown = {WinNumber(8, 4, 7), WinNumber(22, 4, 8), WinNumber(42, 4, 10)};
              faultRow = Win(45, 16, 32);
              statusRow = Win(45, 19, 32);
              screen->FeedKey(tv::kbEsc);
            }});
    ExecTextTrack();
    return shown;
  }
};

TEST_F(ModelTest, WindowShowsTheChosenModelsStateAndSaysWhichRuns) {
  const TShown classic = ModelState(TOrbitModel::Classic, TestElements(), kT0);
  const TShown sgp4 = ModelState(TOrbitModel::Sgp4, TestElements(), kT0);
  // The two models put the satellite kilometres apart.
  ASSERT_GT(std::fabs(classic.lat - sgp4.lat) + std::fabs(classic.lon - sgp4.lon), 0.05);
  struct Case {
    TOrbitModel model;
    TShown want;
    std::string status;
  } cases[] = {{TOrbitModel::Classic, classic, ""}, {TOrbitModel::Sgp4, sgp4, "Model: SGP4/SDP4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(OrbitModelValue(c.model));
    OrbitModels.SetModel(c.model);
    std::string faultRow, statusRow;
    const TShown got = RunWindow(faultRow, statusRow);
    EXPECT_NEAR(c.want.lat, got.lat, 0.0051);
    EXPECT_NEAR(c.want.lon, got.lon, 0.0051);
    EXPECT_NEAR(c.want.alt, got.alt, 0.0051);
    EXPECT_EQ(std::string(32, ' '), faultRow);
    // Nothing at all in the free area with the classic model.
    EXPECT_EQ(c.status + std::string(32 - c.status.size(), ' '), statusRow);
  }
}

TEST_F(ModelTest, OtherFeaturesTextsJoinTheStatusLineInTheirOrder) {
  OrbitModels.SetModel(TOrbitModel::Sgp4);
  // The radio's texts have rows of their own in this window, so its order
  // stays off the line here; any other feature's text joins it.
  int radio = RegisterTrackStatus(kTrackStatusRadio, [](const TTrackStatusContext&) { return std::string("R"); });
  int other = RegisterTrackStatus(kTrackStatusElementAge + 50, [](const TTrackStatusContext&) { return std::string("X"); });
  int age = RegisterTrackStatus(kTrackStatusElementAge, [](const TTrackStatusContext& c) {
    return "Age " + std::to_string(static_cast<int>(c.time - c.elements->Epoch)) + "d";
  });
  std::string faultRow, statusRow;
  RunWindow(faultRow, statusRow);
  UnregisterTrackStatus(radio);
  UnregisterTrackStatus(other);
  UnregisterTrackStatus(age);
  EXPECT_EQ(std::string("Model: SGP4/SDP4  Age 0d  X"), TrimRight(statusRow));
  TTrackStatusContext none;
  EXPECT_EQ("", TrackStatusLine(none, 32));
}

TEST_F(ModelTest, ADecayedSatelliteIsSaidOnceWithoutNumbers) {
  // Perigee 3300 km under the surface, passed at the start time.
  TSatElements down = TestElements();
  down.Epoch = kT0;
  down.Eccentricity = 0.5;
  down.MeanAnomaly = 0;
  MasterSatList->FreeAll();
  MasterSatList->Insert(new TSatellite(down, 145.8, 437.8, false));
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    SCOPED_TRACE(OrbitModelValue(model));
    OrbitModels.SetModel(model);
    TSatState st;
    TSatElements block;
    const TOrbitFault fault = TPropagatorFactory::Make(model, down)->StateAt(kT0, st, block);
    ASSERT_NE(TOrbitFault::None, fault);
    Params.TrackStartTime = kT0;
    std::string faultRow, statusRow;
    Script({[] {},
            [&] {
              faultRow = Win(45, 16, 32);
              EXPECT_EQ(std::string(7, ' '), Win(8, 4, 7));
              EXPECT_EQ(std::string(10, ' '), Win(42, 4, 10));
              EXPECT_EQ(std::string(12, ' '), Win(26, 9, 12));
              screen->FeedKey(tv::kbEsc);
            }});
    ExecTextTrack();
    EXPECT_EQ(OrbitFaultText(fault), TrimRight(faultRow));
    EXPECT_FALSE(screen->Contains("-6"));
  }
}

TEST_F(ModelTest, EphemerisListingFollowsTheModelAndNamesADecayOnce) {
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    SCOPED_TRACE(OrbitModelValue(model));
    OrbitModels.SetModel(model);
    TTextTracker tracker(*Satellite(), MasterSiteList->FindName("NEAR SITE"), nullptr, kT0, 60.0 / 86400);
    ASSERT_TRUE(tracker.Step(false));
    std::vector<std::string> lines = ListingStepLines(tracker, {true, true, 0}, kContinuous);
    ASSERT_FALSE(lines.empty());
    const TShown want = ModelState(model, TestElements(), kT0);
    // "LAT" and "LON" columns of the satellite line.
    EXPECT_NEAR(want.lat, std::stod(lines[0].substr(35, 9)), 0.0051) << lines[0];
    EXPECT_NEAR(want.lon, std::stod(lines[0].substr(45, 7)), 0.0051) << lines[0];
  }
  TSatElements down = TestElements();
  down.Epoch = kT0 + 60.0 / 86400;
  down.Eccentricity = 0.5;
  down.MeanAnomaly = 0;
  TSatellite sat(down, 0, 0, false);
  TTextTracker tracker(sat, MasterSiteList->FindName("NEAR SITE"), nullptr, kT0, 60.0 / 86400);
  std::vector<std::string> said;
  for (int i = 0; i < 3; ++i) {
    tracker.Step(false);
    for (const std::string& l : ListingStepLines(tracker, {true, true, 0}, kContinuous)) said.push_back(l);
  }
  ASSERT_FALSE(said.empty());
  int faults = 0;
  for (const std::string& l : said) {
    if (l.find(OrbitFaultText(tracker.fault)) != std::string::npos) ++faults;
    EXPECT_EQ(std::string::npos, l.find("-6")) << l;
  }
  EXPECT_EQ(1, faults);
}

}  // namespace
}  // namespace tracktest
