/*
 * Saves rectangles of the screen into byte blocks and puts them back. ImageSize gives the length a
 * block needs, GetImage fills it, and PutImage combines it with the screen by one of five
 * operations. A block holds a four-byte header with the width and height less one, then four bit
 * planes padded to whole bytes, then two more bytes. The tests compare screen pixels with colours
 * kept separately, at the viewport's and the screen's edges too.
 */
#include <algorithm>
#include <limits>
#include <random>

#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;

TEST(ImageSizeTest, RowsTimesFourPlanesOfWholeBytesPlusSix) {
  struct Case {
    int x1, y1, x2, y2;
    std::uint32_t size;
  };
  // Sizes round up to whole bytes: 8 pixels need one byte per plane and 9 need two. The fourth
  // case is 61 pixels wide, so 8 bytes per plane, and 14 rows * 4 * 8 + 6 = 454.
  const Case cases[] = {
      {0, 0, 0, 0, 1 * 4 * 1 + 6},
      {0, 0, 7, 0, 1 * 4 * 1 + 6},
      {0, 0, 8, 0, 1 * 4 * 2 + 6},
      {10, 10, 10 + 60, 10 + 13, 14 * 4 * 8 + 6},
      {0, 0, 639, 479, 480 * 4 * 80 + 6},
      {5, 9, 2, 3, 7 * 4 * 1 + 6},  // corners in either order
  };
  for (const Case& c : cases) EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size) << c.x1 << "," << c.y1;
}

TEST_F(ScreenTest, GetImageWritesFourPlanesMostSignificantBitLeftmost) {
  // Ten pixels wide, one row: colours 1 (blue), 2 (green), 4 (red), 8 (intensity),
  // 15, then black, then at column 9 (second byte) colour 5.
  const int colours[10] = {1, 2, 4, 8, 15, 0, 0, 0, 0, 5};
  for (int x = 0; x < 10; ++x) PutPixel(100 + x, 50, colours[x]);
  std::vector<std::uint8_t> block(ImageSize(100, 50, 109, 50));
  ASSERT_TRUE(GetImage(100, 50, 109, 50, block));
  // Column 9 is the second pixel of the second byte, so colour 5, blue plus red, sets 0b01000000
  // there in those two planes only.
  const std::vector<std::uint8_t> expected = {
      9, 0, 0, 0,                  // width - 1, height - 1
      0b10001000, 0b01000000,      // blue: columns 0, 4, 9
      0b01001000, 0b00000000,      // green: 1, 4
      0b00101000, 0b01000000,      // red: 2, 4, 9
      0b00011000, 0b00000000,      // intensity: 3, 4
      0, 0};
  EXPECT_EQ(block, expected);
}

TEST_F(ScreenTest, GetImageRefusesABlockTooSmall) {
  // Ten by ten pixels need 10 * 4 * 2 + 6 = 86 bytes, and the block has 85.
  std::vector<std::uint8_t> block(ImageSize(0, 0, 9, 9) - 1);
  EXPECT_FALSE(GetImage(0, 0, 9, 9, block));
}

TEST_F(ScreenTest, PutImageOfGetImageCombinesPixelByPixelForEveryOperation) {
  struct Case {
    int op;
    // Takes the colour on the screen and the colour in the block, both 0 to 15, and gives the
    // colour that must result.
    int (*expect)(int old, int img);
  };
  const Case cases[] = {
      {NormalPut, [](int, int img) { return img; }},
      {XORPut, [](int old, int img) { return old ^ img; }},
      {OrPut, [](int old, int img) { return old | img; }},
      {AndPut, [](int old, int img) { return old & img; }},
      {NotPut, [](int, int img) { return ~img & 15; }},
  };
  // The fixed seed gives the same images on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    // An odd width, so the last byte of each plane is partly used.
    std::vector<int> img(37 * 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 37; ++x) {
        // The colours are also kept here, so the expected result does not depend on how GetImage
        // packs them.
        img[y * 37 + x] = static_cast<int>(rng() & 15);
        PutPixel(300 + x, 200 + y, img[y * 37 + x]);
      }
    std::vector<std::uint8_t> block(ImageSize(300, 200, 336, 239));
    ASSERT_TRUE(GetImage(300, 200, 336, 239, block));
    Pattern();
    // Taken after the block is saved and before it is placed, since the operations need the old
    // colour of each pixel.
    const auto before = Snapshot();
    PutImage(50, 60, block, c.op);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // The image lands on columns 50 to 86 and rows 60 to 99; pixels outside must keep their
        // old colour.
        bool in = x >= 50 && x < 50 + 37 && y >= 60 && y < 60 + 40;
        int want = in ? c.expect(before[y * 640 + x], img[(y - 60) * 37 + x - 50]) : before[y * 640 + x];
        ASSERT_EQ(At(x, y), want) << "op " << c.op << " at " << x << "," << y;
      }
  }
}

