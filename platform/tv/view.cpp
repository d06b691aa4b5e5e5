/*
 * Places, draws and drives a rectangle inside a tree of groups linked by owner pointers. The Write
 * calls all end in WriteCells, which builds a TChain up to the root, asks RowMask row by row which
 * cells are uncovered and copies those to the screen. Changes of place, visibility or z-order make
 * the owner redraw the affected area. Colours, coordinates and focus are resolved by climbing the
 * same owner chain. The enabled commands, the top view and the shadow settings are static and so
 * shared by all views.
 */
#include "platform/tv/view.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/tv/group.h"
#include "platform/tv/screen.h"

namespace tv {

TCommandSet TView::InitialCommands() {
  TCommandSet s = TCommandSet::All();
  // Window commands stay off until a window that can act on them is selected.
  s -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  return s;
}

TCommandSet TView::curCommandSet = TView::InitialCommands();
bool TView::commandSetChanged = false;
TView* TView::theTopView = nullptr;
TPoint TView::shadowSize{2, 1};
uint8_t TView::shadowAttr = 0x08;

namespace {

// Counts nested DrawView calls, so that a Draw which calls DrawView on other views leads to one
// flush request, at the end of the outermost call.
int drawDepth = 0;

// The chain from a view up to its root, with each member's absolute origin.
struct TChain {
  // A view nested deeper than this counts as not exposed and is not drawn.
  static constexpr int kMax = 32;
  std::array<const TView*, kMax> views{};
  std::array<TPoint, kMax> abs{};
  int n = 0;
  bool exposed = false;

  // Stores the view first and the root last. An invisible member, or a chain longer than kMax,
  // ends the walk before abs is filled in, so callers must test exposed before they use abs.
  explicit TChain(const TView* v) {
    exposed = true;
    for (const TView* p = v; p; p = p->owner) {
      if (n == kMax || !(p->state & sfVisible)) { exposed = false; return; }
      views[static_cast<size_t>(n++)] = p;
      if (!p->owner && !(p->state & sfExposed)) exposed = false;
    }
    TPoint o{0, 0};
    // Runs from the root down, so that each origin is added to its owner's absolute one: a root at
    // 0,0, a window at 10,5 and a child at 1,1 give 0,0, then 10,5, then 11,6.
    for (int i = n - 1; i >= 0; --i) {
      o += views[static_cast<size_t>(i)]->origin;
      abs[static_cast<size_t>(i)] = o;
    }
  }
};

// Marks which screen cells of row gy in [gx0, gx1) a view may write:
// 0 covered, 1 visible, 2 under a shadow. Returns false when none is left.
bool RowMask(const TChain& c, int gy, int& gx0, int& gx1, uint8_t* mask) {
  // The caller's gx0 and gx1 are narrowed to the screen, and mask[0] stands for the narrowed gx0.
  gx0 = std::max(gx0, 0);
  gx1 = std::min(gx1, TScreen::Cols());
  if (gy < 0 || gy >= TScreen::Rows() || gx0 >= gx1) return false;
  std::fill(mask, mask + (gx1 - gx0), uint8_t{1});
  // Checks siblings at each level of the chain, because a view is also covered by whatever lies in
  // front of its owner.
  for (int i = 0; i + 1 < c.n; ++i) {
    const TView* v = c.views[static_cast<size_t>(i)];
    const auto* o = static_cast<const TGroup*>(c.views[static_cast<size_t>(i + 1)]);
    TPoint oa = c.abs[static_cast<size_t>(i + 1)];
    // Clip to the owner.
    if (gy < oa.y || gy >= oa.y + o->size.y) return false;
    int base = gx0;
    int lo = std::max(gx0, oa.x), hi = std::min(gx1, oa.x + o->size.x);
    if (lo >= hi) return false;
    for (int x = base; x < lo; ++x) mask[x - base] = 0;
    for (int x = hi; x < gx1; ++x) mask[x - base] = 0;
    const auto& subs = o->Subviews();
    // Subviews are listed from back to front, so just those after v can cover it or shade it.
    auto it = std::find(subs.begin(), subs.end(), v);
    if (it == subs.end()) return false;
    for (++it; it != subs.end(); ++it) {
      const TView* s = *it;
      if (!(s->state & sfVisible)) continue;
      TPoint sa = oa + s->origin;
      if (gy >= sa.y && gy < sa.y + s->size.y) {
        int a = std::max(gx0, sa.x), b = std::min(gx1, sa.x + s->size.x);
        for (int x = a; x < b; ++x) mask[x - base] = 0;
      }
      if (s->state & sfShadow) {
        TPoint sh = TView::shadowSize;
        // This span is empty and stays so when the row meets no part of the shadow.
        int a = gx1, b = gx0;
        // A subview at 10,5 of 20 by 4 cells with a shadow of 2,1 shades columns 30 and 31 in rows
        // 6 to 8, and columns 12 to 31 in row 9.
        if (gy >= sa.y + sh.y && gy < sa.y + s->size.y) {  // right side
          a = sa.x + s->size.x;
          b = a + sh.x;
        } else if (gy >= sa.y + s->size.y && gy < sa.y + s->size.y + sh.y) {  // bottom
          a = sa.x + sh.x;
          b = sa.x + s->size.x + sh.x;
        }
        a = std::max(a, gx0);
        b = std::min(b, gx1);
        for (int x = a; x < b; ++x)
          if (mask[x - base] == 1) mask[x - base] = 2;
      }
    }
  }
  // True tells that the clipped span is not empty; its cells may still all be covered, so callers
  // test each mask value.
  return true;
}

}  // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  if (owner) owner->Remove(this);
  // Keeps TopView from handing out a destroyed view.
  if (theTopView == this) theTopView = nullptr;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

// Repaints just the view itself; Locate has the owner redraw the area that was left.
void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// Gives the bounds that fit an owner whose size has changed by delta. The owner must already have
// its new size, since the old one is computed as s - d.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [&](int& v, int s, int d) {
    if (growMode & gfGrowRel) {
      // Scales the edge by new size over old, adding half the divisor to round: edge 10 in an
      // owner grown from 80 to 100 becomes (1000 + 40) / 80 = 13. An old size of 0 leaves the edge
      // alone.
      if (s != d) v = (v * s + ((s - d) >> 1)) / (s - d);
    } else {
      v += d;
    }
  };
  if (owner) {
    int sx = owner->size.x, sy = owner->size.y;
    if (growMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
  }
  TPoint mn, mx;
  SizeLimits(mn, mx);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, mn.x, mx.x);
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, mn.y, mx.y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner) max = owner->size;
  else max = {INT_MAX, INT_MAX};
}

