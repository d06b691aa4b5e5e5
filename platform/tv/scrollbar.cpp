/*
 * Draws a scroll bar and turns mouse presses and keys into a new value. Every input path ends in
 * SetValue and so in SetParams, which clamps, redraws and broadcasts in one place. GetPos maps the
 * value to a cell for both drawing and hit testing, and the drag code does the reverse.
 */
#include "platform/tv/scrollbar.h"

#include <algorithm>

#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {

namespace {
// page, arrows, indicator
const TPalette kScrollBarPalette("\x04\x05\x05");
// Arrow before, arrow after, page area, indicator.
constexpr char kVChars[] = {'\x1E', '\x1F', '\xB1', '\xFE'};
constexpr char kHChars[] = {'\x11', '\x10', '\xB1', '\xFE'};
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (Vertical()) growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  else growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

const TPalette& TScrollBar::GetPalette() const { return kScrollBarPalette; }

// At least 3 cells are assumed, so the two arrows and one cell between them always have a
// position.
int TScrollBar::GetSize() const { return std::max(Vertical() ? size.y : size.x, 3); }

// Gives the indicator's cell, from 1 to GetSize() - 2, rounded to the nearest. With 13 cells and a
// range of 0 to 100, value 25 gives (25 * 10 + 50) / 100 + 1 = 4. The product is 64 bits wide
// because value times span can exceed an int.
int TScrollBar::GetPos() const {
  int r = maxVal - minVal;
  if (r <= 0) return 1;
  long long span = GetSize() - 3;
  return static_cast<int>(((long long)(value - minVal) * span + r / 2) / r) + 1;
}

void TScrollBar::Draw() {
  const char* chars = Vertical() ? kVChars : kHChars;
  uint8_t cPage = static_cast<uint8_t>(GetColor(1));
  uint8_t cArrow = static_cast<uint8_t>(GetColor(2));
  uint8_t cInd = static_cast<uint8_t>(GetColor(3));
  int s = GetSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, chars[0], cArrow, 1);
  if (maxVal == minVal) {
    b.MoveChar(1, ' ', cPage, s - 1);
  } else {
    b.MoveChar(1, chars[2], cPage, s - 1);
    b.MoveChar(GetPos(), chars[3], cInd, 1);
  }
  b.MoveChar(s, chars[1], cArrow, 1);
  if (Vertical()) {
    // The bar was built as a row, so a vertical one is written cell by cell down the column.
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer one;
      one[0] = b[y];
      WriteBuf(0, y, 1, 1, one);
    }
  } else {
    WriteLine(0, 0, size.x, 1, b);
  }
}

// All fields are stored before the redraw and the broadcast, so a receiver that reads the bar sees
// the new state. A change of range alone redraws but broadcasts nothing.
void TScrollBar::SetParams(int v, int mn, int mx, int pg, int ar) {
  if (mx < mn) mx = mn;
  v = std::clamp(v, mn, mx);
  int oldValue = value;
  bool redraw = v != value || mn != minVal || mx != maxVal;
  value = v;
  minVal = mn;
  maxVal = mx;
  pgStep = pg;
  arStep = ar;
  if (redraw) DrawView();
  if (oldValue != value) ScrollDraw();
}

void TScrollBar::ScrollDraw() {
  if (owner != nullptr) Message(owner, evBroadcast, cmScrollBarChanged, this);
}

// Bit 1 of the part selects page or arrow step and bit 0 the direction: sbPageDown is 7, so it
// gives +pgStep.
int TScrollBar::ScrollStep(int part) {
  int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

int TScrollBar::PartAt(TPoint p) const {
  TRect extent = GetExtent();
  extent.Grow(1, 1);  // a press just beside the bar still counts, as when dragging
  if (!extent.Contains(p)) return -1;
  int mark = Vertical() ? p.y : p.x;
  int pos = GetPos();
  int s = GetSize() - 1;
  int part;
  if (mark == pos && maxVal != minVal) part = sbIndicator;
  else if (mark < 1) part = sbLeftArrow;
  else if (mark < pos) part = sbPageLeft;
  else if (mark < s) part = sbPageRight;
  else part = sbRightArrow;
  // The vertical parts follow the horizontal ones at a distance of 4, which leaves the two bits
  // ScrollStep tests unchanged.
  if (Vertical() && part != sbIndicator) part += 4;
  return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    if (owner != nullptr) Message(owner, evBroadcast, cmScrollBarClicked, this);
    TPoint p = MakeLocal(event.mouse.where);
    int part = PartAt(p);
    if (part == sbIndicator) {
      // Drag the indicator; the value follows its position.
      do {
        p = MakeLocal(event.mouse.where);
        int mark = std::clamp(Vertical() ? p.y : p.x, 1, GetSize() - 2);
        int span = GetSize() - 3;
        // The reverse of GetPos, also rounded: with 13 cells and a range of 0 to 100, cell 4 gives
        // (3 * 100 + 5) / 10 = 30.
        int v = span > 0 ? minVal + static_cast<int>(((long long)(mark - 1) * (maxVal - minVal) + span / 2) / span)
                         : minVal;
        SetValue(v);
      } while (MouseEvent(event, evMouseMove));
    } else if (part >= 0) {
      do {
        // The part is tested again on each repeat, so paging pauses once the indicator reaches the
        // pointer.
        if (PartAt(MakeLocal(event.mouse.where)) == part) SetValue(value + ScrollStep(part));
      } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    int v = value;
    uint16_t key = event.keyDown.keyCode;
    if (Vertical()) {
      switch (key) {
        case kbUp: v -= arStep; break;
        case kbDown: v += arStep; break;
        case kbPgUp: v -= pgStep; break;
        case kbPgDn: v += pgStep; break;
        case kbCtrlPgUp: v = minVal; break;
        case kbCtrlPgDn: v = maxVal; break;
        // Returning here leaves the key uncleared, so other views can still use it.
        default: return;
      }
    } else {
      switch (key) {
        case kbLeft: v -= arStep; break;
        case kbRight: v += arStep; break;
        case kbCtrlLeft: v -= pgStep; break;
        case kbCtrlRight: v += pgStep; break;
        case kbHome: v = minVal; break;
        case kbEnd: v = maxVal; break;
        default: return;
      }
    }
    SetValue(v);
    ClearEvent(event);
  }
}

}  // namespace tv
