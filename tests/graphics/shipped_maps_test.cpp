// The maps the build renders: land where land is, sea where sea is, seen
// through the same projections the track view draws its overlays with.
// The places lie off the graticule's lines.
#include <filesystem>
#include <numbers>

#include "graphics/globelist.h"
#include "graphics/layout.h"
#include "graphics/mercator.h"
#include "platform/dos/path.h"
#include "tests/graphics/fake_view.h"
#include "tests/graphics/screen.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr int kLand = 2, kOcean = 1;

struct Place {
  const char* name;
  double lat, lon;
  int color;
};

// Loads the rendered maps into a fake view and reads back the pixel under known places. A map that
// is shifted, mirrored or scaled differently from the projection shows up as a wrong colour.
class ShippedMaps : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    if (HasFatalFailure()) return;
    mapPath = dos::DosPathOf(std::string(OWT_BINARY_DIR) + "/dist/maps") + "\\";
    // The arguments are the largest coordinates of a 640 x 480 screen, not its size.
    layout = ComputeTrackLayout(639, 479);
  }
  // The colour on screen under a place, in client coordinates of the view.
  template <class Projection>
  int ColourAt(const Projection& p, const TFakeView& view, double lat, double lon, bool mercator) {
    // The projections name their methods differently, so the choice is made at compile time; only
    // the branch that fits the type is instantiated. Either way px counts from the client area's
    // corner, which is added before the screen is read.
    TPixel px;
    bool visible;
    if constexpr (std::is_same_v<Projection, TMercatorProjection>)
      visible = p.Project({lat * kDeg, lon * kDeg, 0}, px);
    else
      visible = p.ProjectGeodetic({lat * kDeg, lon * kDeg, 0}, px);
    (void)mercator;
    // No palette colour is -1, so a place the projection cannot show fails the comparison instead
    // of matching a stray pixel.
    if (!visible) return -1;
    return At(view.client.x1 + px.x, view.client.y1 + px.y);
  }
  std::string mapPath;
  TTrackLayout layout;
};

}  // namespace

TEST_F(ShippedMaps, WorldMapsHaveLandWhereLandIs) {
  // North and east are positive: Brazil at -10, -55 is south and west.
  const Place places[] = {
      {"central Africa", 5, 20, kLand},      {"Australia", -25, 134, kLand},
      {"Greenland", 72, -40, kLand},         {"Siberia", 62, 100, kLand},
      {"Brazil", -10, -55, kLand},           {"mid-Pacific", 5, -145, kOcean},
      {"mid-Atlantic", 25, -40, kOcean},     {"Indian Ocean", -20, 75, kOcean},
      {"South Pacific", -45, -125, kOcean},
  };
  for (bool narrow : {true, false}) {
    TFakeView view;
    // Neither land nor sea, so any spot the picture left uncovered can be told apart in the grid
    // check below.
    view.fillColor = 13;
    view.narrow = narrow;
    view.client = WindowClientRect(narrow ? layout.narrow : layout.wide);
    LoadBackground(view, mapPath);
    ASSERT_EQ(view.clears, 1) << "no world map in " << mapPath;
    // Built on the same rectangle the map was loaded into; with another one the places would miss
    // their pixels.
    TMercatorProjection m(view.client);
    for (const Place& p : places)
      EXPECT_EQ(ColourAt(m, view, p.lat, p.lon, true), p.color) << p.name << (narrow ? " small" : " large");
    // The picture covers the whole client area.
    for (int x = view.client.x1; x <= view.client.x2; x += 7)
      for (int y = view.client.y1; y <= view.client.y2; y += 7) ASSERT_NE(At(x, y), 13);
  }
}

TEST_F(ShippedMaps, GlobesAreListedAndLineUpWithTheirViewPoint) {
  // One globe for each case below.
  ASSERT_EQ(BuildGlobeList(mapPath), 4);
  EXPECT_EQ(FindGlobeFile("map1"), "GLB1");  // the default globe title
  struct GlobeCase {
    const char* file;
    Place places[4];
  };
  // Each globe is tested with places on its own side. GLB4 reaches across the date line: from
  // Australia at 134 to Hawaii's sea at -160, which is 200 counted eastwards, are 66 degrees.
  const GlobeCase globes[] = {
      {"GLB1", {{"USA", 40, -100, kLand}, {"Brazil", -10, -55, kLand},
                {"east Pacific", 15, -125, kOcean}, {"Gulf of Mexico", 25, -92, kOcean}}},
      {"GLB2", {{"Sahara", 22, 10, kLand}, {"Congo", -2, 22, kLand},
                {"Atlantic", 10, -35, kOcean}, {"Mediterranean", 35, 18, kOcean}}},
      {"GLB3", {{"Tibet", 33, 88, kLand}, {"Siberia", 62, 100, kLand},
                {"Bay of Bengal", 15, 88, kOcean}, {"South China Sea", 13, 113, kOcean}}},
      {"GLB4", {{"Australia", -25, 134, kLand}, {"New Zealand", -44, 171, kLand},
                {"Hawaii's sea", 10, -160, kOcean}, {"near the date line", 5, -175, kOcean}}},
  };
  for (const GlobeCase& g : globes)
    for (bool narrow : {true, false}) {
      // Removes the globe before, whose pixels could otherwise pass for this one's.
      bgi::ClearDevice();
      TFakeView view;
      view.fillColor = 13;
      view.mercator = false;
      view.narrow = narrow;
      view.globe = g.file;
      view.client = WindowClientRect(narrow ? layout.narrow : layout.wide);
      view.projection.SetRect(view.client);
      LoadBackground(view, mapPath);
      ASSERT_EQ(view.clears, 1) << g.file;
      // The places line up only if loading replaced the view point; this check tells that failure
      // from a wrong picture.
      EXPECT_NE(view.projection.GetViewPoint().distance, 300000) << "view point not taken from " << g.file;
      for (const Place& p : g.places)
        EXPECT_EQ(ColourAt(view.projection, view, p.lat, p.lon, false), p.color)
            << g.file << " " << p.name << (narrow ? " small" : " large");
    }
}
