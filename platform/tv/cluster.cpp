/*
 * Provides the shared behaviour of radio buttons and check boxes: layout, drawing, mouse, arrows
 * and hot keys. Items fill columns from top to bottom, size.y to a column, and ColumnWidth,
 * ItemPos and FindSel all rely on that order so that drawing and mouse hits agree. HandleEvent
 * changes sel and then calls MovedTo and Press, through which the descendants update value. A
 * radio button's value follows the movement, while a check box changes just on Press.
 */
#include "platform/tv/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {

namespace {
// normal, selected, normal shortcut, selected shortcut, disabled
const TPalette kClusterPalette("\x10\x11\x12\x12\x1F");
constexpr int kIconWidth = 5;
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> s) : TView(bounds), strings(std::move(s)) {
  // Pre- and post-processing let the cluster see keys while another view is focused, which the hot
  // keys in HandleEvent depend on.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
}

const TPalette& TCluster::GetPalette() const { return kClusterPalette; }

void TCluster::GetData(void* rec) { std::memcpy(rec, &value, sizeof value); }

void TCluster::SetData(const void* rec) {
  std::memcpy(&value, rec, sizeof value);
  DrawView();
}

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  // The focus goes to the chosen button. An out-of-range value is clamped for sel but kept in
  // value, and an empty cluster gives 0.
  sel = std::clamp<int>(value, 0, std::max(Count() - 1, 0));
  DrawView();
}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item >= Count()) return false;
  // The mask has 32 bits, so later items count as enabled; testing this first also avoids an
  // undefined shift by 32 or more.
  return item >= 32 || (enableMask & (1u << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
  enableMask = enable ? (enableMask | mask) : (enableMask & ~mask);
  bool any = false;
  for (int i = 0; i < Count(); ++i) any = any || ButtonState(i);
  // With no enabled item the cluster cannot be selected, and HandleEvent then ignores its keys and
  // mouse presses.
  if (any) options |= ofSelectable;
  else options &= ~ofSelectable;
  DrawView();
}

int TCluster::ColumnWidth(int column) const {
  int rows = std::max(size.y, 1);
  int width = 0;
  for (int i = column * rows; i < std::min(Count(), (column + 1) * rows); ++i)
    width = std::max(width, CStrLen(strings[static_cast<size_t>(i)]));
  // The widest title plus the icon and one blank cell: a widest title of 7 gives 7 + 5 + 1 = 13.
  return width + kIconWidth + 1;
}

// With 3 rows, item 4 is in column 4 / 3 = 1 and row 4 % 3 = 1, and its x is the width of column
// 0.
TPoint TCluster::ItemPos(int item) const {
  int rows = std::max(size.y, 1);
  int column = item / rows;
  int x = 0;
  for (int c = 0; c < column; ++c) x += ColumnWidth(c);
  return TPoint{x, item % rows};
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p)) return -1;
  int rows = std::max(size.y, 1);
  int x = 0;
  for (int column = 0; column * rows < Count(); ++column) {
    int w = ColumnWidth(column);
    if (p.x < x + w) {
      int item = column * rows + p.y;
      // The last column may be partly filled: with 5 items in 3 rows, its third row would be item
      // 5, which gives -1.
      return item < Count() ? item : -1;
    }
    x += w;
  }
  return -1;
}

