/*
 * Draws and steers a list whose items run down each column and then on into the next. Keys, mouse
 * and the vertical scroll bar all change the focus through FocusItemNum, which clamps to the range
 * and calls FocusItem to scroll and redraw. The vertical bar's value mirrors focused, while the
 * horizontal bar's value is the number of characters cut from the left of each text. The list box
 * feeds this from a collection, so its range has to be set from that collection before an item is
 * focused.
 */
#include "platform/tv/listviewer.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/collection.h"
#include "platform/tv/group.h"
#include "platform/tv/keys.h"
#include "platform/tv/scrollbar.h"

namespace tv {

namespace {
// active, inactive, focused, selected, divider
const TPalette kListViewerPalette("\x1A\x1A\x1B\x1C\x1D");
constexpr char kDivider = '\xB3';
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* h, TScrollBar* v)
    : TView(bounds), hScrollBar(h), vScrollBar(v), numCols(std::max(aNumCols, 1)) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  if (vScrollBar != nullptr) {
    // With one column of 10 rows a page is 9 items, so one stays in view; with two columns it is
    // 20, and an arrow step is a whole column of 10.
    int pgStep = numCols == 1 ? size.y - 1 : size.y * numCols;
    vScrollBar->SetStep(std::max(pgStep, 1), numCols == 1 ? 1 : size.y);
  }
  if (hScrollBar != nullptr) hScrollBar->SetStep(size.x / numCols, 1);
}

const TPalette& TListViewer::GetPalette() const { return kListViewerPalette; }

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  if (hScrollBar != nullptr) hScrollBar->SetStep(size.x / numCols, hScrollBar->arStep);
  if (vScrollBar != nullptr) vScrollBar->SetStep(std::max(size.y - 1, 1), vScrollBar->arStep);
}

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::Draw() {
  bool active = (state & sfSelected) && (state & sfActive);
  uint8_t normal = static_cast<uint8_t>(GetColor(active ? 1 : 2));
  uint8_t focusedColor = static_cast<uint8_t>(GetColor(3));
  uint8_t selectedColor = static_cast<uint8_t>(GetColor(4));
  uint8_t dividerColor = static_cast<uint8_t>(GetColor(5));
  // The extra cell puts the last column's divider past the right edge, where WriteLine cuts it
  // off: width 30 in two columns gives 16, with dividers at 15 and 31.
  int colWidth = size.x / numCols + 1;
  int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
  bool cursorSet = false;
  for (int i = 0; i < size.y; ++i) {
    TDrawBuffer b;
    for (int j = 0; j < numCols; ++j) {
      int item = j * size.y + i + topItem;
      int curCol = j * colWidth;
      uint8_t color = normal;
      if (active && item == focused && range > 0) {
        color = focusedColor;
        SetCursor(curCol + 1, i);
        // The focused colour needs an active list; otherwise the default IsSelected still marks
        // the focused item, in the selected colour.
        cursorSet = true;
      } else if (item < range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item < range) {
        // Asks for indent characters more than fit, since that many are dropped from the front; a
        // text no longer than indent leaves its cell blank.
        std::string text = GetText(item, colWidth + indent);
        if (static_cast<int>(text.size()) > indent)
          b.MoveStr(curCol + 1, std::string_view(text).substr(static_cast<size_t>(indent)), color,
                    std::max(colWidth - 2, 0));
      } else if (i == 0 && j == 0 && range == 0) {
        b.MoveStr(curCol + 1, "<empty>", normal);
      }
      b.MoveChar(curCol + colWidth - 1, kDivider, dividerColor, 1);
    }
    WriteLine(0, i, size.x, 1, b);
  }
  if (!cursorSet) SetCursor(-1, -1);
}

void TListViewer::FocusItem(int item) {
  // Stored before the scroll bar is set, so a cmScrollBarChanged caused by SetValue finds both
  // equal and does not come back here.
  focused = item;
  if (vScrollBar != nullptr && vScrollBar->value != item) vScrollBar->SetValue(item);
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % size.y;
  } else if (item >= topItem + size.y * numCols) {
    // Scrolls just far enough. One column of 10 rows: item 12 gives top 3, the last row. Two
    // columns: item 25 gives 25 - 5 - 10 = 10, so the top stays on a column boundary.
    topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // An empty list must leave here, as clamp needs its upper bound not below 0.
  if (range <= 0) {
    focused = topItem = 0;
    DrawView();
    return;
  }
  FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int) { Message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int aRange) {
  range = std::max(aRange, 0);
  // Shrinking to 4 items with item 9 focused moves the focus to 3, and topItem follows so that it
  // never lies below the focus.
  if (focused >= range) focused = std::max(range - 1, 0);
  if (topItem > focused) topItem = focused;
  if (vScrollBar != nullptr) vScrollBar->SetParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
  else DrawView();
  DrawView();
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) {
    if (hScrollBar != nullptr) (state & sfActive && state & sfVisible) ? hScrollBar->Show() : hScrollBar->Hide();
    if (vScrollBar != nullptr) (state & sfActive && state & sfVisible) ? vScrollBar->Show() : vScrollBar->Hide();
    DrawView();
  }
}

