/*
 * Checks that changes made to the global Params through the setters reach the followers as a mask
 * of the parts that really changed. A TParamFollower passes the mask to its callback, and the
 * tests collect the masks to compare them. The setters work on one shared record, so the fixture
 * saves it, starts from NewParams and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "store/paramchanges.h"
#include "store/params.h"

namespace {

class ParamChanges : public ::testing::Test {
protected:
  void SetUp() override {
    saved = Params;
    NewParams(Params);
  }
  void TearDown() override { Params = saved; }
  TParams saved;
};

TEST_F(ParamChanges, EachSetterChangesItsFieldsAndTellsOnlyWhatChanged) {
  std::vector<unsigned> told;
  TParamFollower follower([&](unsigned parts) { told.push_back(parts); });
  struct TCase {
    const char* what;
    void (*change)();
    unsigned part;
    bool (*holds)();
  };
  // The cases build on one another without a reset between them, so each must ask for a value that
  // differs from the one in force. Real time can be turned off here only because the track start
  // case turned it on.
  const TCase cases[] = {
      {"system", [] { SetSystemChoices({"C:\\MAPS\\", false, false, 2, -5}); }, kParamUnits | kParamMapPath,
       [] { return Params.MapPath == "C:\\MAPS\\" && Params.DistKm == 0 && Params.TimeUtc == 0 &&
                   Params.DateFormat == 2 && Params.TimeZoneHours == -5; }},
      {"map path", [] { SetMapPath(".\\other\\"); }, kParamMapPath, [] { return Params.MapPath == ".\\other\\"; }},
      {"sites", [] { SetSiteNames("VIENNA", "MUNICH"); }, kParamSites,
       [] { return Params.PrimarySiteName == "VIENNA" && Params.SecondarySiteName == "MUNICH"; }},
      {"satellite", [] { SetPrimarySatName("AO-10"); }, kParamPrimarySat, [] { return Params.PrimarySatName == "AO-10"; }},
      {"track start", [] { SetTrackStart(19723.5, true); }, kParamTrackTime,
       [] { return Params.TrackStartTime == 19723.5 && Params.TrackRealTime == 1; }},
      {"predict span", [] { SetPredictSpan(19723, 19724, 30.0 / 86400); }, kParamPredictSpan,
       [] { return Params.PredictStart == 19723 && Params.PredictStop == 19724 &&
                   Params.PredictResolution == 30.0 / 86400; }},
      {"real time", [] { SetTrackRealTime(false); }, kParamTrackTime, [] { return Params.TrackRealTime == 0; }},
      {"interval", [] { SetTrackInterval(10.0 / 86400); }, kParamTrackInterval,
       [] { return Params.TrackInterval == 10.0 / 86400; }},
      {"colours", [] { SetColors({{kFrameColor, 9}, {kTrackSunColor, 3}}); }, kParamColors,
       [] { return Params.Colors[kFrameColor] == 9 && Params.Colors[kTrackSunColor] == 3; }},
      {"map name", [] { SetTrackMapName("map2"); }, kParamTrackView, [] { return Params.TrackMapName == "map2"; }},
      {"track choice", [] { SetTrackChoice(&TParams::TrackFootprint, kModeCvis); }, kParamTrackView,
       [] { return Params.TrackFootprint == kModeCvis; }},
  };
  for (const TCase& c : cases) {
    told.clear();
    c.change();
    EXPECT_TRUE(c.holds()) << c.what;
    // One call tells once, even when it changes several parts: the system case gives a single mask
    // with both the units and the map path bits.
    EXPECT_EQ(told, std::vector<unsigned>{c.part}) << c.what;
    // The same values again change nothing, and nobody is told.
    const TParams before = Params;
    told.clear();
    c.change();
    EXPECT_TRUE(told.empty()) << c.what;
    EXPECT_TRUE(Params == before) << c.what;
  }
  // A slot past the colours and a field that is not a track screen choice
  // change nothing.
  {
    const TParams before = Params;
    told.clear();
    SetColors({{kColorSlots, 1}, {-1, 1}});
    // The value asked for is the opposite of the present one, so silence here shows that the field
    // was refused, not that it was equal already.
    SetTrackChoice(&TParams::DistKm, Params.DistKm ? 0 : 1);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(Params == before);
  }
  // Only the units changed: the map path is not reported.
  told.clear();
  // The path is the one the map path case left, and the date format and zone are those of the
  // system case; only the distance unit differs.
  SetSystemChoices({".\\other\\", true, false, 2, -5});
  EXPECT_EQ(told, std::vector<unsigned>{kParamUnits});
}

TEST_F(ParamChanges, AReadRecordTellsAllAndAFollowerEndedMeanwhileHearsNothing) {
  // Declared before the follower that resets it, because that callback captures it by reference.
  std::unique_ptr<TParamFollower> later;
  std::vector<unsigned> told;
  // Told first, it ends the one that follows it.
  TParamFollower ender([&](unsigned parts) {
    told.push_back(parts);
    later.reset();
  });
  int laterTold = 0;
  later = std::make_unique<TParamFollower>([&](unsigned) { ++laterTold; });
  ApplyParamRead(Params, TParamRead{});
  EXPECT_EQ(told, std::vector<unsigned>{kParamAll});
  EXPECT_EQ(laterTold, 0);
  // A record that is not the program's tells nobody.
  TParams other;
  ApplyParamRead(other, TParamRead{});
  // The count is still the one from the first read.
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
