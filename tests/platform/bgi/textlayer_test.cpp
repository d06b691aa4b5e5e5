// The screen's texts known beside its pixels, and their place in the cells
// of the half-block terminal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bgi/halfblocks.h"
#include "platform/bgi/textcells.h"
#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;

namespace {

// Checks that texts drawn on the screen are remembered beside the pixels for as long as the pixels
// show them, and that the half-block terminal can write them as real characters. The screen tests
// draw through small helpers and compare ScreenTexts with what should remain. The later ones
// follow a text further: PlaceTexts turns pixel boxes into cells, and TBlockPainter writes those
// cells among the blocks, sending again only what has changed since its last call.
std::vector<std::string> Shown() {
  std::vector<std::string> texts;
  for (const TScreenText& t : ScreenTexts()) texts.push_back(t.text);
  return texts;
}

// Covers the whole screen, so the texts that follow stand on a known background.
void Sea() {
  SetFillStyle(kSolidFill, Blue);
  Bar(0, 0, 639, 479);
}

// Puts the write mode back to CopyPut, so that an XOR text does not make later drawing XOR too.
// The colour and text style stay as set here.
void Write(int x, int y, const char* text, int color, int mode = CopyPut, int font = kDefaultFont) {
  SetWriteMode(mode);
  SetColor(color);
  SetTextStyle(font, kHorizDir, font == kSmallFont ? 4 : 1);
  OutTextXY(x, y, text);
  SetWriteMode(CopyPut);
}

}  // namespace