void TCluster::DrawBox(const char* icon, char marker) {
  // The low byte colours the text and the high byte the hot key, so 0x0301 takes palette entry 1
  // for text and 3 for the shortcut.
  TAttrPair cNorm = GetColor(0x0301);
  TAttrPair cSel = GetColor(0x0402);
  TAttrPair cDis = GetColor(0x0505);
  // The whole view is blanked first, since the items need not cover every cell.
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(cNorm), size.x);
    WriteLine(0, y, size.x, 1, b);
  }
  for (int i = 0; i < Count(); ++i) {
    TPoint at = ItemPos(i);
    // Items are ordered by column, so the ones after this lie at least as far right and can be
    // skipped too.
    if (at.x >= size.x) break;
    TAttrPair color = !ButtonState(i) ? cDis : (i == sel && (state & sfFocused)) ? cSel : cNorm;
    TDrawBuffer b;
    int w = std::min(ColumnWidth(i / std::max(size.y, 1)), size.x - at.x);
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), w);
    b.MoveStr(0, icon, static_cast<uint8_t>(color));
    if (Mark(i)) b.PutChar(2, marker);
    b.MoveCStr(kIconWidth, strings[static_cast<size_t>(i)], color);
    WriteLine(at.x, at.y, w, 1, b);
  }
  if (sel >= 0 && sel < Count()) {
    TPoint at = ItemPos(sel);
    SetCursor(at.x + 2, at.y);
  }
}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfFocused)) DrawView();
}

void TCluster::MoveSel(int to) {
  // The arrow searches may end at -1 or Count(); such a target, or a disabled item, leaves the
  // selection where it was.
  if (to < 0 || to >= Count() || !ButtonState(to)) return;
  sel = to;
  MovedTo(sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(options & ofSelectable)) return;
  if (event.what == evMouseDown) {
    int item = FindSel(MakeLocal(event.mouse.where));
    if (item < 0 || !ButtonState(item)) {
      ClearEvent(event);
      return;
    }
    if (!(state & sfFocused)) Focus();
    // Dragging moves just the highlight. Press waits for the release, so a check box is toggled
    // once and not for each item passed over.
    do {
      item = FindSel(MakeLocal(event.mouse.where));
      if (item >= 0 && ButtonState(item) && item != sel) {
        sel = item;
        DrawView();
      }
    } while (MouseEvent(event, evMouseMove));
    // Released over an item: that item is pressed.
    item = FindSel(MakeLocal(event.mouse.where));
    if (item >= 0 && ButtonState(item)) {
      sel = item;
      MovedTo(sel);
      Press(sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  uint16_t key = event.keyDown.keyCode;
  int rows = std::max(size.y, 1);
  if (state & sfFocused) {
    int to = -1;
    switch (key) {
      case kbUp:
        // Up and Down step over disabled items, while Left and Right move exactly one column and
        // stay put if that item is disabled. With 3 rows, Left from item 4 goes to 1 and Right to
        // 7.
        for (to = sel - 1; to >= 0 && !ButtonState(to); --to) {}
        break;
      case kbDown:
        for (to = sel + 1; to < Count() && !ButtonState(to); ++to) {}
        break;
      case kbLeft:
        to = sel - rows;
        break;
      case kbRight:
        to = sel + rows;
        break;
      default:
        break;
    }
    if (key == kbUp || key == kbDown || key == kbLeft || key == kbRight) {
      MoveSel(to);
      ClearEvent(event);
      return;
    }
    if (event.keyDown.charScan.charCode == ' ' && ButtonState(sel)) {
      Press(sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  unsigned char ch = event.keyDown.charScan.charCode;
  for (int i = 0; i < Count(); ++i) {
    char hot = HotKey(strings[static_cast<size_t>(i)]);
    if (hot == 0 || !ButtonState(i)) continue;
    bool byAlt = key == GetAltCode(hot);
    // A plain letter counts when the cluster is focused or in the owner's post-process phase, so a
    // focused input line gets its typing first.
    bool byLetter = ch != 0 && std::toupper(ch) == static_cast<unsigned char>(hot) &&
                    ((state & sfFocused) || (owner != nullptr && owner->phase == TGroup::phPostProcess));
    if (byAlt || byLetter) {
      // If the focus cannot be moved here, nothing is pressed and the event is left uncleared.
      if (!(state & sfFocused) && !Focus()) return;
      sel = i;
      MovedTo(sel);
      Press(sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", '\x07'); }

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

}  // namespace tv
