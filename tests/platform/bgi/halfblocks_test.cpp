/*
 * Follows a picture from the 640x480 screen to half-block characters in a terminal. FitBlocks
 * turns a terminal size into a grid of blocks, ScaleToBlocks gives each block one palette colour,
 * and TBlockPainter writes the blocks out as escape sequences. The blocks lie row after row in one
 * flat array, and two block rows make one character row. The painter remembers what it last wrote,
 * so the steps of its test depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bgi/halfblocks.h"
#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;
using detail::FitBlocks;
using detail::ScaleToBlocks;
using detail::TBlockFit;
using detail::TBlockPainter;

namespace {

// Sea over the whole screen, land on the left up to x.
void SeaAndLand(int landTo = 319) {
  // The sea goes down first and the land over it, so landTo is the last land column and landTo + 1
  // the first of the sea.
  SetFillStyle(kSolidFill, Blue);
  Bar(0, 0, 639, 479);
  SetFillStyle(kSolidFill, Green);
  Bar(0, 0, landTo, 479);
}

// A character cell counted from 0, with the colours expected in its upper and lower block.
struct TCell {
  int col, row, top, bottom;
};

// Matches do not overlap, because the search resumes after each one; what must not be empty, or it
// would never advance.
int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

// UTF-8 for U+2580, the upper half block: the foreground colours its top half and the background
// its bottom half.
const std::string kHalfBlock = "\xE2\x96\x80";

}  // namespace

TEST(BlockFit, KeepsTheScreensProportionsInTheTerminal) {
  struct Case {
    int cols, rows, width, height;
  } const cases[] = {
      {80, 25, 66, 50}, {160, 60, 160, 120}, {100, 30, 80, 60}, {200, 40, 106, 80}, {2000, 1000, 640, 480}};
  // With 80x25 there are 50 block rows, and 50 * 640 / 480 = 66.7 is cut to 66 columns; the
  // largest terminal stops at the screen's own 640x480.
  for (const Case& c : cases) {
    TBlockFit fit = FitBlocks(c.cols, c.rows);
    EXPECT_EQ(fit.width, c.width) << c.cols << "x" << c.rows;
    EXPECT_EQ(fit.height, c.height) << c.cols << "x" << c.rows;
    EXPECT_LE(fit.Rows(), c.rows);
  }
}

TEST_F(ScreenTest, SmallThingsStayVisibleWhenTheScreenIsScaledToBlocks) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<TCell> at80x25, at160x60;
  };
  const Case cases[] = {
      {"a lone satellite pixel on sea",
       [] {
         SeaAndLand();
         // At 80x25 the column is 401 * 66 / 640 = 41 and the block row 203 * 50 / 480 = 21, the
         // lower half of cell row 10. At 160x60 a block is 4x4 pixels, giving column 100 and block
         // row 50, the upper half of row 25.
         PutPixel(401, 203, White);
       },
       {{41, 10, Blue, White}, {42, 10, Blue, Blue}, {41, 11, Blue, Blue}},
       {{100, 25, White, Blue}, {99, 25, Blue, Blue}, {100, 26, Blue, Blue}}},
      {"a coast: each cell takes the larger of land and sea",
       [] { SeaAndLand(322); },
       {{32, 0, Green, Green}, {33, 0, Blue, Blue}, {33, 24, Blue, Blue}},
       {{80, 0, Green, Green}, {81, 0, Blue, Blue}, {80, 59, Green, Green}}},
      {"a track along the coast wins over both",
       [] {
         // At 160x60 block 80 spans columns 320 to 323: three of land and one of track, yet it
         // must come out red.
         SeaAndLand(322);
         SetColor(Red);
         Line(323, 0, 323, 479);
       },
       {{33, 0, Red, Red}, {32, 0, Green, Green}, {34, 12, Blue, Blue}},
       {{80, 0, Red, Red}, {79, 30, Green, Green}, {81, 30, Blue, Blue}}},
      {"a label on sea",
       [] {
         SeaAndLand(100);
         SetColor(LightRed);
         OutTextXY(200, 100, "ISS");
       },
       {{20, 5, LightRed, LightRed}, {22, 5, LightRed, LightRed}, {23, 5, Blue, Blue}, {20, 4, Blue, Blue}},
       {{50, 12, Blue, LightRed}, {55, 13, LightRed, Blue}, {56, 12, Blue, Blue}, {50, 11, Blue, Blue}}},
  };
  for (const Case& c : cases) {
    c.draw();
    for (const auto& [cols, rows, cells] : {std::tuple{80, 25, c.at80x25}, std::tuple{160, 60, c.at160x60}}) {
      TBlockFit fit = FitBlocks(cols, rows);
      std::vector<std::uint8_t> blocks;
      ScaleToBlocks(ScreenPixels(), fit, blocks);
      ASSERT_EQ(blocks.size(), static_cast<size_t>(fit.width * fit.height));
      for (const TCell& cell : cells) {
        EXPECT_EQ(blocks[(2 * cell.row) * fit.width + cell.col], cell.top)
            << c.name << " at " << cols << "x" << rows << ", cell " << cell.col << "," << cell.row << " top";
        EXPECT_EQ(blocks[(2 * cell.row + 1) * fit.width + cell.col], cell.bottom)
            << c.name << " at " << cols << "x" << rows << ", cell " << cell.col << "," << cell.row << " bottom";
      }
    }
  }
}

TEST_F(ScreenTest, BlocksAreWrittenWholeOnceThenOnlyWhereTheyChanged) {
  SeaAndLand();
  const TBlockFit fit = FitBlocks(160, 60);
  std::vector<std::uint8_t> blocks;
  TBlockPainter painter;
  std::string out;
  ScaleToBlocks(ScreenPixels(), fit, blocks);
  painter.Paint(blocks, fit, out);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(out.rfind("\033[0m\033[2J", 0), 0u);
  EXPECT_EQ(Count(out, kHalfBlock), 160 * 60);
  // Land is green (32/42), sea blue (34/44), in the terminal's colour order.
  EXPECT_NE(out.find("\033[32;42m"), std::string::npos);
  EXPECT_NE(out.find("\033[34;44m"), std::string::npos);

  out.clear();
  // Unchanged blocks must produce no output at all, not even a colour reset.
  painter.Paint(blocks, fit, out);
  EXPECT_EQ(out, "");

  // Row 205 falls in block row 51, the lower half of its cell, so yellow is the background (103)
  // and the sea above stays the foreground (34).
  PutPixel(401, 205, Yellow);
  ScaleToBlocks(ScreenPixels(), fit, blocks);
  painter.Paint(blocks, fit, out);
  // Row 26, column 101 (from 1): bright yellow on blue.
  EXPECT_EQ(out, "\033[26;101H\033[34;103m" + kHalfBlock + "\033[0m");

  out.clear();
  // The blocks have not changed since the last call, so only Forget can cause the full repaint.
  painter.Forget();
  painter.Paint(blocks, fit, out);
  EXPECT_EQ(Count(out, kHalfBlock), 160 * 60);
}
