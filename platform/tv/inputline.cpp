/*
 * Edits one line of text in a view that may be narrower than the text. Positions count characters
 * in data; firstPos is the first one shown, and columns 0 and size.x - 1 are kept for the scroll
 * arrows. Key and mouse handling change curPos, the selection and the text, then call AdjustFirst
 * to bring the cursor back into view before drawing. The selection runs from selStart up to but
 * not including selEnd, and anchor is its fixed end while it is being extended.
 */
#include "platform/tv/inputline.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/tv/keys.h"

namespace tv {

namespace {
// passive, active, selected text, arrows
const TPalette kInputLinePalette("\x13\x13\x14\x15");
constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';

// Anything but a blank belongs to a word, punctuation included.
bool IsWordChar(char c) { return c != ' '; }
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::max(aMaxLen, 0)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

const TPalette& TInputLine::GetPalette() const { return kInputLinePalette; }

// The 2 stands for the arrow columns. In a view 10 wide, 9 characters from firstPos 0 can scroll
// right (11 > 10), but from firstPos 1 they cannot.
bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  return static_cast<int>(data.size()) - firstPos + 2 > size.x;
}

void TInputLine::Draw() {
  uint8_t color = static_cast<uint8_t>((state & sfFocused) ? GetColor(2) : GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  int visible = std::max(size.x - 2, 0);
  if (firstPos < static_cast<int>(data.size()))
    b.MoveBuf(1, data.data() + firstPos, color, std::min<int>(visible, static_cast<int>(data.size()) - firstPos));
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, static_cast<uint8_t>(GetColor(4)), 1);
  if (state & sfFocused) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, static_cast<uint8_t>(GetColor(4)), 1);
    int l = std::max(selStart - firstPos, 0);
    int r = std::min(selEnd - firstPos, visible);
    for (int i = l; i < r; ++i) b.PutAttribute(i + 1, static_cast<uint8_t>(GetColor(3)));
  } else if (CanScroll(-1)) {
    b.MoveChar(0, kLeftArrow, static_cast<uint8_t>(GetColor(4)), 1);
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(curPos - firstPos + 1, 0);
}

// Clamps the cursor first, then moves firstPos no further than needed. With size.x 10 and curPos
// 12, firstPos becomes at least 4, which puts the cursor in column 9.
void TInputLine::AdjustFirst() {
  int len = static_cast<int>(data.size());
  curPos = std::clamp(curPos, 0, len);
  firstPos = std::min(firstPos, curPos);
  firstPos = std::max(firstPos, curPos - std::max(size.x - 2, 0));
  firstPos = std::max(firstPos, 0);
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? static_cast<int>(data.size()) : 0;
  curPos = selEnd;
  anchor = 0;
  // Starting from 0 makes AdjustFirst scroll just far enough to show the end of the text, or
  // return to its start when deselecting.
  firstPos = 0;
  AdjustFirst();
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  data.assign(text.substr(0, static_cast<size_t>(maxLen)));
  selStart = selEnd = 0;
  curPos = static_cast<int>(data.size());
  firstPos = 0;
  AdjustFirst();
  DrawView();
}

void TInputLine::GetData(void* rec) {
  char* out = static_cast<char*>(rec);
  // Clearing the whole record first leaves no old bytes behind a shorter text.
  std::memset(out, 0, DataSize());
  std::memcpy(out, data.data(), std::min(data.size(), static_cast<size_t>(maxLen)));
}

void TInputLine::SetData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  // strnlen stops after maxLen bytes, so the record needs no terminating zero when it is full.
  data.assign(in, strnlen(in, static_cast<size_t>(maxLen)));
  SelectAll(true);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Gaining the focus selects the whole text, so typing replaces it; losing it drops the selection
  // and scrolls to the start.
  if (aState & sfFocused) SelectAll(enable);
  else if (aState & (sfSelected | sfActive)) DrawView();
}

void TInputLine::DeleteSelect() {
  if (selStart < selEnd) {
    data.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
    curPos = selStart;
  }
  selStart = selEnd = 0;
}

