/*
 * Checks the drawing calls by the pixels they leave: clipping and shifting by the viewport, the
 * pen's position, copy and XOR writing, clearing, fills and arcs. Two tests run tables of named
 * lambdas, each under the same starting conditions. Colours, styles, viewport and write mode
 * persist from call to call, so those loops set them again before drawing.
 */
#include <functional>
#include <string>

#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;

TEST_F(ScreenTest, ModeIs640By480With16Colours) {
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetMaxColor(), 15);
  TRgb grey = PaletteColor(LightGray), dark = PaletteColor(DarkGray), brown = PaletteColor(Brown);
  EXPECT_EQ(grey.r, 170);
  EXPECT_EQ(dark.g, 85);
  EXPECT_EQ(brown.g, 85);  // brown, not dark yellow
  EXPECT_EQ(PaletteColor(White).b, 255);
}

TEST_F(ScreenTest, InitGraphRefusesOtherDriversAndModes) {
  // Closed first, so that GraphOpen below tells only of the refused call.
  CloseGraph();
  int driver = 3, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGraphInvalidDriver);
  EXPECT_FALSE(GraphOpen());
  driver = VGA;
  mode = 1;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGraphInvalidMode);
  EXPECT_EQ(GraphResult(), kGraphOk);  // reading the result clears it
}

TEST_F(ScreenTest, ClippedViewportKeepsEveryPrimitiveInside) {
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  // The shapes reach past the viewport's edges; the fill instead starts inside, with no red border
  // to stop it.
  const Case cases[] = {
      {"line", [] { Line(-50, -30, 300, 200); }},
      {"thick line", [] { SetLineStyle(kSolidLn, 0, kThickWidth); Line(-5, 10, 300, 10); }},
      {"rectangle", [] { Rectangle(-10, 10, 150, 40); }},
      {"bar", [] { Bar(-20, -20, 500, 400); }},
      {"circle", [] { Circle(0, 0, 60); }},
      {"arc", [] { Arc(100, 60, 0, 270, 90); }},
      {"pixel", [] { PutPixel(-1, 0, White); PutPixel(101, 61, White); PutPixel(0, 0, White); }},
      {"bitmap text", [] { SetTextStyle(kDefaultFont, kHorizDir, 3); OutTextXY(-10, 50, "CLIPPED TEXT"); }},
      {"stroked text", [] { SetTextStyle(kSmallFont, kHorizDir, 8); OutTextXY(60, 40, "WWWW"); }},
      {"flood fill", [] { FloodFill(5, 5, Red); }},
  };
  for (const Case& c : cases) {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    ClearDevice();
    SetColor(White);
    SetFillStyle(kSolidFill, White);
    // The thick-line case leaves its width behind, so each case starts again from the normal one.
    SetLineStyle(kSolidLn, 0, kNormWidth);
    SetViewPort(200, 150, 300, 210, true);
    c.draw();
    EXPECT_EQ(CountNot(Black, 200, 150, 300, 210, false), 0) << c.name;
    // Without this a primitive that drew nothing would pass the clipping check.
    EXPECT_GT(CountNot(Black, 200, 150, 300, 210, true), 0) << c.name;
  }
}

TEST_F(ScreenTest, UnclippedViewportShiftsButDoesNotClip) {
  SetViewPort(200, 150, 300, 210, false);
  SetColor(Yellow);
  Line(0, 0, 200, 0);
  // At takes screen coordinates whatever the viewport, so the line's start (0, 0) is found at
  // (200, 150).
  EXPECT_EQ(At(200, 150), Yellow);
  EXPECT_EQ(At(400, 150), Yellow);  // past the viewport's right edge
  EXPECT_EQ(At(199, 150), Black);
  EXPECT_EQ(GetPixel(200, 0), Yellow);  // read back relative to the viewport
}

TEST_F(ScreenTest, LinesIncludeBothEndsAndLineToMovesThePen) {
  SetColor(LightRed);
  MoveTo(10, 10);
  LineTo(20, 15);
  EXPECT_EQ(At(10, 10), LightRed);
  EXPECT_EQ(At(20, 15), LightRed);
  EXPECT_EQ(GetX(), 20);
  EXPECT_EQ(GetY(), 15);
  Line(30, 30, 30, 30);
  EXPECT_EQ(At(30, 30), LightRed);
  // The first line is longer across than down and has one pixel in each of columns 10 to 20, which
  // makes 11; the line of a single point adds 1.
  EXPECT_EQ(CountNot(Black, 0, 0, 639, 479, true), 11 + 1);
}