void TView::Locate(TRect bounds) {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  // Clamping moves the bottom-right corner, so the requested top-left corner holds.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, mn.x, mx.x);
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, mn.y, mx.y);
  TRect old = GetBounds();
  if (bounds == old) return;
  ChangeBounds(bounds);
  if (owner && (state & sfVisible)) {
    // One rectangle takes in the old place, the new place and the shadow: a move from 0,0-10,5 to
    // 5,2-15,7 with a shadow of 2,1 redraws 0,0-17,8.
    TRect r = old;
    r.Union(GetBounds());
    if (state & sfShadow) r.b += shadowSize;
    owner->RedrawArea(r);
  }
}

void TView::MoveTo(int x, int y) { Locate(TRect(TPoint{x, y}, TPoint{x, y} + size)); }

void TView::GrowTo(int x, int y) { Locate(TRect(origin, origin + TPoint{x, y})); }

TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p += v->origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p -= v->origin;
  return p;
}

bool TView::MouseInView(TPoint screenPoint) const { return GetExtent().Contains(MakeLocal(screenPoint)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) && MouseInView(event.mouse.where);
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
  if (!Exposed()) return;
  ++drawDepth;
  Draw();
  --drawDepth;
  if (drawDepth == 0) TScreen::FlushSoon();
}

bool TView::Exposed() const {
  if (!TScreen::IsOpen()) return false;
  TChain c(this);
  return c.exposed;
}