bool TInputLine::InsertChar(char c) {
  int len = static_cast<int>(data.size());
  // With sfCursorIns set, characters are overwritten, which works in a full line too. At the end
  // of the text there is nothing to overwrite, so the character is inserted if maxLen allows.
  if ((state & sfCursorIns) && curPos < len) {
    data[static_cast<size_t>(curPos)] = c;
  } else {
    if (len >= maxLen) return false;
    data.insert(data.begin() + curPos, c);
  }
  ++curPos;
  return true;
}

int TInputLine::MousePos(const TEvent& event) const {
  int x = MakeLocal(event.mouse.where).x;
  // A click in column 3 with firstPos 4 gives position 6; clicks past the text give its end.
  return std::clamp(x - 1 + firstPos, 0, static_cast<int>(data.size()));
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    int x = MakeLocal(event.mouse.where).x;
    // Holding the button on an arrow scrolls without moving the cursor, so AdjustFirst is not
    // called here; it would pull the cursor back into view.
    if (x == 0 && CanScroll(-1)) {
      do {
        if (CanScroll(-1)) --firstPos, DrawView();
      } while (MouseEvent(event, evMouseAuto));
    } else if (x == size.x - 1 && CanScroll(1)) {
      do {
        if (CanScroll(1)) ++firstPos, DrawView();
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.eventFlags & meDoubleClick) {
      SelectAll(true);
    } else {
      anchor = MousePos(event);
      do {
        // Positions beyond the view's edge are allowed, so AdjustFirst scrolls while the mouse is
        // held outside.
        curPos = MousePos(event);
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
        AdjustFirst();
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;

  const int len = static_cast<int>(data.size());
  const uint16_t key = event.keyDown.keyCode;
  const bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
  bool move = true;
  int to = curPos;
  switch (key) {
    case kbLeft: to = curPos - 1; break;
    case kbRight: to = curPos + 1; break;
    case kbHome: to = 0; break;
    case kbEnd: to = len; break;
    // Skips blanks, then the word before them: in "one two" the cursor goes from 7 to 4, then to
    // 0.
    case kbCtrlLeft:
      while (to > 0 && !IsWordChar(data[static_cast<size_t>(to - 1)])) --to;
      while (to > 0 && IsWordChar(data[static_cast<size_t>(to - 1)])) --to;
      break;
    case kbCtrlRight:
      while (to < len && IsWordChar(data[static_cast<size_t>(to)])) ++to;
      while (to < len && !IsWordChar(data[static_cast<size_t>(to)])) ++to;
      break;
    default: move = false; break;
  }
  if (move) {
    if (shift) {
      // The anchor is set just when a selection begins. From position 3, two Shift-Rights select 3
      // to 4, then 3 to 5.
      if (selStart == selEnd) anchor = curPos;
      curPos = std::clamp(to, 0, len);
      selStart = std::min(anchor, curPos);
      selEnd = std::max(anchor, curPos);
    } else {
      curPos = std::clamp(to, 0, len);
      selStart = selEnd = 0;
    }
  } else {
    unsigned char ch = event.keyDown.charScan.charCode;
    switch (key) {
      case kbBack:
        if (selStart < selEnd) DeleteSelect();
        else if (curPos > 0) data.erase(static_cast<size_t>(--curPos), 1);
        break;
      case kbDel:
        if (selStart < selEnd) DeleteSelect();
        else if (curPos < len) data.erase(static_cast<size_t>(curPos), 1);
        break;
      case kbIns:
        SetState(sfCursorIns, !(state & sfCursorIns));
        break;
      case kbCtrlY:
        data.clear();
        curPos = 0;
        selStart = selEnd = 0;
        break;
      default:
        // Control characters (Enter, Tab, Esc, Ctrl letters) belong to others.
        if (ch < ' ' || key == kbCtrlBack) return;
        // Deleting the selection first moves the cursor to its start and makes room in a full
        // line.
        DeleteSelect();
        InsertChar(static_cast<char>(ch));
        break;
    }
  }
  AdjustFirst();
  DrawView();
  ClearEvent(event);
}

}  // namespace tv
