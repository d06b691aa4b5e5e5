// The sample settings a first start writes into DEFAULT.PRM: real time,
// and track colours that show over the shipped maps and on the pop-ups.
// File / New keeps the standard defaults.
#include <algorithm>
#include <map>
#include <vector>

#include "graphics/controlbox.h"
#include "graphics/layout.h"
#include "graphics/popup.h"
#include "tests/graphics/track_fixture.h"

namespace {

// The shipped maps' sea and land.
constexpr int kOcean = 1, kLand = 2;

class SeededColors : public TrackTest {
 protected:
  void ReadSeed() {
    ASSERT_TRUE(ReadParamFile(params, dos::DosPathOf(std::string(OWT_SOURCE_DIR) + "/data/samples/seed.prm")));
  }
};

TEST_F(SeededColors, EveryTrackColourShowsWhereItIsDrawn) {
  NewParams(params);
  ReadSeed();
  EXPECT_EQ(params.TrackRealTime, 1);
  const int box = params.Colors[kHelpBoxColor];
  // Drawn with XOR over the map: colour 0 changes no pixel.
  for (int slot : {kTrackGroundPointColor, kTrackSpacePointColor, kTrackFootprintColor, kTrackSunColor,
                   kTrackAltLineColor, kTrackLosLineColor})
    EXPECT_NE(params.Colors[slot], 0) << "slot " << slot;
  // Drawn as they are over land and sea.
  for (int slot : {kTrackPrimarySiteColor, kTrackSecondarySiteColor, kTrackSiteNameColor}) {
    EXPECT_NE(params.Colors[slot], kLand) << "slot " << slot;
    EXPECT_NE(params.Colors[slot], kOcean) << "slot " << slot;
  }
  // The colour bars of F9 stand on the pop-up box.
  for (int slot : {kTrackPrimarySiteColor, kTrackSecondarySiteColor, kTrackSiteNameColor, kTrackAltLineColor,
                   kTrackLosLineColor, kTrackSpacePointColor, kTrackGroundPointColor, kTrackFootprintColor,
                   kTrackSunColor})
    EXPECT_NE(params.Colors[slot], box) << "slot " << slot;
  // The two sites apart.
  EXPECT_NE(params.Colors[kTrackPrimarySiteColor], params.Colors[kTrackSecondarySiteColor]);
}

TEST_F(SeededColors, FileNewKeepsTheStandardDefaults) {
  NewParams(params);
  EXPECT_EQ(params.TrackRealTime, 0);
  EXPECT_EQ(params.Colors[kTrackGroundPointColor], 0);
  EXPECT_EQ(params.Colors[kTrackSecondarySiteColor], 2);
  EXPECT_EQ(params.Colors[kTrackFootprintColor], 14);
  EXPECT_EQ(params.Colors[kTrackSunColor], 14);
}

// The screen and the F9 box as a new user first sees them: the site marks
// stand out in their colours, and every F9 bar differs from the box around
// it. The pictures are written beside the tests (seeded_track.png,
// seeded_f9.png) to look at.
TEST_F(SeededColors, SeededTrackScreenShowsSitesAndBars) {
  NewParams(params);
  ReadSeed();
  params.MapPath = dos::DosPathOf(std::string(OWT_BINARY_DIR) + "/dist/maps") + "\\";
  params.TrackRealTime = 0;
  params.TrackStartTime = kStartTime;
  params.TrackInterval = 60.0 / 86400;
  params.TrackMercator = 1;
  params.TrackFootprint = kModeSingle;
  params.TrackGroundTrack = kModeCont;
  AddSat("ISS (ZARYA)", 51.6, 40, 10, 15.5);
  AddSat("NOAA 19", 99, 200, 80, 14.1);
  struct TMark {
    const char* name;
    double lat, lon;
    int slot;
  } marks[] = {{"London", 51.5, -0.13, kTrackPrimarySiteColor}, {"Washington DC", 38.9, -77.0, kTrackSecondarySiteColor}};
  for (const TMark& m : marks) AddSite(m.name, m.lat, m.lon);
  SelectTracked();
  auto draw = [this] {
    TControlBox box(inputs);
    for (int i = 0; i < 5; ++i) box.Step();
    return Snapshot();
  };
  const std::vector<std::uint8_t> seeded = draw();
  Png("seeded_track");
  for (const TMark& m : marks) {
    // The mark's pixels are those that change with its colour; it shows
    // when its colour is not the one most around it.
    const int colour = params.Colors[m.slot];
    params.Colors[m.slot] = 5;
    const std::vector<std::uint8_t> other = draw();
    params.Colors[m.slot] = colour;
    TPixel px;
    TTrackView view(inputs, ComputeTrackLayout(639, 479).narrow);
    ASSERT_TRUE(view.Mercator.Project({m.lat * kDeg, m.lon * kDeg, 0}, px)) << m.name;
    const int x0 = view.Client.x1 + px.x, y0 = view.Client.y1 + px.y;
    std::map<int, int> mark, around;
    for (int y = y0 - 4; y <= y0 + 4; ++y)
      for (int x = x0 - 4; x <= x0 + 4; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * bgi::kScreenWidth + x);
        ++(seeded[i] != other[i] ? mark : around)[seeded[i]];
      }
    ASSERT_FALSE(mark.empty()) << m.name << " not drawn there";
    auto most = [](const std::map<int, int>& counts) {
      return std::max_element(counts.begin(), counts.end(),
                              [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
    };
    EXPECT_NE(most(mark), most(around)) << m.name << " in the colour of what lies around it";
  }

  TColorPopup popup(params);
  bgi::PushKeys(std::string("\x1b"));
  popup.Run();
  Png("seeded_f9");
  // Each row: the bar's colour stands on the screen, and it is not the box's.
  for (const TColorPopup::TItem& item : popup.Items) EXPECT_NE(item.color, params.Colors[kHelpBoxColor]) << item.label;
}

}  // namespace
