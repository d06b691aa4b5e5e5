/*
 * Checks the building blocks of the text screen by comparing plain inputs and outputs, without
 * opening a terminal. Two packed forms run through the tests: an attribute byte holds the
 * background in its high four bits and the foreground in its low four, and a key code holds the
 * scan code in its high byte and the character in its low byte.
 */
#include <gtest/gtest.h>

#include "platform/tv/cp437.h"
#include "platform/tv/cursesscreen.h"
#include "platform/tv/drawbuffer.h"
#include "platform/tv/keys.h"
#include "platform/tv/palette.h"
#include "platform/tv/rect.h"

using namespace tv;

// Right and bottom edges lie outside: columns 2, 3 and 4 make the width 5 - 2 = 3.
TEST(Rect, IsHalfOpen) {
  TRect r(2, 3, 5, 7);
  EXPECT_EQ(r.Width(), 3);
  EXPECT_EQ(r.Height(), 4);
  EXPECT_TRUE(r.Contains({2, 3}));
  EXPECT_TRUE(r.Contains({4, 6}));
  EXPECT_FALSE(r.Contains({5, 6}));
  EXPECT_FALSE(r.Contains({4, 7}));
}

TEST(Rect, IntersectAndUnion) {
  struct Case {
    TRect a, b, intersect, uni;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 5, 5}, {5, 0, 10, 5}, {}, {0, 0, 10, 5}},  // touching edges share no cell
      {{0, 0, 5, 5}, {}, {}, {0, 0, 5, 5}},              // an empty side does not widen a union
      {{1, 1, 9, 9}, {3, 3, 4, 4}, {3, 3, 4, 4}, {1, 1, 9, 9}},
  };
  for (const Case& c : cases) {
    TRect i = c.a, u = c.a;
    i.Intersect(c.b);
    u.Union(c.b);
    EXPECT_EQ(i, c.intersect);
    EXPECT_TRUE(i.IsEmpty() == c.intersect.IsEmpty());
    EXPECT_EQ(u, c.uni);
  }
}

TEST(DrawBuffer, HighlightMarksSwitchAttributes) {
  TDrawBuffer b;
  b.MoveChar(0, ' ', 0x07, 10);
  // The low byte 0x70 colours plain text and the high byte 0x74 the text between tildes. The marks
  // take no cell, so four characters fill cells 1 to 4 and the result is 4.
  int n = b.MoveCStr(1, "~F~ile", 0x7470);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(b[1].ch, 'F');
  EXPECT_EQ(b[1].attr, 0x74);
  EXPECT_EQ(b[2].ch, 'i');
  EXPECT_EQ(b[2].attr, 0x70);
  EXPECT_EQ(b[5].attr, 0x07);  // untouched after the text
}

TEST(DrawBuffer, ZeroKeepsAndWritesStopAtTheEnd) {
  TDrawBuffer b;
  b.MoveChar(0, 'x', 0x1F, 3);
  b.MoveChar(0, 0, 0x2E, 2);  // colour only
  b.MoveChar(1, 'y', 0, 2);   // characters only
  // Cell 0 got only the new colour, cell 1 the new colour and then the new character, and cell 2
  // only the character, so it keeps 0x1F.
  EXPECT_EQ(b[0].ch, 'x');
  EXPECT_EQ(b[0].attr, 0x2E);
  EXPECT_EQ(b[1].ch, 'y');
  EXPECT_EQ(b[1].attr, 0x2E);
  EXPECT_EQ(b[2].attr, 0x1F);
  // Two cells are left before the buffer's end, so only "ab" is written and counted.
  EXPECT_EQ(b.MoveStr(kMaxViewWidth - 2, "abcdef", 0x07), 2);
  EXPECT_EQ(b.MoveStr(0, "abcdef", 0x07, 3), 3);
}

