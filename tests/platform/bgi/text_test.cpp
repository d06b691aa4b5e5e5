/*
 * Draws text on the headless screen and checks the pixels against the sizes that TextWidth and
 * TextHeight report. The bitmap font has fixed cells and is checked to the exact pixel, the
 * stroked font by its bounding box and by how its measures grow. Font, size, colour and pen are
 * state of the graphics library, so each test sets those it depends on before it draws or
 * measures.
 */
#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;

namespace {
// Bounding box of the non-black pixels.
struct TBox {
  // The start values are inside out, so the first pixel found replaces all four. On a blank screen
  // they remain, and a check such as y1 <= 11 fails.
  int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
};
// Reads the screen buffer row by row; any value but 0, which is black, counts as ink.
TBox Inked() {
  TBox b;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (bgi::ScreenPixels()[y * kScreenWidth + x]) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}
}  // namespace

TEST_F(ScreenTest, BitmapFontIsEightByEightScaledBySize) {
  for (int size : {1, 2, 3}) {
    SetTextStyle(kDefaultFont, kHorizDir, size);
    EXPECT_EQ(TextWidth("ABCDE"), 5 * 8 * size);
    EXPECT_EQ(TextHeight("ABCDE"), 8 * size);
  }
  // The full block fills its whole cell; a space draws nothing.
  SetTextStyle(kDefaultFont, kHorizDir, 2);
  SetColor(White);
  OutTextXY(100, 100, "\xDB");
  // At size 2 the cell is 16 pixels wide and high, so it covers 100 to 115 both ways. The two
  // counts together say that it is filled and that nothing is drawn outside it.
  EXPECT_EQ(CountNot(White, 100, 100, 115, 115, true), 0);
  EXPECT_EQ(CountNot(Black, 100, 100, 115, 115, false), 0);
  ClearDevice();
  OutTextXY(100, 100, "   ");
  EXPECT_EQ(CountNot(Black, 0, 0, 639, 479, true), 0);
}

TEST_F(ScreenTest, BitmapFontShowsThePcCharacterSet) {
  SetColor(White);
  // The single horizontal box line is one full row; the arrows differ from
  // each other and from blank.
  OutTextXY(0, 0, "\xC4");
  int fullRows = 0;
  for (int y = 0; y < 8; ++y) {
    int n = 0;
    // Adds one for each lit pixel, so n reaches 8 only for an unbroken row.
    for (int x = 0; x < 8; ++x) n += At(x, y) != 0;
    fullRows += n == 8;
  }
  EXPECT_EQ(fullRows, 1);
  // Draws one character alone in the top left corner and returns its 64 pixels row by row, so
  // glyphs can be compared as vectors.
  auto glyph = [&](const char* s) {
    ClearDevice();
    OutTextXY(0, 0, s);
    std::vector<int> g;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) g.push_back(At(x, y));
    return g;
  };
  std::vector<int> blank(64, 0);
  for (const char* c : {"\x18", "\x19", "\x1A", "\x1B", "\x10", "\x11", "\xEC", "\xF0"})
    EXPECT_NE(glyph(c), blank) << int(static_cast<unsigned char>(c[0]));
  EXPECT_NE(glyph("\x1A"), glyph("\x1B"));
}

TEST_F(ScreenTest, StrokedTextStaysInsideItsMeasuredBox) {
  SetColor(White);
  // Both ends of the size range and one value between.
  for (int size : {1, 4, 10}) {
    ClearDevice();
    SetTextStyle(kSmallFont, kHorizDir, size);
    const char* name = "NOAA 19 (Q)";
    OutTextXY(10, 10, name);
    TBox b = Inked();
    EXPECT_GE(b.x1, 10) << size;
    EXPECT_GE(b.y1, 10) << size;
    EXPECT_LE(b.x2, 10 + TextWidth(name)) << size;
    EXPECT_LE(b.y2, 10 + TextHeight(name)) << size;
    // The box is tight: the parentheses reach its top.
    EXPECT_LE(b.y1, 11) << size;
  }
}

TEST_F(ScreenTest, StrokedTextWidthGrowsWithTheTextAndTheSize) {
  SetTextStyle(kSmallFont, kHorizDir, 4);
  int w4 = TextWidth("SATELLITE"), h4 = TextHeight("SATELLITE");
  EXPECT_GT(w4, 0);
  EXPECT_GT(TextWidth("SATELLITES"), w4);
  EXPECT_LT(TextWidth("i"), TextWidth("W"));  // proportional, not fixed pitch
  EXPECT_EQ(TextWidth(""), 0);
  SetTextStyle(kSmallFont, kHorizDir, 8);
  // Twice the size gives twice the measure, with two pixels allowed for rounding.
  EXPECT_NEAR(TextWidth("SATELLITE"), 2 * w4, 2);
  EXPECT_NEAR(TextHeight("SATELLITE"), 2 * h4, 2);
  // Sizes out of range are held to 1..10.
  SetTextStyle(kSmallFont, kHorizDir, 40);
  int w10 = TextWidth("SATELLITE");
  SetTextStyle(kSmallFont, kHorizDir, 10);
  EXPECT_EQ(TextWidth("SATELLITE"), w10);
}

TEST_F(ScreenTest, UnknownFontIsRefusedAndTheOldOneKept) {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  // The refused call must not take over its size either: AB stays 2 * 8 = 16 wide at size 1, not
  // 64 at size 4.
  SetTextStyle(7, kHorizDir, 4);
  EXPECT_EQ(GraphResult(), kGraphInvalidFontNum);
  EXPECT_EQ(TextWidth("AB"), 16);
}

TEST_F(ScreenTest, OutTextAdvancesThePen) {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  MoveTo(20, 30);
  OutText("ABC");
  // Three characters of 8 pixels move the pen from 20 to 44; its height stays.
  EXPECT_EQ(GetX(), 44);
  EXPECT_EQ(GetY(), 30);
}
