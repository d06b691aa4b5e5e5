#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TRoot;
using tvtest::TvTest;

namespace {

class TColored : public TView {
public:
  TColored(const TRect& r, std::string pal) : TView(r), palette(pal) {}
  const TPalette& GetPalette() const override { return palette; }
  TPalette palette;
};

}  // namespace

using ViewTest = TvTest;

TEST_F(ViewTest, FrontViewsHideWhatIsBehindThem) {
  TRoot root;
  auto* back = new TProbe(TRect(0, 0, 10, 3), 'a');
  auto* front = new TProbe(TRect(5, 1, 15, 2), 'b');
  root.Insert(back);
  root.Insert(front);
  back->DrawView();  // redrawing the back view must not paint over the front one
  EXPECT_EQ(screen->Text(0, 1, 16), "aaaaabbbbbbbbbb ");
  EXPECT_EQ(screen->Text(0, 0, 11), "aaaaaaaaaa ");
  root.Delete(front);  // uncovers the back view
  EXPECT_EQ(screen->Text(0, 1, 10), "aaaaaaaaaa");
}

TEST_F(ViewTest, SubviewsAreClippedToTheirOwner) {
  TRoot root;
  auto* g = new TGroup(TRect(10, 5, 20, 8));
  root.Insert(g);
  g->Insert(new TProbe(TRect(-2, -1, 30, 10), 'x'));
  EXPECT_EQ(screen->CharAt(9, 5), ' ');
  EXPECT_EQ(screen->CharAt(10, 5), 'x');
  EXPECT_EQ(screen->CharAt(19, 7), 'x');
  EXPECT_EQ(screen->CharAt(20, 7), ' ');
  EXPECT_EQ(screen->CharAt(15, 8), ' ');
  EXPECT_EQ(screen->CharAt(15, 4), ' ');
}

TEST_F(ViewTest, ShadowsDarkenTheCellsRightOfAndBelowAView) {
  TRoot root;
  auto* under = new TColored(TRect(0, 0, 30, 10), "\x1E");
  root.Insert(under);
  auto* box = new TView(TRect(5, 2, 15, 6));
  box->state |= sfShadow;
  root.Insert(box);
  // Right edge: two columns from the second row to one below the bottom.
  EXPECT_EQ(screen->AttrAt(15, 2), 0x1E);
  EXPECT_EQ(screen->AttrAt(15, 3), TView::shadowAttr);
  EXPECT_EQ(screen->AttrAt(16, 5), TView::shadowAttr);
  EXPECT_EQ(screen->AttrAt(17, 3), 0x1E);
  // Bottom: shifted two columns right.
  EXPECT_EQ(screen->AttrAt(6, 6), 0x1E);
  EXPECT_EQ(screen->AttrAt(7, 6), TView::shadowAttr);
  EXPECT_EQ(screen->AttrAt(16, 6), TView::shadowAttr);
  EXPECT_EQ(screen->AttrAt(7, 7), 0x1E);
  // The shadow keeps the characters.
  EXPECT_EQ(screen->CharAt(16, 4), ' ');
  box->Hide();
  EXPECT_EQ(screen->AttrAt(16, 5), 0x1E);
}

TEST_F(ViewTest, ColoursMapThroughEveryOwnerPalette) {
  TRoot root;
  auto* outer = new TGroup(TRect(0, 0, 40, 10));
  root.Insert(outer);
  auto* mid = new TWindow(TRect(0, 0, 30, 8), "w", wnNoNumber);  // blue window: 1..8 -> 8..15
  outer->Insert(mid);
  auto* v = new TColored(TRect(1, 1, 5, 2), "\x06\x09");
  mid->Insert(v);
  // The root has no palette, so the result is the application index.
  EXPECT_EQ(v->MapColor(1), 13);
  EXPECT_EQ(v->MapColor(2), kErrorAttr);  // 9 is outside the window's 8 entries
  EXPECT_EQ(v->MapColor(3), kErrorAttr);  // outside the view's own palette
  EXPECT_EQ(v->MapColor(0), kErrorAttr);
  EXPECT_EQ(v->GetColor(0x0201), (kErrorAttr << 8) | 13);
}

TEST_F(ViewTest, ApplicationPaletteGivesTheAttributes) {
  MakeApp();
  auto* d = new TDialog(TRect(0, 0, 30, 8), "d");
  auto* v = new TColored(TRect(1, 1, 5, 2), "\x0A\x13");  // button normal, input normal
  d->Insert(v);
  TProgram::deskTop->Insert(d);
  EXPECT_EQ(v->MapColor(1), 0x20);
  EXPECT_EQ(v->MapColor(2), 0x1F);
  TProgram::appPalette = apMonochrome;
  EXPECT_EQ(v->MapColor(1), 0x07);
  TProgram::appPalette = apColor;
}

TEST_F(ViewTest, LocateRespectsSizeLimitsAndRedraws) {
  TRoot root;
  auto* w = new TWindow(TRect(0, 0, 30, 10), "T", 1);
  root.Insert(w);
  w->Locate(TRect(40, 5, 42, 6));  // too small: the window's minimum applies
  EXPECT_EQ(w->size, TWindow::minWinSize);
  EXPECT_EQ(w->origin, (TPoint{40, 5}));
  EXPECT_EQ(screen->CharAt(40, 5), 0xC9);  // drawn at the new place, active
  EXPECT_EQ(screen->Text(54, 10, 2), "\xC4\xD9");  // resize corner of an active window
}

TEST_F(ViewTest, GrowModesFollowTheOwner) {
  TRoot root;
  auto* g = new TGroup(TRect(0, 0, 40, 20));
  root.Insert(g);
  auto* fill = new TView(TRect(0, 0, 40, 20));
  fill->growMode = gfGrowHiX | gfGrowHiY;
  auto* bottom = new TView(TRect(0, 19, 40, 20));
  bottom->growMode = gfGrowLoY | gfGrowHiY | gfGrowHiX;
  auto* fixed = new TView(TRect(5, 5, 10, 6));
  g->Insert(fill);
  g->Insert(bottom);
  g->Insert(fixed);
  g->ChangeBounds(TRect(0, 0, 60, 25));
  EXPECT_EQ(fill->GetBounds(), TRect(0, 0, 60, 25));
  EXPECT_EQ(bottom->GetBounds(), TRect(0, 24, 60, 25));
  EXPECT_EQ(fixed->GetBounds(), TRect(5, 5, 10, 6));
}
