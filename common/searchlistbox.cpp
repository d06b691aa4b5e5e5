/*
 * Adds prefix search to a list box, with the length of the matched prefix kept in searchLen and
 * shown by the cursor. A key goes to the base list first; if that moves the focus the search
 * starts over, and a character still unhandled goes to TypeAhead, whose result sets focus and
 * prefix. Broadcasts that carry a pointer let other views set the range or the focus.
 */
#include "common/searchlistbox.h"

#include "common/commands.h"
#include "common/typeahead.h"

TSearchListBox::TSearchListBox(const tv::TRect& bounds, int aNumCols, tv::TScrollBar* aScrollBar,
                               std::uint16_t aCommand)
    : TListBox(bounds, aNumCols, aScrollBar), command(aCommand) {
  eventMask |= tv::evBroadcast;
  SetCursor(1, 0);
  ShowCursor();
}

void TSearchListBox::NewList(tv::TCollection* list) {
  TListBox::NewList(list);
  searchLen = 0;
}

// Puts the cursor back where it stood, so that redrawing the base list cannot undo PlaceCursor.
void TSearchListBox::Draw() {
  tv::TPoint keep = cursor;
  TListBox::Draw();
  SetCursor(keep.x, keep.y);
}

// The cursor stands after the matched characters of the focused entry.
void TSearchListBox::PlaceCursor() {
  if (size.y <= 0 || focused < topItem) return;
  // Entries run down a column, then on to the next. With size 20 by 17 and 2 columns, colWidth is
  // 11, and offset 20 gives column 1, row 3, x = 12 + searchLen.
  int colWidth = size.x / numCols + 1;
  int offset = focused - topItem;
  SetCursor((offset / size.y) * colWidth + 1 + searchLen, offset % size.y);
}

void TSearchListBox::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evMouseDown && (event.mouse.eventFlags & tv::meDoubleClick)) {
    tv::TEvent post = tv::TEvent::Command(tv::evCommand, command, this);
    PutEvent(post);
    ClearEvent(event);
    return;
  }

  // A blank that continues the matched prefix is typed, not the list's
  // select key: many names hold blanks ("ISS 2").
  if (event.what == tv::evKeyDown && event.keyDown.charScan.charCode == ' ' && searchLen > 0) {
    TTypeAhead r = TypeAhead([this](int i) { return GetText(i, 255); }, range, focused, searchLen, ' ');
    // If the blank does not lengthen the prefix, the event stays uncleared and reaches the base
    // list below as its usual key.
    if (r.searchLen > searchLen) {
      if (r.focused != focused) FocusItemNum(r.focused);
      searchLen = r.searchLen;
      PlaceCursor();
      ClearEvent(event);
      return;
    }
  }

  const int before = focused;
  TListBox::HandleEvent(event);
  if (focused != before) {
    searchLen = 0;
    PlaceCursor();
  }

  if (event.what == tv::evKeyDown && event.keyDown.charScan.charCode != 0) {
    TTypeAhead r = TypeAhead([this](int i) { return GetText(i, 255); }, range, focused, searchLen,
                             event.keyDown.charScan.charCode);
    if (r.focused != focused) FocusItemNum(r.focused);
    searchLen = r.searchLen;
    PlaceCursor();
    if (r.consumed) ClearEvent(event);
  } else if (event.what == tv::evBroadcast && event.message.infoPtr != nullptr) {
    if (event.message.command == cmListCount) {
      int count = *static_cast<int*>(event.message.infoPtr);
      // An equal count leaves the event uncleared, so it can travel on to other views.
      if (count != range) {
        SetRange(count);
        ClearEvent(event);
        DrawView();
      }
    } else if (event.message.command == cmListFocus) {
      int index = *static_cast<int*>(event.message.infoPtr);
      if (index != focused) {
        FocusItemNum(index);
        searchLen = 0;
        PlaceCursor();
        ClearEvent(event);
        DrawView();
      }
    }
  }
}
