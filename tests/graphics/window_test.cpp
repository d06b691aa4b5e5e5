#include "graphics/graphwindow.h"
#include "graphics/layout.h"
#include "store/params.h"
#include "tests/graphics/screen.h"

TEST(WindowGeometry, PanesFollowTheTable) {
  TGraphWindow w("Title", 10, 20, 200, 150, 1, 7, 0);
  struct Row {
    const TPane* pane;
    int x, y, width, height, style, fill;
  };
  const Row rows[] = {
      {w.Left.get(), 10, 20, 8, 150, TPane::kRaised, 7},
      {w.Right.get(), 10 + 200 - 8 - 1, 20, 8, 150, TPane::kRaised, 7},
      {w.Top.get(), 18, 20, 182, 8, TPane::kRaised, 7},
      {w.Bottom.get(), 18, 20 + 150 - 8, 182, 8, TPane::kRaised, 7},
      {w.TitleBar.get(), 18, 28, 182, 20, TPane::kRaised, 7},
      {w.Client.get(), 19, 50, 182, 150 - 16 - 22, TPane::kSunken, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.pane->X, r.x);
    EXPECT_EQ(r.pane->Y, r.y);
    EXPECT_EQ(r.pane->Width, r.width);
    EXPECT_EQ(r.pane->Height, r.height);
    EXPECT_EQ(r.pane->Style, r.style);
    EXPECT_EQ(r.pane->Fill, r.fill);
    EXPECT_EQ(r.pane->Bevel, 1);
  }
  // A 200-wide window: title bar and client 182 wide, client 9 right and 30 below the corner.
  EXPECT_EQ(w.Client->X - w.X, 9);
  EXPECT_EQ(w.Client->Y - w.Y, 30);
  // The client rectangle is the area inside its bevel.
  EXPECT_EQ(w.Client->Rect, (TScreenRect{20, 51, 19 + 181 - 1, 50 + 111 - 1}));
  EXPECT_EQ(WindowClientRect(10, 20, 200, 150), w.Client->Rect);
}

TEST(WindowGeometry, MovingAndResizingRepositionsEveryPane) {
  TGraphWindow w("T", 0, 0, 100, 100, 0, 7, 0);
  w.MoveTo(50, 60);
  w.SetSize(300, 200);
  TGraphWindow fresh("T", 50, 60, 300, 200, 0, 7, 0);
  for (auto [a, b] : {std::pair{w.Left.get(), fresh.Left.get()}, {w.Right.get(), fresh.Right.get()},
                      {w.Top.get(), fresh.Top.get()}, {w.Bottom.get(), fresh.Bottom.get()},
                      {w.Client.get(), fresh.Client.get()}})
    EXPECT_EQ(a->Rect, b->Rect);
  EXPECT_EQ(w.TitleBar->Rect, fresh.TitleBar->Rect);
}

TEST(TrackLayout, StandardScreen) {
  TTrackLayout l = ComputeTrackLayout(639, 479);
  EXPECT_EQ(l.bottom, (TScreenRect{0, 396, 639, 479}));
  EXPECT_EQ(l.narrow, (TScreenRect{0, 0, 450, 395}));
  EXPECT_EQ(l.wide, (TScreenRect{0, 0, 639, 395}));
  EXPECT_EQ(l.site1, (TScreenRect{451, 0, 639, 197}));
  EXPECT_EQ(l.site2, (TScreenRect{451, 198, 639, 395}));
  // Taller screens use a bigger time box.
  EXPECT_EQ(ComputeTrackLayout(799, 599).bottom.y1, 599 - (8 * 3 + 67));
}

TEST_F(GraphicsTest, RaisedAndSunkenBevelsSwapTheirLightAndDarkEdges) {
  TPane raised(10, 10, 30, 20, 2, TPane::kRaised, 3);
  TPane sunken(100, 10, 30, 20, 2, TPane::kSunken, 3);
  raised.Draw();
  sunken.Draw();
  // Bevels of 2: the outer ring and the next one in.
  EXPECT_EQ(At(10, 15), 15);  // left edge of the raised pane, light
  EXPECT_EQ(At(11, 15), 15);
  EXPECT_EQ(At(20, 10), 15);  // top edge
  EXPECT_EQ(At(39, 15), 8);   // right edge, dark
  EXPECT_EQ(At(20, 29), 8);   // bottom edge
  EXPECT_EQ(At(100, 15), 8);
  EXPECT_EQ(At(129, 15), 15);
  // The fill covers the pane's rectangle; the pane's viewport is its own.
  EXPECT_EQ(At(25, 20), 3);
  bgi::TViewPort vp = bgi::GetViewSettings();
  EXPECT_EQ(vp.x1, 102);
  EXPECT_EQ(vp.y2, 27);
  EXPECT_TRUE(vp.clip);
}

TEST_F(GraphicsTest, WindowDrawsStripedTitleBarWithTextOnAPatch) {
  TGraphWindow w("Mercator Projection", 0, 0, 400, 200, 1, 7, 0);
  w.DrawWindow();
  w.DrawClient();
  const TPane& bar = *w.TitleBar;
  // Right of the text patch the bar is striped: even rows the bar colour, odd rows black.
  int x = bar.Rect.x2 - 10;
  for (int row = 0; row <= bar.Rect.y2 - bar.Rect.y1; ++row)
    EXPECT_EQ(At(x, bar.Rect.y1 + row), row % 2 == 0 ? 7 : 0) << row;
  // The patch behind the title is solid, and the title's text is drawn on it.
  int textWidth = 19 * 8;
  EXPECT_EQ(At(bar.Rect.x1 + 3, bar.Rect.y1 + 5), 7);
  EXPECT_EQ(At(bar.Rect.x1 + 3 + textWidth + 2, bar.Rect.y1 + 4 + 8 + 2), 7);
  int dark = 0;
  for (int yy = 5; yy < 13; ++yy)
    for (int xx = 4; xx < 4 + textWidth; ++xx) dark += At(bar.Rect.x1 + xx, bar.Rect.y1 + yy) == 0;
  EXPECT_GT(dark, 100);
  // The client is filled with its colour, and then selected for drawing.
  EXPECT_EQ(At(w.Client->X + 20, w.Client->Y + 20), 1);
  w.SelectClient();
  bgi::PutPixel(0, 0, 14);
  EXPECT_EQ(At(w.Client->X + 1, w.Client->Y + 1), 14);
}

TEST_F(GraphicsTest, TextPaneDrawsItsTextInsideItself) {
  TTextPane p(50, 50, 100, 12, 1, TPane::kSunken, 14, "F1 HELP", 1, 1, 0, 1);
  p.Draw();
  int text = 0;
  for (int y = 52; y < 60; ++y)
    for (int x = 52; x < 52 + 7 * 8; ++x) text += At(x, y) == 0;
  EXPECT_GT(text, 30);
  EXPECT_EQ(At(140, 55), 14);
}

TEST(WindowGeometry, FrameColoursComeFromTheParameterRecord) {
  TParams params;
  NewParams(params);
  params.Colors[kFrameColor] = 0x0306;  // only the low byte is a colour
  params.Colors[kFrameTitleColor] = 14;
  TGraphWindow w("T", 0, 0, 100, 100, 3, params);
  EXPECT_EQ(w.FrameColor, 6);
  EXPECT_EQ(w.TitleBarColor, 6);
  EXPECT_EQ(w.TitleTextColor, 14);
  EXPECT_EQ(w.Left->Fill, 6);
  EXPECT_EQ(w.Client->Fill, 3);
}
