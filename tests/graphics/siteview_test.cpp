// The site windows' sky chart and the AER table.
#include <cmath>

#include "graphics/aerchart.h"
#include "graphics/layout.h"
#include "graphics/siteview.h"
#include "graphics/tracked.h"
#include "tests/graphics/track_fixture.h"

namespace {

// Gives each test one site and lets it hang satellites at chosen places in that site's sky. The
// windows then compute the look angles back from the positions, so the whole geometry is tested.
class SiteWindows : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    if (HasFatalFailure()) return;
    // The last argument is the minimum elevation, 5 degrees, on which the limits in the tests
    // depend.
    site = AddSite("Graz", 47.07, 15.49, 5);
    activeSites.Insert(site);
    layout = ComputeTrackLayout(639, 479);
  }
  // A satellite at the given look angles (degrees) and range from the site.
  TSatellite& Seen(const std::string& name, double azimuth, double elevation, double range = 1000) {
    // The orbit is a placeholder: the position is overwritten below.
    TSatellite* sat = AddSat(name, 0, 0, 0, 15);
    // The site's local axes: up along the ellipsoid's normal.
    const double lat = 47.07 * kDeg, lon = 15.49 * kDeg;
    TVector base = site->FixedPos;
    TVector u = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    TVector north = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    TVector east = {-std::sin(lon), std::cos(lon), 0};
    // Azimuth runs from north towards east: at azimuth 90 and elevation 0 the direction is east
    // alone, at elevation 90 it is u alone. The direction has length 1, so range comes out as the
    // true distance.
    double a = azimuth * kDeg, e = elevation * kDeg;
    TVector dir = VecAdd(VecAdd(VecScale(north, std::cos(e) * std::cos(a)), VecScale(east, std::cos(e) * std::sin(a))),
                         VecScale(u, std::sin(e)));
    sat->State.FixedPos = VecAdd(base, VecScale(dir, range));
    sat->StateValid = 1;
    // Insertion order matters: the AER table lists its rows in it.
    activeSats.Insert(sat);
    return *sat;
  }
  TSite* site = nullptr;
  TTrackLayout layout;
};

TEST_F(SiteWindows, ChartPositionsFollowAzimuthAndZenithDistance) {
  TSiteView view(inputs, site, layout.site1, true, 1);
  EXPECT_DOUBLE_EQ(view.Aspect, 1.08);
  view.ComputeGeometry();
  TPixel p;
  // The distance from the centre is 90 degrees less the elevation: the minimum of 5 gives 85, and
  // due east is to the right.
  ASSERT_TRUE(view.ChartPosition(90 * kDeg, site->MinElevation, p));
  EXPECT_EQ(p, (TPixel{view.CentreX + static_cast<int>(std::nearbyint(85 * view.ScaleX)), view.CentreY}));
  ASSERT_TRUE(view.ChartPosition(0, 0.5 * std::numbers::pi, p));
  EXPECT_EQ(p, (TPixel{view.CentreX, view.CentreY}));
  EXPECT_FALSE(view.ChartPosition(0, site->MinElevation - 1e-6, p)) << "just below the minimum";
  // A window without a site still has to work: it shows a title and plots nothing.
  TSiteView none(inputs, nullptr, layout.site2, true, 2);
  EXPECT_EQ(none.viewer->Title, "Inactive");
  EXPECT_FALSE(none.ChartPosition(0, 1, p));
}

TEST_F(SiteWindows, SatellitesAboveTheMinimumArePlottedAndErasedAgain) {
  params.TrackSpaceTrack = kModeSingle;
  params.TrackLosLine = kModeSingle;
  // A name would add an element and upset the count of two below.
  params.TrackSatNamesOk = 0;
  params.Colors[kTrackSpacePointColor] = 15;
  TSiteView view(inputs, site, layout.site1, true, 1);
  view.Show();
  TSatellite& high = Seen("HIGH", 45, 40);
  Seen("LOW", 200, 4);  // below the site's 5 degrees
  // Taken after Show and before the first Update, so it holds the empty chart; adding satellites
  // draws nothing.
  const auto before = Snapshot();
  view.Update();
  TPixel p;
  TLookAngles look = LookAngles(site->LookAt(high.State.FixedPos));
  EXPECT_NEAR(look.elevation / kDeg, 40, 0.01);
  ASSERT_TRUE(view.ChartPosition(look.azimuth, look.elevation, p));
  // XOR of colour 15 on the disc's colour 1 gives 14.
  EXPECT_EQ(At(view.Client.x1 + p.x, view.Client.y1 + p.y - 1), 1 ^ 15) << "the cross over the disc";
  // Point, line: one element each for HIGH; nothing for LOW.
  EXPECT_EQ(view.Items.Count(), 2u);
  // With no satellites left, Update has to take away what it drew and bring back every pixel.
  activeSats.DeleteAll();
  view.Update();
  EXPECT_EQ(Differences(Snapshot(), before), "none");
}