int TListViewer::ItemAt(TPoint p) const {
  int colWidth = size.x / numCols + 1;
  int col = std::clamp(p.x / colWidth, 0, numCols - 1);
  int row = p.y;
  // Points above or below the view give the item just outside it, so dragging past an edge scrolls
  // the list; callers must clamp the result.
  if (row < 0) return topItem - 1;
  if (row >= size.y) return topItem + size.y * numCols;
  return topItem + col * size.y + row;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    if (!(state & sfSelected)) Focus();
    // Read before the loop, because MouseEvent overwrites event while the button is held.
    bool dbl = (event.mouse.eventFlags & meDoubleClick) != 0;
    int old = focused;
    do {
      int item = ItemAt(MakeLocal(event.mouse.where));
      if (item != focused && range > 0) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (dbl && range > 0 && ItemAt(MakeLocal(event.mouse.where)) == focused) SelectItem(focused);
    (void)old;
    ClearEvent(event);
    return;
  }
  if (event.what == evKeyDown) {
    // The range test keeps Space from selecting in an empty list.
    if (event.keyDown.charScan.charCode == ' ' && focused < range) {
      SelectItem(focused);
      ClearEvent(event);
      return;
    }
    int item;
    switch (event.keyDown.keyCode) {
      case kbUp: item = focused - 1; break;
      case kbDown: item = focused + 1; break;
      case kbRight:
      case kbLeft:
        // One column: the arrows move the text sideways, where it can.
        if (numCols == 1) {
          // Returning without ClearEvent leaves the key for other views.
          if (hScrollBar == nullptr) return;
          hScrollBar->SetValue(hScrollBar->value + (event.keyDown.keyCode == kbRight ? 1 : -1));
          ClearEvent(event);
          return;
        }
        item = focused + (event.keyDown.keyCode == kbRight ? size.y : -size.y);
        break;
      case kbPgDn: item = focused + size.y * numCols; break;
      case kbPgUp: item = focused - size.y * numCols; break;
      // Home and End go to the first and last visible places, not the ends of the list; with top 5
      // and 10 rows in one column, End asks for 14.
      case kbHome: item = topItem; break;
      case kbEnd: item = topItem + size.y * numCols - 1; break;
      case kbCtrlPgDn: item = range - 1; break;
      case kbCtrlPgUp: item = 0; break;
      default: return;
    }
    FocusItemNum(item);
    ClearEvent(event);
    return;
  }
  if (event.what == evBroadcast) {
    if (!(options & ofSelectable)) return;
    if (event.message.command == cmScrollBarClicked &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
      Focus();
    } else if (event.message.command == cmScrollBarChanged) {
      if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar) {
        // Only a value that differs from the focus is acted on, which ends the exchange with
        // FocusItem.
        if (vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
      } else if (hScrollBar != nullptr && event.message.infoPtr == hScrollBar) {
        DrawView();
      }
    }
  }
}

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* v) : TListViewer(bounds, aNumCols, nullptr, v) {
  SetRange(0);
}

std::string TListBox::GetText(int item, int maxLen) {
  if (items == nullptr || item < 0 || item >= items->Count()) return {};
  // The cast relies on the collection holding std::string items; any other type is undefined
  // behaviour.
  const auto* s = static_cast<const std::string*>(items->At(item));
  if (s == nullptr) return {};
  return s->substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

void TListBox::NewList(TCollection* list) {
  // The previous collection is not deleted, as the list box doesn't own it.
  items = list;
  focused = topItem = 0;
  SetRange(list != nullptr ? list->Count() : 0);
  if (range > 0) FocusItem(0);
  DrawView();
}

void TListBox::GetData(void* rec) {
  TListBoxRec r{items, static_cast<uint16_t>(focused)};
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  NewList(r.items);
  // Has to follow NewList, which resets the focus to 0 and sets the range that clamps the
  // selection.
  FocusItemNum(r.selection);
  DrawView();
}

}  // namespace tv