TEST_F(ScreenTest, CopyPutRestoresExactlyWhatGetImageSaved) {
  Pattern();
  const auto before = Snapshot();
  std::vector<std::uint8_t> block(ImageSize(17, 3, 400, 260));
  ASSERT_TRUE(GetImage(17, 3, 400, 260, block));
  // Wiping the screen to white means the restored colours can come only from the block.
  SetFillStyle(kSolidFill, White);
  Bar(0, 0, 639, 479);
  PutImage(17, 3, block, NormalPut);
  auto after = Snapshot();
  for (int y = 3; y <= 260; ++y)
    for (int x = 17; x <= 400; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]);
  // XOR placed twice leaves the screen as it was.
  PutImage(100, 100, block, XORPut);
  // Since a ^ b ^ b is a, the second placing undoes the first.
  PutImage(100, 100, block, XORPut);
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(ScreenTest, PutImageIsRelativeToTheViewportAndClipped) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) PutPixel(x, y, White);
  std::vector<std::uint8_t> block(ImageSize(0, 0, 15, 15));
  ASSERT_TRUE(GetImage(0, 0, 15, 15, block));
  ClearDevice();
  SetViewPort(100, 100, 107, 107, true);
  // The 16x16 image would cover 96 to 111 both ways, so it fills the 8x8 viewport and must be cut
  // on all four sides.
  PutImage(-4, -4, block, NormalPut);
  SetViewPort(0, 0, 639, 479, true);
  // The last argument chooses the pixels inside the rectangle (true) or outside it (false); the
  // count is of those that differ from the colour.
  EXPECT_EQ(CountNot(White, 100, 100, 107, 107, true), 0);
  EXPECT_EQ(CountNot(Black, 100, 100, 107, 107, false), 0);
  // Off the screen's edge nothing wraps round.
  PutImage(632, 472, block, NormalPut);
  EXPECT_EQ(CountNot(White, 632, 472, 639, 479, true), 0);
  EXPECT_EQ(At(0, 0), Black);
}

TEST_F(ScreenTest, PutImageLeftOfAboveOrFarBeyondTheScreenDrawsOnlyWhatIsOnIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) PutPixel(x, y, White);
  std::vector<std::uint8_t> block(ImageSize(0, 0, 15, 15));
  ASSERT_TRUE(GetImage(0, 0, 15, 15, block));
  // Sixteen pixels from -4 end at 11, and from -16 they end at -1, just off the screen. At kMax
  // the sum x + 15 no longer fits in an int, and still nothing may be drawn.
  struct Case {
    int x, y;
    int x2, y2;  // the last white pixel; -1: none
  } cases[] = {
      {-4, -4, 11, 11}, {-10, 100, 5, 115}, {300, -15, 315, 0}, {-16, 0, -1, -1},
      {kMax, 0, -1, -1}, {kMin, kMin, -1, -1}, {0, kMax - 3, -1, -1},
  };
  for (const Case& c : cases) {
    ClearDevice();
    PutImage(c.x, c.y, block, NormalPut);
    if (c.x2 < 0) {
      EXPECT_EQ(CountNot(Black, 0, 0, 639, 479, true), 0) << c.x << "," << c.y;
    } else {
      // The visible part starts at 0 when the image begins left of or above the screen.
      const int x1 = std::max(c.x, 0), y1 = std::max(c.y, 0);
      EXPECT_EQ(CountNot(White, x1, y1, c.x2, c.y2, true), 0) << c.x << "," << c.y;
      EXPECT_EQ(CountNot(Black, x1, y1, c.x2, c.y2, false), 0) << c.x << "," << c.y;
    }
  }
}

TEST_F(ScreenTest, PutImageRefusesATruncatedBlock) {
  std::vector<std::uint8_t> block(ImageSize(0, 0, 99, 99));
  ASSERT_TRUE(GetImage(0, 0, 99, 99, block));
  // The byte was 99. At 256 pixels a plane row takes 32 bytes instead of 13, so 100 rows would
  // need 12806 bytes where the block has 5206.
  block[0] = 0xFF;  // claims a width of 256: the data runs short
  SetColor(White);
  PutImage(0, 0, block, NormalPut);
  EXPECT_EQ(GraphResult(), kGraphInvalidImage);
  EXPECT_EQ(CountNot(Black, 0, 0, 639, 479, true), 0);
  // Three bytes cannot hold even the header. Reading GraphResult cleared the earlier error, so the
  // next check sees this call's own.
  PutImage(0, 0, std::span<const std::uint8_t>(block.data(), 3), NormalPut);
  EXPECT_EQ(GraphResult(), kGraphInvalidImage);
}