TEST_F(SiteWindows, AerRowsRoundAndShowRangeInTheChosenUnit) {
  // 359.6 becomes 360 and does not wrap to 0. A rate of 0 counts as S and only a negative one
  // gives R; 1000 km are 621 miles.
  struct Case {
    double azimuth, elevation, range, rate;
    bool km;
    const char* text;
  } cases[] = {
      {359.6, 30, 1000, 1, true, "ROUND        360  30  1000 S"},
      {0.5, 29.5, 1000, 0, false, "ROUND          0  30   621 S"},  // halves to even
      {1.5, -2.5, 1234.5, -0.1, true, "ROUND          2  -2  1234 R"},
  };
  for (const Case& c : cases) {
    TAerRow row;
    row.Name = "ROUND";
    SetAerRowValues(row, c.azimuth * kDeg, c.elevation * kDeg, c.range, c.rate, c.km != 0);
    EXPECT_EQ(AerRowText(row), c.text);
  }
  TAerRow longName;
  longName.Name = "A NAME OF MORE THAN TWELVE";
  longName.Range = 5;
  EXPECT_EQ(AerRowText(longName), "A NAME OF MO   0   0     5 R");
  // Listed from the real geometry: exactly at the minimum elevation counts.
  params.DistKm = 1;
  // The tiny surplus keeps rounding in the geometry from dropping the satellite below the limit.
  Seen("AT MINIMUM", 100, 5 + 1e-9);
  Seen("BELOW", 100, 5 - 1e-3);
  TAerChart chart(inputs, site, layout.site2, true, 0, 1);
  chart.RefreshRows();
  ASSERT_EQ(chart.Rows.size(), 1u);
  EXPECT_EQ(chart.Rows[0].Name, "AT MINIMUM");
  EXPECT_EQ(chart.Rows[0].Azimuth, 100);
  EXPECT_EQ(chart.Rows[0].Range, 1000);
}

TEST_F(SiteWindows, ASettingRowLetsTheNextMoveUpAndClearsTheFreedLine) {
  // A colour other than 0 lets Inked count the cleared line as filled.
  params.Colors[kHelpBoxColor] = 14;
  Seen("FIRST", 10, 20);
  TSatellite& b = Seen("SECOND", 20, 30);
  Seen("THIRD", 30, 40);
  TAerChart chart(inputs, site, layout.site2, true, 0, 1);
  chart.Show();
  chart.Update();
  ASSERT_EQ(chart.Rows.size(), 3u);
  const int h = chart.LineHeight;
  // Rows start one line down, so the row with index 2 stands at 3 * h.
  EXPECT_EQ(chart.Rows[2].Position, (TPixel{1, 3 * h}));
  const TScreenRect& c = chart.Client;
  EXPECT_GT(Inked(c.x1, c.y1 + 3 * h, c.x2, c.y1 + 4 * h - 1), 0);
  // SECOND sets: it is the second satellite of the list.
  b.State.FixedPos = VecScale(b.State.FixedPos, -1);
  // The negated position lies on the far side of the Earth, below the site's horizon.
  chart.Update();
  ASSERT_EQ(chart.Rows.size(), 2u);
  EXPECT_EQ(chart.Rows[1].Name, "THIRD");
  EXPECT_EQ(chart.Rows[1].Position, (TPixel{1, 2 * h}));
  EXPECT_EQ(Inked(c.x1, c.y1 + 3 * h, c.x2, c.y1 + 4 * h - 1), (c.x2 - c.x1 + 1) * h) << "cleared to the box colour";
  for (int y = c.y1 + 3 * h; y < c.y1 + 4 * h; ++y) EXPECT_EQ(At(c.x1 + 20, y), 14);
}

TEST_F(SiteWindows, TheTableListsNoMoreThanFitsAndTakesTheRestWhenARowFrees) {
  TAerChart chart(inputs, site, layout.site2, true, 0, 1);
  const int rows = chart.MaxRows;
  ASSERT_GT(rows, 5);
  // Built by appending: GCC 12 misreads "literal" + std::string as an overlapping copy (-Wrestrict).
  for (int i = 0; i <= rows; ++i) Seen(std::string("S").append(std::to_string(100 + i)), i * 3, 20 + i);
  chart.RefreshRows();
  EXPECT_EQ(static_cast<int>(chart.Rows.size()), rows);
  // One satellite more than fits was added. With 12 rows the names run from S100 to S112, the
  // table ends at S111, and S112 comes in once S100 has set.
  EXPECT_EQ(chart.Rows.back().Name, "S" + std::to_string(100 + rows - 1));
  // The first sets: the surplus satellite takes the freed row.
  TSatellite& first = *activeSats.SatAt(0);
  first.State.FixedPos = VecScale(first.State.FixedPos, -1);
  chart.RefreshRows();
  EXPECT_EQ(static_cast<int>(chart.Rows.size()), rows);
  EXPECT_EQ(chart.Rows.back().Name, "S" + std::to_string(100 + rows));
}

}  // namespace