// Source row r starts at r * stride, so a stride of 0 repeats the first row h times, which is how
// WriteLine works.
void TView::WriteCells(int x, int y, int w, int h, const TScreenCell* cells, int stride) {
  if (w <= 0 || h <= 0 || !TScreen::IsOpen()) return;
  TChain c(this);
  if (!c.exposed) return;
  TPoint a = c.abs[0];
  static std::array<uint8_t, kMaxViewWidth> mask;
  int maxW = std::min(TScreen::Cols(), kMaxViewWidth);
  for (int r = 0; r < h; ++r) {
    int ly = y + r;
    if (ly < 0 || ly >= size.y) continue;
    int lx0 = std::max(x, 0), lx1 = std::min(x + w, size.x);
    // Stopping at maxW columns from the view's left edge keeps the span within the mask array.
    int gx0 = a.x + lx0, gx1 = std::min(a.x + lx1, a.x + maxW);
    int gy = a.y + ly;
    if (!RowMask(c, gy, gx0, gx1, mask.data())) continue;
    const TScreenCell* src = cells + static_cast<ptrdiff_t>(r) * stride;
    TScreenCell* dst = TScreen::Row(gy);
    for (int gx = gx0; gx < gx1; ++gx) {
      uint8_t m = mask[static_cast<size_t>(gx - gx0)];
      if (m == 0) continue;
      // The index counts from x, not from the clipped start, so clipping on the left skips source
      // cells: with the view at column 10 and x = 2, screen column 15 takes src[3].
      TScreenCell cell = src[gx - a.x - x];
      // A shadow replaces the colours and keeps the character.
      if (m == 2) cell.attr = shadowAttr;
      dst[gx] = cell;
    }
  }
  TScreen::Touch();
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b) { WriteCells(x, y, w, h, b.Data(), w); }

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) { WriteCells(x, y, w, h, cells, w); }

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) { WriteCells(x, y, w, h, b.Data(), 0); }

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), std::min(count, kMaxViewWidth));
  WriteCells(x, y, std::min(count, kMaxViewWidth), 1, b.Data(), 0);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  if (str.empty()) return;
  TDrawBuffer b;
  int n = b.MoveStr(0, str, MapColor(color), kMaxViewWidth);
  WriteCells(x, y, n, 1, b.Data(), 0);
}

void TView::SetCursor(int x, int y) { cursor = {x, y}; }

// An empty palette makes MapColor pass the index on to the owner unchanged.
const TPalette& TView::GetPalette() const {
  static const TPalette empty;
  return empty;
}

// Each non-empty palette on the way up replaces the index, and the last value is the attribute: if
// entry 2 here holds 9 and entry 9 of the owner holds 0x1F, colour 2 ends as 0x1F. Index 0, an
// index beyond a palette and an entry of 0 all give kErrorAttr.
uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return kErrorAttr;
  for (const TView* p = this; p; p = p->owner) {
    const TPalette& pal = p->GetPalette();
    if (pal.Size() != 0) {
      if (color > pal.Size()) return kErrorAttr;
      color = pal[color];
      if (color == 0) return kErrorAttr;
    }
  }
  return color;
}

TAttrPair TView::GetColor(uint16_t color) const {
  uint16_t lo = MapColor(static_cast<uint8_t>(color & 0xFF));
  // A high byte of 0 means no second colour and stays 0 instead of becoming kErrorAttr. For
  // 0x0201, index 1 is mapped into the low byte and index 2 into the high one.
  uint16_t hi = (color >> 8) != 0 ? MapColor(static_cast<uint8_t>(color >> 8)) : 0;
  return static_cast<TAttrPair>(lo | (hi << 8));
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if (!(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
      // The click that selects a view is used up by that, unless ofFirstClick lets it through; a
      // refused focus change uses it up too.
      if (!Focus() || !(options & ofFirstClick)) ClearEvent(event);
    }
  }
}

// Leaves this view in infoPtr, which is how Message can tell its caller who handled the event.
void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (owner) owner->GetEvent(event);
  else event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (owner) owner->PutEvent(event);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  // Events of other kinds that are read here are dropped.
  do {
    GetEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  if (!owner) return;
  SetState(sfDragging, true);
  auto place = [&](TPoint a, TPoint s) {
    // The inner max keeps the clamp range valid when maxSize is below minSize.
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    if (mode & dmLimitLoX) a.x = std::max(a.x, limits.a.x);
    if (mode & dmLimitLoY) a.y = std::max(a.y, limits.a.y);
    // The high limits come after the low ones, so a view larger than the limits is aligned to
    // their right or bottom edge.
    if (mode & dmLimitHiX) a.x = std::min(a.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) a.y = std::min(a.y, limits.b.y - s.y);
    // Keep at least part of the view reachable.
    a.x = std::clamp(a.x, limits.a.x - s.x + 1, limits.b.x - 1);
    // A view 5 rows high within rows 0 to 23 may start anywhere from -4 to 22, leaving one row
    // inside.
    a.y = std::clamp(a.y, limits.a.y - s.y + 1, limits.b.y - 1);
    Locate(TRect(a, a + s));
  };
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The offset from mouse to origin stays fixed during the drag: grabbed at 13 with its origin
      // at 10, the view goes to 17 when the mouse reaches 20.
      TPoint grab = origin - owner->MakeLocal(event.mouse.where);
      while (MouseEvent(event, evMouseMove)) place(owner->MakeLocal(event.mouse.where) + grab, size);
    } else {
      TPoint grab = size - owner->MakeLocal(event.mouse.where);
      while (MouseEvent(event, evMouseMove)) place(origin, owner->MakeLocal(event.mouse.where) + grab);
    }
  }
  SetState(sfDragging, false);
}

