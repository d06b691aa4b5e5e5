// The track view over a plain background: what each display mode leaves on
// the screen from one update to the next, and where lines are cut or left
// out.
#include <cmath>

#include "graphics/layout.h"
#include "graphics/trackview.h"
#include "tests/graphics/track_fixture.h"

namespace {

class TrackView : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    if (HasFatalFailure()) return;
    // No picture: the client stays in its background colour, black.
    params.MapPath = ".\\no-maps-here\\";
    params.TrackFootprint = params.TrackAltLine = params.TrackLosLine = kModeOff;
    params.TrackSpaceTrack = params.TrackGroundTrack = kModeOff;
    params.TrackSunOk = params.TrackSatNamesOk = params.TrackSiteNamesOk = 0;
    params.Colors[kTrackFootprintColor] = 14;
  }
  TTrackView& Open() {
    view = std::make_unique<TTrackView>(inputs, ComputeTrackLayout(639, 479).wide);
    view->Show();
    return *view;
  }
  TSatellite& Tracked(const std::string& name, double lat, double lon, double height) {
    TSatellite* sat = AddSat(name, 0, 0, 0, 15);
    Place(*sat, lat, lon, height);
    activeSats.Insert(sat);
    return *sat;
  }
  TSite& TrackedSite(const std::string& name, double lat, double lon, double minElevation = 0) {
    TSite* site = AddSite(name, lat, lon, minElevation);
    activeSites.Insert(site);
    return *site;
  }
  // Inked pixels of the client between two longitudes (whole height).
  int InkedBetween(double lon1, double lon2) {
    TPixel a, b;
    view->Mercator.Project({0, lon1 * kDeg, 0}, a);
    view->Mercator.Project({0, lon2 * kDeg, 0}, b);
    const TScreenRect& c = view->Client;
    return Inked(c.x1 + a.x, c.y1 + 1, c.x1 + b.x, c.y2 - 1);
  }
  std::unique_ptr<TTrackView> view;
};

TEST_F(TrackView, SingleFootprintShowsOnlyTheLatestOutlineContinuousKeepsThemAll) {
  for (std::uint8_t mode : {kModeSingle, kModeCont}) {
    params.TrackFootprint = mode;
    TSatellite& sat = Tracked(mode == kModeSingle ? "ONE" : "TWO", 0, -60, 800);
    TTrackView& v = Open();
    ASSERT_EQ(InkedBetween(-100, 100), 0);
    v.Update();
    int first = InkedBetween(-100, -30);
    EXPECT_GT(first, 50);
    Place(sat, 0, 60, 800);
    v.Update();
    EXPECT_GT(InkedBetween(30, 100), 50) << int(mode);
    if (mode == kModeSingle)
      EXPECT_EQ(InkedBetween(-100, -30), 0) << "the old outline is erased";
    else
      EXPECT_EQ(InkedBetween(-100, -30), first) << "the trail stays";
    activeSats.DeleteAll();
  }
}

TEST_F(TrackView, MercatorFootprintAcrossTheDateLineBreaksInsteadOfCrossingTheMap) {
  params.TrackFootprint = kModeSingle;
  Tracked("EDGE", 10, 178, 800);
  Open().Update();
  EXPECT_GT(InkedBetween(140, 179.9), 30);
  EXPECT_GT(InkedBetween(-179.9, -140), 30);
  EXPECT_EQ(InkedBetween(-130, 130), 0);
}

TEST_F(TrackView, MercatorLineOfSightAcrossTheMapEdgeIsLeftOut) {
  params.TrackLosLine = kModeSingle;
  TrackedSite("Fiji", -17, 170);
  Tracked("WEST", -17, -170, 800);
  Open().Update();
  EXPECT_EQ(InkedBetween(-165, 165), 0);
  // The same line on the near side of the edge is drawn.
  activeSats.DeleteAll();
  Tracked("EAST", -17, 150, 800);
  Open().Update();
  EXPECT_GT(InkedBetween(152, 168), 10);
}

TEST_F(TrackView, AltitudeLineOnlyOnTheGlobe) {
  params.TrackAltLine = kModeSingle;
  Tracked("HIGH", 10, -60, 20000);  // off the view axis, so the line has a length
  TTrackView& v = Open();
  v.AddSatellites();
  EXPECT_EQ(v.Items.Count(), 0u);
  params.TrackMercator = 0;
  v.AddSatellites();
  ASSERT_EQ(v.Items.Count(), 1u);
  auto* line = dynamic_cast<const TLineItem*>(&v.Items.At(0));
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->Position, line->Position2);
}

TEST_F(TrackView, VisibleOnlyModesFollowThePrimaryAndSecondarySitesAlone) {
  params.TrackFootprint = kModeCvis;
  params.PrimarySiteName = "North Cape";
  params.SecondarySiteName = "Cape Town";
  TrackedSite("NorthCape", 71, 25, 10);  // names match without spaces and case
  TrackedSite("Cape Town", -34, 18, 10);
  TrackedSite("Other", 0, -120, 10);
  TSatellite& sat = Tracked("LEO", 0, -120, 800);
  TTrackView& v = Open();
  v.AddSatellites();
  EXPECT_EQ(v.Items.Count(), 0u) << "seen from a third site only";
  Place(sat, -30, 18, 800);
  v.AddSatellites();
  // Move-to, 37 steps and the closing step.
  EXPECT_EQ(v.Items.Count(), 38u);
  EXPECT_EQ(v.Items.At(0).State, 2);
}