TEST(Keys, AltCodesAndHighlightedLetters) {
  EXPECT_EQ(GetAltCode('x'), kbAltX);
  EXPECT_EQ(GetAltCode('F'), kbAltF);
  EXPECT_EQ(GetAltCode('1'), kbAlt1);
  EXPECT_EQ(GetAltCode('0'), kbAlt0);
  EXPECT_EQ(GetAltCode('#'), 0);
  EXPECT_EQ(GetAltChar(kbAltS), 'S');
  EXPECT_EQ(GetAltChar(kbAlt9), '9');
  EXPECT_EQ(GetAltChar(kbF1), 0);
  EXPECT_EQ(GetAltChar(kbEnter), 0);
  // The marked letter comes back as a capital, and a text without marks gives 0.
  EXPECT_EQ(HotKey("Sa~t~ellites"), 'T');
  EXPECT_EQ(HotKey("Cancel"), 0);
  EXPECT_EQ(CStrLen("E~x~it"), 4);
}

TEST(Keys, TypedCharactersCarryThePcScanCode) {
  struct Case {
    uint8_t ch;
    uint16_t key;
  } cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {' ', kbSpace}, {13, kbEnter}, {9, kbTab},
      {27, kbEsc},   {127, kbBack}, {25, kbCtrlY},  {'1', 0x0231}, {'.', 0x342E},
  };
  // Both cases of a letter share the scan code: 'a' is 0x1E with 0x61, 'A' is 0x1E with 0x41.
  for (const Case& c : cases) EXPECT_EQ(KeyCodeOf(c.ch), c.key) << int(c.ch);
}

TEST(Cp437, BoxDrawingShadesAndArrowsMapToUnicode) {
  struct Case {
    uint8_t ch;
    char32_t u;
  } cases[] = {
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xBC, U'╝'}, {0xDA, U'┌'}, {0xC4, U'─'}, {0xB3, U'│'},
      {0xB0, U'░'}, {0xB1, U'▒'}, {0xDB, U'█'}, {0xFE, U'■'}, {0x18, U'↑'}, {0x10, U'►'},
      {0xF0, U'≡'}, {0x81, U'ü'}, {'A', U'A'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.ch), c.u) << int(c.ch);
    EXPECT_EQ(UnicodeToCp437(c.u), c.ch) << int(c.ch);
  }
  // 0 reports a character that the code page does not have.
  EXPECT_EQ(UnicodeToCp437(U'€'), 0);
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD"), "╔═");
}

TEST(Palette, StandardSetsHaveTheFullLengthAndDiffer) {
  for (int mode : {apColor, apBlackWhite, apMonochrome})
    EXPECT_EQ(StandardAppPalette(mode).size(), size_t(kAppPaletteSize));
  EXPECT_NE(StandardAppPalette(apColor), StandardAppPalette(apMonochrome));
  EXPECT_EQ(static_cast<uint8_t>(StandardAppPalette(apColor)[0]), 0x71);  // desktop pattern
  EXPECT_EQ(cpGrayDialog.size(), 32u);
}

TEST(TerminalColors, PcAttributesBecomeTerminalColours) {
  // 0x1E: yellow on blue; 0xCF: white on bright red (bright background, never blink).
  TTermColor c16 = MapAttribute(0x1E, 256);
  // PC colours keep blue in bit 0 and red in bit 2, terminals the other way round. Yellow, PC 6
  // plus the bright bit, thus becomes 3 + 8, and blue goes from 1 to 4.
  EXPECT_EQ(c16.fg, 3 + 8);
  EXPECT_EQ(c16.bg, 4);
  EXPECT_FALSE(c16.bold);
  TTermColor bright = MapAttribute(0xCF, 16);
  EXPECT_EQ(bright.bg, 1 + 8);
  EXPECT_EQ(bright.fg, 7 + 8);
  // With eight colours the bright background falls back to plain red, and the bright foreground is
  // shown as bold.
  TTermColor c8 = MapAttribute(0xCF, 8);
  EXPECT_EQ(c8.bg, 1);
  EXPECT_TRUE(c8.bold);
  // Without colours, reverse video is what sets dark on light apart from light on dark.
  EXPECT_TRUE(MapAttribute(0x70, 0).reverse);
  EXPECT_FALSE(MapAttribute(0x07, 0).reverse);
}
