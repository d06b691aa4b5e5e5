/*
 * Draws points, lines, circles, text and name images through the pen and checks the resulting
 * pixels. Display items are drawn by passing them a Pen; those in the XOR test must undo
 * themselves when drawn a second time, which is checked by comparing whole screen snapshots.
 */
#include <functional>
#include <memory>

#include "graphics/displayitem.h"
#include "graphics/pen.h"
#include "graphics/satname.h"
#include "tests/graphics/screen.h"

namespace {
// Covers the screen with 16 pixel squares in all 16 colours, so XOR drawing meets varied pixels:
// (40, 20) gets 2 + 1 = 3.
void Background() {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) bgi::PutPixel(x, y, (x / 16 + y / 16) % 16);
}
}  // namespace

TEST_F(GraphicsTest, PointOfSizeBelowTwoIsOnePixelAndAboveIsACross) {
  struct Case {
    int size, pixels;
  };
  // Five pixels are the centre and its four neighbours; size 3 gives no larger cross than size 2.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 5}, Case{3, 5}}) {
    bgi::ClearDevice();
    Pen().Point(false, {100, 100}, 12, c.size);
    EXPECT_EQ(Inked(0, 0, 639, 479), c.pixels) << c.size;
    EXPECT_EQ(At(100, 100), 12);
    if (c.pixels == 5) {
      EXPECT_EQ(At(99, 100), 12);
      EXPECT_EQ(At(101, 100), 12);
      EXPECT_EQ(At(100, 99), 12);
      EXPECT_EQ(At(100, 101), 12);
    }
  }
}

TEST_F(GraphicsTest, XorPointCombinesWithWhatIsThere) {
  bgi::PutPixel(10, 10, 6);
  Pen().Point(true, {10, 10}, 3, 0);
  EXPECT_EQ(At(10, 10), 6 ^ 3);
}

TEST_F(GraphicsTest, EveryXorItemDrawnTwiceLeavesTheScreenAsItWas) {
  std::vector<std::string> names = {"ISS (ZARYA)"};
  // The image item keeps a pointer to this name image, so the images are freed only after the last
  // draw.
  CreateNameImages(names, 7);
  ASSERT_NE(FindNameImage("ISS (ZARYA)"), nullptr);
  std::vector<std::unique_ptr<TDisplayItem>> items;
  auto add = [&](auto item) { items.push_back(std::move(item)); };
  {
    auto p = std::make_unique<TPointItem>();
    p->Position = {200, 200};
    p->Size = 2;
    p->Color = 15;
    add(std::move(p));
  }
  {
    // Each line starts where the previous item ended, so these items must stay in order. The path
    // returns to (10, 10), so its corners are shared by two lines.
    auto m = std::make_unique<TMoveToItem>();
    m->Position = {10, 10};
    add(std::move(m));
    for (TPixel q : {TPixel{100, 30}, TPixel{60, 120}, TPixel{10, 10}}) {
      auto l = std::make_unique<TLineToItem>();
      l->Position = q;
      l->Color = 14;
      add(std::move(l));
    }
  }
  {
    auto l = std::make_unique<TLineItem>();
    l->Position = {300, 300};
    l->Position2 = {500, 100};
    l->Color = 4;
    add(std::move(l));
  }
  {
    auto i = std::make_unique<TImageItem>();
    i->Position = {400, 400};
    i->Label = FindNameImage("ISS (ZARYA)");
    add(std::move(i));
  }
  Background();
  const auto before = Snapshot();
  for (auto& it : items) it->Draw(Pen());
  const auto once = Snapshot();
  // Without this check, items that drew nothing would pass the comparison below.
  EXPECT_NE(once, before);
  for (auto& it : items) it->Draw(Pen());
  EXPECT_EQ(Snapshot(), before);
  FreeNameImages();
}

TEST_F(GraphicsTest, FilledCircleIsSolidInsideItsRing) {
  TCircleItem c;
  c.Position = {100, 100};
  c.Radius = 6;
  c.Color = 9;
  c.Filled = true;
  c.Draw(Pen());
  // Only points within 5 of the centre are tested, which leaves out the ring at radius 6, where
  // rounding decides the pixels.
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -5; dx <= 5; ++dx)
      if (dx * dx + dy * dy <= 25) {
        ASSERT_EQ(At(100 + dx, 100 + dy), 9) << dx << "," << dy;
      }
  EXPECT_EQ(At(100, 93), 0);
  TCircleItem ring = c;
  ring.Position = {200, 100};
  ring.Filled = false;
  ring.Draw(Pen());
  EXPECT_EQ(At(200, 100), 0);
  EXPECT_EQ(At(206, 100), 9);
}

TEST_F(GraphicsTest, PenTextUsesTheFontAndSizeAsked) {
  Pen().Text(false, {10, 10}, "AB", 15, bgi::kDefaultFont, 2);
  // Two characters of the 8 by 8 font at size 2 take 32 by 16 pixels, so from (10, 10) they end at
  // (41, 25).
  EXPECT_GT(Inked(10, 10, 41, 25), 0);
  EXPECT_EQ(Inked(42, 0, 639, 479), 0);
}