void TView::SetState(uint16_t aState, bool enable) {
  uint16_t before = state;
  if (enable) state |= aState;
  else state &= static_cast<uint16_t>(~aState);
  // Without a real change or an owner there is nothing to redraw or announce.
  if (state == before) return;
  if (!owner) return;
  if (aState & sfVisible) {
    TRect r = GetBounds();
    if (state & sfShadow) r.b += shadowSize;
    owner->RedrawArea(r);
    if (options & ofSelectable) owner->ResetCurrent();
  }
  if (aState & sfShadow) {
    TRect r = GetBounds();
    // Added whatever the flag is now, because a shadow just switched off has to be erased.
    r.b += shadowSize;
    owner->RedrawArea(r);
  }
  if (aState & sfFocused) Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect) MakeFirst();
  if (owner) owner->SetCurrent(this, TGroup::normalSelect);
}

// Settles the owner's focus first by recursion, then asks the owner's current view to give way. A
// refusal at any level gives false and leaves this view unselected. A view already selected or
// modal gives true without asking.
bool TView::Focus() {
  bool result = true;
  if (!(state & (sfSelected | sfModal))) {
    if (owner) {
      result = owner->Focus();
      if (result) {
        TView* cur = owner->current;
        if (!cur || !(cur->options & ofValidate) || cur->Valid(cmReleasedFocus)) Select();
        else result = false;
      }
    }
  }
  return result;
}

void TView::MakeFirst() {
  if (!owner) return;
  auto& subs = owner->subviews_;
  auto it = std::find(subs.begin(), subs.end(), this);
  // The last subview is the frontmost, so a view already there needs no move or redraw.
  if (it == subs.end() || it + 1 == subs.end()) return;
  subs.erase(it);
  subs.push_back(this);
  if (state & sfVisible) {
    TRect r = GetBounds();
    if (state & sfShadow) r.b += shadowSize;
    owner->RedrawArea(r);
  }
}

void TView::PutInFrontOf(TView* target) {
  if (!owner || target == this || (target && target->owner != owner)) return;
  auto& subs = owner->subviews_;
  subs.erase(std::find(subs.begin(), subs.end(), this));
  // The target is looked up after the erase, which may have shifted it. With A, B, C, D from back
  // to front, putting A in front of C gives B, C, A, D.
  auto at = target ? std::find(subs.begin(), subs.end(), target) + 1 : subs.begin();
  subs.insert(at, this);
  if (state & sfVisible) owner->RedrawArea(TRect(TPoint{0, 0}, owner->size));
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::GetHelpCtx() {
  if (state & sfDragging) return hcDragging;
  return helpCtx;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // The request is passed on to the modal view; when that is this view, nothing happens here, so
  // ending a modal state takes an override.
  if (top && top != this) top->EndModal(command);
}

// An explicitly set theTopView wins; otherwise this is the nearest view with sfModal from here
// upwards, or nullptr if there is none.
TView* TView::TopView() {
  if (theTopView) return theTopView;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

bool TView::CommandEnabled(uint16_t command) { return curCommandSet.Has(command); }

void TView::EnableCommand(uint16_t command) {
  // The flag is raised on a real change and is not lowered here.
  if (!curCommandSet.Has(command)) commandSetChanged = true;
  curCommandSet.EnableCmd(command);
}

void TView::DisableCommand(uint16_t command) {
  if (curCommandSet.Has(command)) commandSetChanged = true;
  curCommandSet.DisableCmd(command);
}

// Works on a copy, so that SetCommands compares the whole result and raises commandSetChanged just
// when it differs.
void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet s = curCommandSet;
  s += commands;
  SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet s = curCommandSet;
  s -= commands;
  SetCommands(s);
}

void TView::SetCommands(const TCommandSet& commands) {
  if (!(commands == curCommandSet)) commandSetChanged = true;
  curCommandSet = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e = TEvent::Command(what, command, infoPtr);
  receiver->HandleEvent(e);
  return e.what == evNothing ? e.message.infoPtr : nullptr;
}

bool CellVisible(const TView* view, TPoint local) {
  if (!TScreen::IsOpen() || !view->GetExtent().Contains(local)) return false;
  TChain c(view);
  if (!c.exposed) return false;
  TPoint g = c.abs[0] + local;
  int gx0 = g.x, gx1 = g.x + 1;
  uint8_t m = 0;
  // Masks a one-cell row; a cell under a shadow (2) counts as visible.
  return RowMask(c, g.y, gx0, gx1, &m) && gx0 < gx1 && m != 0;
}

}  // namespace tv
