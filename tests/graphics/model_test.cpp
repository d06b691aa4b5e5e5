// The track screen under each orbit model: the satellites' states, and the
// status line in the bottom window.
#include "common/trackstatus.h"
#include "graphics/controlbox.h"
#include "graphics/tracked.h"
#include "store/orbitmodel.h"
#include "tests/graphics/track_fixture.h"

namespace {

class TrackModel : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    if (HasFatalFailure()) return;
    AddSat("ISS", 51.6, 30, 0, 15.5);
    Track("ISS");
    params.PrimarySatName = "ISS";
    AddSite("Darmstadt", 49.87, 8.65);
    params.PrimarySiteName = "Darmstadt";
    SelectTracked();
  }
  void TearDown() override {
    OrbitModels.SetModel(TOrbitModel::Classic);
    TrackTest::TearDown();
  }
  // Pixels of the status row (right of the time box, under the help lines)
  // that are not its background.
  static int StatusInk(const TControlBox& box) {
    const int h = 8;
    const int x1 = box.BottomRect.x1 + box.timewindow->BoxWidth + 8, x2 = box.BottomRect.x2 - 5;
    const int y1 = box.BottomRect.y1 + 3 * h + 9, y2 = y1 + h;
    const std::uint8_t ground = At(x1, y1);
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != ground;
    return n;
  }
};

TEST_F(TrackModel, SatellitesAreAtTheChosenModelsPlaceAndTheBottomSaysWhichRuns) {
  std::vector<TVector> places;
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    SCOPED_TRACE(OrbitModelValue(model));
    OrbitModels.SetModel(model);
    TControlBox box(inputs);
    box.Step();
    TSatState shown;
    ASSERT_TRUE(masterSats.FindName("ISS")->GetState(shown));
    TSatState want;
    TSatElements block;
    ASSERT_EQ(TOrbitFault::None,
              TPropagatorFactory::Make(model, masterSats.FindName("ISS")->elements)->StateAt(box.Time, want, block));
    EXPECT_EQ(want, shown);
    places.push_back(shown.FixedPos);
    if (model == TOrbitModel::Classic) {
      EXPECT_EQ(0, StatusInk(box));
    } else {
      EXPECT_GT(StatusInk(box), 20);
    }
  }
  EXPECT_GT(VecLen(VecSub(places[0], places[1])), 1.0);
}

TEST_F(TrackModel, ADecayedPrimaryIsNotDrawnAndTheBottomSaysSo) {
  // Perigee 3300 km under the surface, passed at the start time.
  TSatellite* down = AddSat("DOWN", 51.6, 30, 0, 15.5, 0.5);
  Track("DOWN");
  params.PrimarySatName = "DOWN";
  SelectTracked();
  TControlBox box(inputs);
  box.Time = kStartTime;
  box.ComputeStates();
  box.UpdateWindows();
  TSatState state;
  EXPECT_FALSE(down->GetState(state));
  EXPECT_EQ(TOrbitFault::Decayed, down->Fault);
  EXPECT_EQ(kSatelliteDecayedText, box.StatusShown);
  EXPECT_GT(StatusInk(box), 20);
}

}  // namespace

namespace {

// "Model: SGP4/SDP4  Old set: 18d" is longer than the 8 x 8 font finds room
// for beside the time box: it is written whole in the small font.
TEST_F(TrackModel, ALongStatusLineIsShownWhole) {
  OrbitModels.SetModel(TOrbitModel::Sgp4);
  for (const char* more : {"Old set: 18d", "Radio lost; retrying: IO error"}) {
    SCOPED_TRACE(more);
    const int id = RegisterTrackStatus(kTrackStatusElementAge, [more](const TTrackStatusContext&) {
      return std::string(more);
    });
    TControlBox box(inputs);
    box.Step();
    UnregisterTrackStatus(id);
    EXPECT_EQ(box.StatusShown, std::string("Model: SGP4/SDP4  ") + more);
    bool whole = false;
    for (const bgi::TScreenText& t : bgi::ScreenTexts()) whole = whole || t.text == box.StatusShown;
    EXPECT_TRUE(whole);
    EXPECT_GT(StatusInk(box), 20);
  }
}

}  // namespace