TEST_F(TrackView, SitesAndTheSunAreDrawnWhereTheyProject) {
  params.PrimarySiteName = "Quito";
  params.Colors[kTrackPrimarySiteColor] = 12;
  params.Colors[kTrackSunColor] = 14;
  params.TrackSunOk = 1;
  TrackedSite("Quito", 0, -78.5);
  TTrackView& v = Open();
  TPixel site;
  ASSERT_TRUE(v.Mercator.Project({0, -78.5 * kDeg, 0}, site));
  EXPECT_EQ(At(v.Client.x1 + site.x + 2, v.Client.y1 + site.y), 12);
  EXPECT_EQ(At(v.Client.x1 + site.x, v.Client.y1 + site.y - 2), 12);
  v.SetTime(kStartTime);
  v.Update();
  TPixel sun;
  ASSERT_TRUE(v.Mercator.Project(v.SunGeo, sun));
  EXPECT_EQ(At(v.Client.x1 + sun.x, v.Client.y1 + sun.y), 14);
  // The equinox noon over Greenwich: the sun near 0, 0 and the day's edges
  // near the meridians 90 degrees away.
  EXPECT_NEAR(v.SunGeo.x / kDeg, 0, 1);
  EXPECT_NEAR(v.SunGeo.y / kDeg, 0, 2);
  EXPECT_GT(InkedBetween(-93, -87), 50);
  EXPECT_GT(InkedBetween(87, 93), 50);
  params.TrackSunOk = 0;
  v.Update();
  EXPECT_EQ(At(v.Client.x1 + sun.x, v.Client.y1 + sun.y), 0) << "erased at the next update";
}

TEST_F(TrackView, TheSameElementDrawnTwiceInXorLeavesNoTrace) {
  params.TrackSpaceTrack = params.TrackGroundTrack = kModeSingle;
  params.TrackFootprint = params.TrackLosLine = kModeSingle;
  params.TrackSatNamesOk = 1;
  TrackedSite("Site", 10, 10);
  Tracked("STILL", 12, 12, 1500);
  const std::string names[] = {"STILL"};
  CreateNameImages(names, 15);
  ASSERT_NE(FindNameImage("STILL"), nullptr);
  TTrackView& v = Open();
  const auto before = Snapshot();
  v.Update();
  EXPECT_NE(Snapshot(), before);
  activeSats.DeleteAll();
  v.Update();
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace

namespace {

TEST_F(TrackView, GlobeLinesEndOnTheHorizonWhenOneEndIsHidden) {
  params.TrackMercator = 0;
  params.TrackAltLine = kModeSingle;
  // Seen from far above 30 N 90 W: a satellite high over 0 N 10 E stands
  // out beside the globe while the point below it lies behind the limb.
  TTrackView& v = Open();
  ASSERT_GT(v.HorizonRadius, 20);
  TSatellite& sat = Tracked("BESIDE", 0, 10, 20000);
  TPixel p;
  ASSERT_TRUE(v.Globe.ProjectCartesian(sat.State.FixedPos, p));
  ASSERT_FALSE(v.Globe.ProjectGeodetic({0, 10 * kDeg, 0}, p));
  v.AddSatellites();
  ASSERT_EQ(v.Items.Count(), 1u);
  auto* line = dynamic_cast<const TLineItem*>(&v.Items.At(0));
  ASSERT_NE(line, nullptr);
  // The hidden end was moved onto the outline, within a pixel.
  double dx = line->Position2.x - v.HorizonCentre.x, dy = line->Position2.y - v.HorizonCentre.y;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), v.HorizonRadius, 1.5);
}

TEST_F(TrackView, NamesStayInsideTheViewAtItsRightAndBottomEdges) {
  params.TrackSatNamesOk = 1;
  const std::string names[] = {"EDGE NAME"};
  CreateNameImages(names, 15);
  const TSatLabel* label = FindNameImage("EDGE NAME");
  ASSERT_NE(label, nullptr);
  TSatellite& sat = Tracked("EDGE NAME", -84.5, 179, 800);
  TTrackView& v = Open();
  TPixel p;
  ASSERT_TRUE(v.Mercator.ProjectCartesian(sat.State.FixedPos, p));
  v.AddSatellites();
  ASSERT_EQ(v.Items.Count(), 1u);
  EXPECT_EQ(v.Items.At(0).Position, (TPixel{p.x - label->Width, p.y - label->Height}));
  // Drawn and drawn again, the name leaves the view as it was.
  const auto before = Snapshot();
  v.Update();
  EXPECT_NE(Snapshot(), before);
  activeSats.DeleteAll();
  v.Update();
  EXPECT_EQ(Differences(Snapshot(), before), "none");
}

}  // namespace