TEST_F(ScreenTest, TextsAreKnownWhileTheirPixelsShowThem) {
  struct Case {
    const char* name;
    // Kept as a function because it has to run after the screen is cleared and filled, not while
    // the table is built.
    std::function<void()> draw;
    std::vector<std::string> shown;
  } const cases[] = {
      {"written", [] { Write(100, 100, "ISS (ZARYA)", Yellow); }, {"ISS (ZARYA)"}},
      {"in the stroked font", [] { Write(100, 100, "London", White, CopyPut, kSmallFont); }, {"London"}},
      {"filled over", [] {
         Write(100, 100, "12 05 00", White);
         SetFillStyle(kSolidFill, Blue);
         // The eight characters are 8 pixels wide each, so the text spans 100 to 163 across and
         // 100 to 107 down, all inside this bar.
         Bar(90, 95, 200, 115);
       }, {}},
      {"cleared with its viewport", [] {
         SetViewPort(50, 50, 300, 300, true);
         // Coordinates count from the viewport's corner: this lands at 60, 60 on the screen,
         // inside the part that ClearViewPort wipes.
         Write(10, 10, "DATE", Red);
         ClearViewPort();
         SetViewPort(0, 0, 639, 479, true);
       }, {}},
      {"written over by another text", [] {
         Write(100, 100, "12", White);
         Write(100, 100, "13", White);
       }, {"13"}},
      {"XOR written twice", [] {
         Write(100, 100, "HST", LightRed, XORPut);
         Write(100, 100, "HST", LightRed, XORPut);
       }, {}},
      {"crossed by a line", [] {
         Write(100, 100, "Washington DC", White);
         SetColor(Red);
         // The line crosses one of the eight pixel rows, which is too little to make the text
         // unknown.
         Line(90, 104, 300, 104);
       }, {"Washington DC"}},
      {"drawn over by the picture", [] {
         Write(100, 100, "NOAA 19", White);
         // Pixel by pixel the whole box is replaced, with no bar or clearing to tell that the text
         // is gone.
         for (int y = 95; y < 110; ++y)
           for (int x = 95; x < 170; ++x) PutPixel(x, y, (x + y) % 3 ? Green : Blue);
       }, {}},
      {"beside another", [] {
         Write(100, 100, "DATE", Red);
         Write(200, 100, "INTERVAL", Red);
       }, {"DATE", "INTERVAL"}},
      {"blank", [] { Write(100, 100, "   ", White); }, {}},
      {"clipped away", [] {
         SetViewPort(0, 0, 50, 50, true);
         Write(100, 100, "GOES 19", White);
         SetViewPort(0, 0, 639, 479, true);
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDevice();
    Sea();
    c.draw();
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(ScreenTest, AScreenTextTellsItsBoxColourAndBackground) {
  Sea();
  Write(100, 200, "AO-07", Yellow);
  const std::vector<TScreenText> texts = ScreenTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].color, Yellow);
  EXPECT_EQ(texts[0].background, Blue);
  EXPECT_GE(texts[0].x1, 100);
  // Five characters of 8 pixels end at 139. Bounds are checked and not exact values, as the box
  // may fit the drawn pixels more closely than the character cells.
  EXPECT_LE(texts[0].x2, 100 + 5 * 8 - 1);
  EXPECT_GE(texts[0].y1, 200);
  EXPECT_LE(texts[0].y2, 207);
}

// The map's satellite names are put as image blocks taken once.
TEST_F(ScreenTest, ATextGoesWithTheImageThatHoldsItAndAnXorPutTakesItAway) {
  Sea();
  SetViewPort(0, 0, 639, 40, false);
  Write(10, 10, "SO-50", LightCyan, CopyPut, kSmallFont);
  SetTextStyle(kSmallFont, kHorizDir, 4);
  const int w = TextWidth("SO-50"), h = TextHeight("SO-50");
  // Both corners belong to the image, so it is one pixel wider and higher than the text's measured
  // size.
  std::vector<std::uint8_t> image(ImageSize(10, 10, 10 + w, 10 + h));
  ASSERT_TRUE(GetImage(10, 10, 10 + w, 10 + h, image));
  ClearViewPort();
  SetViewPort(0, 0, 639, 479, true);
  EXPECT_EQ(Shown(), std::vector<std::string>{});

  // The text comes back with the image, moved to where the image now stands.
  PutImage(300, 250, image, XORPut);
  const std::vector<TScreenText> put = ScreenTexts();
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].text, "SO-50");
  EXPECT_GE(put[0].x1, 300);
  EXPECT_GE(put[0].y1, 250);
  EXPECT_LE(put[0].y2, 250 + h);
  // A second XOR of the same image restores the pixels beneath, and so the text has to go.
  PutImage(300, 250, image, XORPut);
  EXPECT_EQ(Shown(), std::vector<std::string>{});

  // An image without text brings none, and covers what was under it.
  Write(300, 250, "TERRA", White);
  std::vector<std::uint8_t> plain(ImageSize(0, 400, 100, 450));
  ASSERT_TRUE(GetImage(0, 400, 100, 450, plain));
  // The copied piece of plain blue covers 290 to 390 by 240 to 290, and with it the whole of the
  // text at 300, 250.
  PutImage(290, 240, plain, NormalPut);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST(TextCells, TextsArePlacedWhereTheyStandAndCrowdedOnesMoveUpInOrder) {
  using detail::PlaceTexts;
  // 25 rows give 50 block pixels in height, and 50 * 640 / 480 = 66.67 is cut to 66 columns.
  const detail::TBlockFit fit = detail::FitBlocks(80, 25);  // 66 x 25 cells
  // Box ends are inclusive: a width of 24 from x = 300 ends at 323, and y1 + 7 makes eight pixel
  // rows.
  auto text = [](int x1, int y1, const char* s, int width) {
    return TScreenText{x1, y1, x1 + width - 1, y1 + 7, s, White, Black};
  };
  struct Placed {
    std::string text;
    int col, row;
  };
  // Rows scale by 25 / 480. The texts at y = 424 and y = 433 have their middles near 427 and 436,
  // which both fall on row 22. The lower one keeps it and the other moves up to 21, so their order
  // stays. AB and CD would fill columns 10 to 11 and 12 to 13 with no blank between, so CD moves
  // up a row.
  struct Case {
    const char* name;
    std::vector<TScreenText> texts;
    std::vector<Placed> placed;  // bottom first
  } const cases[] = {
      {"at the left edge it starts where it starts", {text(12, 10, "Mercator Projection", 152)},
       {{"Mercator Projection", 1, 0}}},
      {"at the right edge it ends where it ends", {text(540, 440, "F1 : HELP", 72)}, {{"F1 : HELP", 54, 23}}},
      {"in the middle it is centred", {text(300, 200, "ISS", 24)}, {{"ISS", 31, 10}}},
      {"lines of one window closer than a row keep their order",
       {text(540, 424, "OrbWatch 3.0", 96), text(500, 433, "Satellite Tracker", 136),
        text(540, 444, "F1 : HELP", 72), text(400, 463, "Model: SGP4/SDP4  Old set: 18d", 232)},
       {{"Model: SGP4/SDP4  Old set: 18d", 36, 24}, {"F1 : HELP", 54, 23}, {"Satellite Tracker", 49, 22},
        {"OrbWatch 3.0", 54, 21}}},
      {"neighbours on a row keep a blank between them", {text(100, 100, "AB", 16), text(118, 100, "CD", 16)},
       {{"AB", 10, 5}, {"CD", 12, 4}}},
      {"longer than the picture is cut", {text(0, 0, std::string(70, 'x').c_str(), 560)},
       {{std::string(66, 'x'), 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<detail::TCellText> placed = PlaceTexts(c.texts, fit);
    // Stops at a wrong count, since the loop indexes both lists.
    ASSERT_EQ(placed.size(), c.placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].text, c.placed[i].text);
      EXPECT_EQ(placed[i].col, c.placed[i].col) << placed[i].text;
      EXPECT_EQ(placed[i].row, c.placed[i].row) << placed[i].text;
    }
  }
  // No room left (the top row, then two below): the picture keeps showing
  // the rest as pixels.
  std::vector<TScreenText> crowd;
  for (int i = 0; i < 10; ++i) crowd.push_back(text(300, 0, "NOAA 15", 56));
  EXPECT_EQ(PlaceTexts(crowd, fit).size(), 3u);
}

TEST_F(ScreenTest, TextCellsAreWrittenAsCharactersOverTheBlocksAndOnlyWhenTheyChange) {
  Sea();
  const detail::TBlockFit fit = detail::FitBlocks(80, 25);
  std::vector<std::uint8_t> blocks;
  // Scaled once: the picture is the same in the three calls of Paint, so any difference in output
  // comes from the texts.
  detail::ScaleToBlocks(ScreenPixels(), fit, blocks);
  detail::TBlockPainter painter;
  std::string out;
  // Column and row count from 0 here and from 1 in the escape sequences, so 3, 2 becomes row 3,
  // column 4.
  const std::vector<detail::TCellText> texts = {{3, 2, "TIME \xF8", Yellow, Blue}};
  painter.Paint(blocks, fit, out, texts);
  // Row 3 from column 4 (from 1): bright yellow on blue, the degree sign in
  // UTF-8, then blocks again.
  const std::string block = "\xE2\x96\x80";
  // The three blocks before the text carry no colour code, because the blue set for the rows above
  // still holds.
  EXPECT_NE(out.find("\033[3;1H" + block + block + block + "\033[93;44mTIME \xC2\xB0\033[34;44m" + block),
            std::string::npos)
      << out;
  out.clear();
  painter.Paint(blocks, fit, out, texts);
  EXPECT_EQ(out, "");
  // The text gone, its cells are blocks again.
  painter.Paint(blocks, fit, out);
  // The text took six cells, so six blocks replace it from the same place, and the rest of the
  // picture is not sent again.
  EXPECT_EQ(out, "\033[3;4H\033[34;44m" + block + block + block + block + block + block + "\033[0m");
}