TEST_F(ScreenTest, DrawingInXorTwiceRestoresTheScreen) {
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"line", [] { Line(5, 5, 400, 300); }},
      {"polyline with shared corners", [] { MoveTo(50, 50); LineTo(150, 60); LineTo(100, 160); LineTo(50, 50); }},
      {"thick line", [] { SetLineStyle(kSolidLn, 0, kThickWidth); Line(10, 400, 600, 30); }},
      {"rectangle", [] { Rectangle(20, 20, 220, 120); }},
      {"circle", [] { Circle(320, 240, 100); }},
      {"arc", [] { Arc(320, 240, 30, 300, 50); }},
      {"bitmap text", [] { SetTextStyle(kDefaultFont, kHorizDir, 2); OutTextXY(30, 300, "XOR text"); }},
      {"stroked text", [] { SetTextStyle(kSmallFont, kHorizDir, 4); OutTextXY(30, 350, "ISS (ZARYA)"); }},
  };
  Pattern();
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SetLineStyle(kSolidLn, 0, kNormWidth);
    SetWriteMode(XORPut);
    SetColor(LightCyan);
    c.draw();
    // A case that drew nothing would also leave the screen restored, so the first pass must show a
    // change.
    EXPECT_NE(Snapshot(), before) << c.name << " drew nothing";
    SetLineStyle(kSolidLn, 0, kNormWidth);
    // Shared corners may be flipped several times in one pass. The second pass repeats the same
    // flips, so each pixel is flipped an even number of times in all.
    c.draw();
    EXPECT_EQ(Snapshot(), before) << c.name;
  }
}

TEST_F(ScreenTest, CopyModeSetsTheColourWhateverWasThere) {
  Pattern();
  SetColor(Magenta);
  Line(0, 100, 639, 100);
  // The line crosses whatever Pattern left, so a mode that mixed old and new colours would show
  // here.
  for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, 100), Magenta);
}

TEST_F(ScreenTest, ClearViewPortUsesTheBackgroundAndOnlyTheViewport) {
  Pattern();
  const auto before = Snapshot();
  SetBkColor(Blue);
  SetViewPort(10, 20, 110, 70, true);
  ClearViewPort();
  EXPECT_EQ(CountNot(Blue, 10, 20, 110, 70, true), 0);
  auto after = Snapshot();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Both edges belong to the viewport: columns 10 to 110 and rows 20 to 70 are cleared, and
      // the rest must be untouched.
      if (x < 10 || x > 110 || y < 20 || y > 70) {
        ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]);
      }
    }
}

TEST_F(ScreenTest, FloodFillStopsAtTheBorderColour) {
  SetColor(Red);
  Circle(100, 100, 30);
  PutPixel(100, 100, Green);  // interior colours other than the border are filled over
  SetFillStyle(kSolidFill, Yellow);
  FloodFill(100, 100, Red);
  EXPECT_EQ(At(100, 100), Yellow);
  // Five pixels inside the top of the circle, which lies at 100 - 30 = 70.
  EXPECT_EQ(At(100, 75), Yellow);
  EXPECT_EQ(At(100, 70), Red);   // the circle itself
  EXPECT_EQ(At(100, 68), Black);  // outside
  EXPECT_EQ(At(131, 100), Black);
  // Seeding on the border fills nothing.
  SetFillStyle(kSolidFill, White);
  // 100 + 30 puts this seed on the circle's rightmost point.
  FloodFill(130, 100, Red);
  // The square is one pixel larger than the circle on each side, so a fill that leaked out would
  // be counted.
  EXPECT_EQ(CountNot(Black, 69, 69, 131, 131, false), 0);
  EXPECT_EQ(At(130, 100), Red);
}

TEST_F(ScreenTest, BarFillsInclusiveCornersInTheFillColour) {
  SetFillStyle(kSolidFill, Cyan);
  Bar(30, 20, 10, 5);  // corners in any order
  // The two counts belong together: the first finds gaps in the bar, the second finds paint beyond
  // its corners.
  EXPECT_EQ(CountNot(Cyan, 10, 5, 30, 20, true), 0);
  EXPECT_EQ(CountNot(Black, 10, 5, 30, 20, false), 0);
}

TEST_F(ScreenTest, ArcCoversOnlyItsAngles) {
  SetColor(White);
  Arc(200, 200, 0, 90, 40);  // from three o'clock up to twelve
  // Angles run anticlockwise while y grows downward, so 0 degrees is at x = 240 and 90 degrees at
  // y = 160. The points at 180 and 270 degrees must stay black.
  EXPECT_EQ(At(240, 200), White);
  EXPECT_EQ(At(200, 160), White);
  EXPECT_EQ(At(160, 200), Black);
  EXPECT_EQ(At(200, 240), Black);
}
