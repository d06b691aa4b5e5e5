/*
 * Writes small globe and world map files into a temporary directory, then checks their bytes, the
 * list of globes built from them, and what LoadBackground draws. Image blocks are captured from
 * the test screen, stored by the write functions, and recognised after loading by their colours:
 * the globe images use 5 and 6, the fake view's client 1. A globe file also carries a view point
 * and an offset, so a changed projection shows that its header was used.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "graphics/background.h"
#include "graphics/globelist.h"
#include "graphics/layout.h"
#include "graphics/mapfile.h"
#include "graphics/trackinputs.h"
#include "graphics/trackview.h"
#include "platform/dos/path.h"
#include "store/params.h"
#include "tests/graphics/fake_view.h"
#include "tests/graphics/screen.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, so a comparison fails instead of throwing.
std::vector<std::uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Low byte first, whatever the host's own order: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}
// The bits are copied to an integer first, so that shifting can lay the bytes out low to high.
void PutDouble(std::vector<std::uint8_t>& v, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  for (int i = 0; i < 8; ++i) v.push_back((bits >> (8 * i)) & 0xFF);
}

// An image block of a solid colour, made the way the screen makes them.
std::vector<std::uint8_t> SolidBlock(int w, int h, int color) {
  // The block is drawn in the screen's top left corner and the whole screen is cleared afterwards.
  // Blocks must therefore be made before a test draws anything it wants to look at.
  bgi::SetViewPort(0, 0, 639, 479, true);
  bgi::SetFillStyle(bgi::kSolidFill, color);
  bgi::Bar(0, 0, w - 1, h - 1);
  std::vector<std::uint8_t> b(bgi::ImageSize(0, 0, w - 1, h - 1));
  bgi::GetImage(0, 0, w - 1, h - 1, b);
  bgi::ClearDevice();
  return b;
}

// Gives each test its own directory, named after the process and the test, so parallel runs do not
// meet. Removing it first gets rid of leftovers that the globe list would otherwise pick up.
class MapDirTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    if (HasFatalFailure()) return;
    dir = fs::temp_directory_path() / ("owt_maps_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // File names are appended straight to this path, so it has to end in a separator.
    mapPath = dos::DosPathOf(dir.string()) + "\\";
  }
  void TearDown() override {
    fs::remove_all(dir);
    // The globe list outlives the test, so it is emptied here to keep entries for deleted files
    // from the next one.
    GlobeList().clear();
    GraphicsTest::TearDown();
  }
  void Globe(const std::string& name, const std::string& title, TViewPoint v = {0.5, -1.5, 120000},
             int w = 16, int h = 8) {
    // The second image sits directly under the first: with the default height of 8, colour 5
    // starts at y = 100 and colour 6 at y = 108. Later tests probe these spots, and expect the
    // offset (3, -4) in the projection.
    auto a = SolidBlock(w, h, 5), b = SolidBlock(w, h, 6);
    ASSERT_EQ(WriteGlobeFile(mapPath + name, title, v, 3, -4, {&a, 100, 100}, {&b, 100, 100 + h}), 0);
  }
  fs::path dir;
  std::string mapPath;
};

}  // namespace

TEST_F(MapDirTest, GlobeFileBytesFollowTheLayout) {
  auto a = SolidBlock(8, 1, 1), b = SolidBlock(9, 2, 2);
  ASSERT_EQ(WriteGlobeFile(mapPath + "GLB1.MPS", "MAP1", {0.25, -1.5, 300000}, -2, 7, {&a, 10, 20}, {&b, -1, 70000}),
            0);
  std::vector<std::uint8_t> want = {4, 'M', 'A', 'P', '1'};
  // The title field takes 21 bytes: a length byte, then the text padded with zeros.
  want.resize(21, 0);
  PutDouble(want, 0.25);
  PutDouble(want, -1.5);
  PutDouble(want, 300000);
  Put32(want, static_cast<std::uint32_t>(-2));
  Put32(want, 7);
  Put16(want, static_cast<std::uint16_t>(a.size()));
  Put16(want, static_cast<std::uint16_t>(b.size()));
  Put32(want, 10);
  Put32(want, 20);
  Put32(want, static_cast<std::uint32_t>(-1));
  Put32(want, 70000);
  // The header adds up as 21 for the title, 24 for three doubles, 8 for the offset, 4 for the two
  // image sizes and 16 for the positions.
  ASSERT_EQ(want.size(), 73u);
  want.insert(want.end(), a.begin(), a.end());
  want.insert(want.end(), b.begin(), b.end());
  EXPECT_EQ(FileBytes(dir / "GLB1.MPS"), want);
  // Positions are used by their low 16 bits, signed.
  EXPECT_EQ(ScreenPos(70000), 70000 - 65536);
  EXPECT_EQ(ScreenPos(-1), -1);
}

TEST_F(MapDirTest, WorldFileBytesFollowTheLayout) {
  auto a = SolidBlock(8, 1, 1), b = SolidBlock(8, 1, 3);
  ASSERT_EQ(WriteWorldMapFile(mapPath + "world.lgw", {&a, 9, 30}, {&b, 9, 31}), 0);
  // Twelve zero bytes come first, then 4 for the sizes and 16 for the positions, making 32.
  std::vector<std::uint8_t> want(12, 0);
  Put16(want, static_cast<std::uint16_t>(a.size()));
  Put16(want, static_cast<std::uint16_t>(b.size()));
  Put32(want, 9);
  Put32(want, 30);
  Put32(want, 9);
  Put32(want, 31);
  ASSERT_EQ(want.size(), 32u);
  want.insert(want.end(), a.begin(), a.end());
  want.insert(want.end(), b.begin(), b.end());
  EXPECT_EQ(FileBytes(dir / "world.lgw"), want);
}

TEST_F(MapDirTest, GlobeListTakesWholeGlobeFilesOnly) {
  Globe("GLB1.MPS", "MAP 1");
  Globe("glb2.mps", "Europe");       // found whatever the case
  fs::create_directory(dir / "GLB3.MPS");  // a directory is not a globe
  Globe("GLB4.MPS", "Short");
  fs::resize_file(dir / "GLB4.MPS", 50);  // shorter than its header
  Globe("GLB5.MPS", "Cut");
  fs::resize_file(dir / "GLB5.MPS", fs::file_size(dir / "GLB5.MPS") - 1);  // shorter than its images
  Globe("MAP6.MPS", "Not a globe name");
  ASSERT_EQ(BuildGlobeList(mapPath), 2);
  EXPECT_EQ(GlobeList()[0].Title, "MAP 1");
  EXPECT_EQ(GlobeList()[0].FileName, "GLB1");
  EXPECT_EQ(GlobeList()[1].FileName, "glb2");
  // Rebuilding empties the list first.
  fs::remove(dir / "glb2.mps");
  EXPECT_EQ(BuildGlobeList(mapPath), 1);
  // A directory that does not exist counts as one without globes.
  EXPECT_EQ(BuildGlobeList(mapPath + "NOSUCHDIR\\"), 0);
}

TEST_F(MapDirTest, TitlesMatchWithoutSpacesOrCase) {
  Globe("GLB1.MPS", "MAP1");
  Globe("GLB2.MPS", "Pacific View");
  ASSERT_EQ(BuildGlobeList(mapPath), 2);
  EXPECT_EQ(FindGlobeFile(" map 1 "), "GLB1");
  EXPECT_EQ(FindGlobeFile("PACIFICVIEW"), "GLB2");
  EXPECT_EQ(FindGlobeFile("map2"), "");
  EXPECT_EQ(NormaliseTitle("Map 1"), "MAP1");
  // A title naming no globe falls back to the first listed, then to GLB1.
  EXPECT_EQ(ResolveGlobe("pacific view"), "GLB2");
  EXPECT_EQ(ResolveGlobe("nowhere"), "GLB1");
  // GLB0 is written last yet becomes the fallback, so the first listed globe is not simply the
  // oldest.
  Globe("GLB0.MPS", "Zero");
  BuildGlobeList(mapPath);
  EXPECT_EQ(ResolveGlobe("nowhere"), "GLB0");
  // With an empty list not even a matching title can be found, so GLB1 here is the fixed fallback
  // name.
  GlobeList().clear();
  EXPECT_EQ(ResolveGlobe("map1"), "GLB1");
}

// In Mercator mode the globe name is ignored. Narrow selects .smw or .mps, wide .lgw or .mpl.
TEST_F(MapDirTest, FileNamesFollowModeAndWidth) {
  EXPECT_EQ(BackgroundFileName(".\\maps\\", true, true, "GLB1"), ".\\maps\\world.smw");
  EXPECT_EQ(BackgroundFileName(".\\maps\\", true, false, "GLB1"), ".\\maps\\world.lgw");
  EXPECT_EQ(BackgroundFileName(".\\maps\\", false, true, "GLB2"), ".\\maps\\GLB2.mps");
  EXPECT_EQ(BackgroundFileName("M:", false, false, "GLB2"), "M:GLB2.mpl");  // nothing inserted
}

TEST_F(MapDirTest, WorldMapImagesGoToTheirAbsolutePositions) {
  auto a = SolidBlock(16, 8, 5), b = SolidBlock(16, 8, 6);
  ASSERT_EQ(WriteWorldMapFile(mapPath + "world.smw", {&a, 20, 40}, {&b, 20, 48}), 0);
  TFakeView view;
  view.narrow = true;
  LoadBackground(view, mapPath);
  EXPECT_EQ(view.fills, 1);
  EXPECT_EQ(view.clears, 1);
  EXPECT_EQ(view.selects, 1);
  // A 16 by 8 block at (20, 40) covers x 20 to 35 and y 40 to 47. Were positions taken relative to
  // the client's corner at (9, 30), it would start at (29, 70) instead.
  EXPECT_EQ(At(20, 40), 5);
  EXPECT_EQ(At(35, 47), 5);
  EXPECT_EQ(At(20, 48), 6);
  EXPECT_EQ(At(36, 50), 1);  // the client's background around it
  bgi::TViewPort vp = bgi::GetViewSettings();
  EXPECT_EQ(vp.x1, 9);  // left on the client, ready for the overlays
  EXPECT_EQ(vp.y1, 30);
}

TEST_F(MapDirTest, MissingFileLeavesTheBackgroundAndTheProjection) {
  Globe("GLB1.MPS", "MAP1");  // no GLB1.MPL
  ASSERT_EQ(BuildGlobeList(mapPath), 1);
  TFakeView view;
  view.mercator = false;
  view.narrow = false;
  LoadBackground(view, mapPath);
  EXPECT_EQ(view.fills, 1);
  // Without a file the loader fills the client but does not clear the display list, and the
  // projection keeps the fake view's distance of 300000.
  EXPECT_EQ(view.clears, 0);
  EXPECT_EQ(At(100, 100), 1);
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().distance, 300000);
  // The small picture is there and brings its view point and offset.
  view.narrow = true;
  LoadBackground(view, mapPath);
  EXPECT_EQ(At(100, 100), 5);
  EXPECT_EQ(At(100, 108), 6);
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().latitude, 0.5);
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().distance, 120000);
  EXPECT_EQ(view.projection.GetOffset(), (TPixel{3, -4}));
}

TEST_F(MapDirTest, HiddenViewDrawsTheImagesButNotTheClient) {
  Globe("GLB1.MPS", "MAP1");
  TFakeView view;
  view.mercator = false;
  view.narrow = true;
  view.shown = false;
  LoadBackground(view, mapPath);
  EXPECT_EQ(view.fills, 0);
  EXPECT_EQ(view.selects, 0);
  // The distance now comes from the file, so a hidden view still has its header read.
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().distance, 120000);
}

TEST_F(MapDirTest, ShortFileDrawsNothing) {
  Globe("GLB1.MPS", "MAP1");
  // Only the end of the second image is lost. The first is still whole in the file, so drawing
  // nothing means the length is checked before any image goes to the screen.
  fs::resize_file(dir / "GLB1.MPS", fs::file_size(dir / "GLB1.MPS") - 10);
  TFakeView view;
  view.mercator = false;
  view.narrow = true;
  LoadBackground(view, mapPath);
  EXPECT_EQ(At(100, 100), 1);
  EXPECT_EQ(At(100, 108), 1);  // not even the first image
  fs::resize_file(dir / "GLB1.MPS", 40);  // not even the header
  // The load above may have taken the view point from the intact header, so the starting value is
  // put back before the next check.
  view.projection.SetViewPoint({0.1, 0.2, 300000});
  LoadBackground(view, mapPath);
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().distance, 300000);
}

TEST_F(MapDirTest, NoImagesWithoutMemoryButTheViewPointIsTaken) {
  Globe("GLB1.MPS", "MAP1");
  setenv("OWT_MEMAVAIL", "30060", 1);  // free heap minus the reserve is smaller than an image
  TFakeView view;
  view.mercator = false;
  view.narrow = true;
  LoadBackground(view, mapPath);
  // The variable holds for the whole process and would keep later tests from loading images.
  unsetenv("OWT_MEMAVAIL");
  EXPECT_EQ(At(100, 100), 1);
  EXPECT_DOUBLE_EQ(view.projection.GetViewPoint().distance, 120000);
}

TEST_F(MapDirTest, ParameterRecordSuppliesMapPathAndTitle) {
  Globe("GLB1.MPS", "MAP1");
  Globe("GLB2.MPS", "Second");
  TParams params;
  NewParams(params);
  params.MapPath = mapPath;
  params.TrackMapName = " second ";
  params.TrackMercator = 0;
  ASSERT_EQ(BuildGlobeList(params.MapPath), 2);
  const TTrackInputs inputs{.params = params};
  TTrackView view(inputs, ComputeTrackLayout(639, 479).narrow);
  EXPECT_EQ(view.GlobeFile, "GLB2");
  EXPECT_EQ(params.TrackMapName, " second ");  // looked up, never rewritten
  // The view reads the record through its inputs, so the new name takes effect once ResolveGlobe
  // is called again.
  params.TrackMapName = "nowhere";
  view.ResolveGlobe();
  EXPECT_EQ(view.GlobeFile, "GLB1");
  // The background comes from the record's map path.
  view.GlobeFile = "GLB2";
  // Only .MPS files exist here, so the pixel also depends on the 639 by 479 layout being narrow.
  view.LoadBackground();
  EXPECT_EQ(At(100, 100), 5);
}
