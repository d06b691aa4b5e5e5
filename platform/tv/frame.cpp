/*
 * Draws a window's border and turns mouse presses on it into window actions. Draw builds the rows
 * in one buffer from the owner's flags, number and title, and HandleEvent tests presses against
 * the same cells, so box positions in the two must change together. Both look up the window by
 * casting owner at each call; under another kind of owner a bare border is drawn and presses get
 * the base handling alone.
 */
#include "platform/tv/frame.h"

#include <algorithm>

#include "platform/tv/window.h"

namespace tv {

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

const TPalette& TFrame::GetPalette() const {
  static const TPalette p(cpFrame);
  return p;
}

void TFrame::SetState(uint16_t aState, bool enable) {
  // Taken before the base call, so that a request which changes nothing costs no repaint here.
  uint16_t before = state;
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfDragging)) && before != state) DrawView();
}

void TFrame::Draw() {
  auto* w = dynamic_cast<TWindow*>(owner);
  uint8_t flags = w ? w->flags : 0;
  bool active = (state & sfActive) != 0;
  bool dragging = (state & sfDragging) != 0;
  uint8_t cFrame, cTitle;
  const char* chars;
  if (!active) {
    cFrame = MapColor(1);
    cTitle = MapColor(2);
    chars = frame::kSingle;
  } else if (dragging) {
    cFrame = cTitle = MapColor(5);
    chars = frame::kSingle;
  } else {
    cFrame = MapColor(3);
    cTitle = MapColor(4);
    chars = frame::kDouble;
  }
  uint8_t cIcon = MapColor(5);
  int width = size.x;
  TDrawBuffer b;

  // Top line: border, close box, title, number, zoom box.
  b.MoveChar(0, chars[1], cFrame, width);
  b.PutChar(0, chars[0]);
  b.PutChar(width - 1, chars[2]);
  int reserved = 0;
  if (active && !dragging && (flags & wfClose) && width >= 8) {
    b.MoveStr(2, "[\xFE]", cIcon);
  }
  int right = width - 2;  // first cell not used by the boxes on the right
  if (active && !dragging && (flags & wfZoom) && width >= 12) {
    TPoint mn, mx;
    // w is not null here: without a window flags is 0, so the test for wfZoom fails.
    w->SizeLimits(mn, mx);
    bool zoomed = w->size == mx;
    b.MoveStr(width - 5, zoomed ? "[\x12]" : "[\x18]", cIcon);
    // At width 40 the zoom box takes cells 35 to 37, right becomes 34 and the number goes in cell
    // 33; without the box the number is in cell 37.
    right = width - 6;
  }
  if (w && w->number > 0 && w->number < 10 && right - 1 > 0) {
    b.PutChar(right - 1, static_cast<char>('0' + w->number));
    b.PutAttribute(right - 1, cFrame);
    reserved = 2;
  }
  if (w) {
    int room = width - 12 - reserved;
    std::string t = w->GetTitle(std::max(0, room));
    if (!t.empty() && room > 0) {
      int l = std::min(static_cast<int>(t.size()), room);
      // Centres the title with a blank on either side: width 40 and 10 characters give x = 14,
      // text in cells 15 to 24 and the closing blank in 25.
      int x = std::max((width - l) / 2 - 1, 1);
      b.MoveStr(x, " ", cTitle);
      b.MoveStr(x + 1, std::string_view(t).substr(0, static_cast<size_t>(l)), cTitle);
      b.MoveStr(x + 1 + l, " ", cTitle);
    }
  }
  WriteLine(0, 0, width, 1, b);

  // Sides with the interior.
  b.MoveChar(0, ' ', cFrame, width);
  b.PutChar(0, chars[3]);
  b.PutChar(width - 1, chars[3]);
  if (size.y > 2) WriteLine(0, 1, width, size.y - 2, b);

  // Bottom line, with the resize corner of an active window that can grow.
  if (size.y > 1) {
    b.MoveChar(0, chars[1], cFrame, width);
    b.PutChar(0, chars[4]);
    b.PutChar(width - 1, chars[5]);
    if (active && !dragging && (flags & wfGrow) && width >= 4) {
      // Covers the corner drawn above and the cell before it, the two cells where HandleEvent
      // accepts a resize press.
      b.MoveStr(width - 2, "\xC4\xD9", cIcon);
    }
    WriteLine(0, size.y - 1, width, 1, b);
  }
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(owner);
  if (!w || event.what != evMouseDown) return;
  TPoint m = MakeLocal(event.mouse.where);
  bool active = (state & sfActive) != 0;
  // A box acts when the button is released over it.
  auto track = [&](int x0, uint16_t command) {
    bool inside = true;
    TEvent e = event;
    while (MouseEvent(e, evMouseMove)) {
      TPoint p = MakeLocal(e.mouse.where);
      inside = p.y == 0 && p.x >= x0 && p.x < x0 + 3;
    }
    // The loop body does not run for the event that ends the loop, so the position is tested once
    // more, on the last event.
    TPoint p = MakeLocal(e.mouse.where);
    inside = p.y == 0 && p.x >= x0 && p.x < x0 + 3;
    if (inside) PutEvent(TEvent::Command(evCommand, command, w));
    ClearEvent(event);
  };
  if (m.y == 0) {
    if (active && (w->flags & wfClose) && m.x >= 2 && m.x < 5) return track(2, cmClose);
    if (active && (w->flags & wfZoom) && m.x >= size.x - 5 && m.x < size.x - 2) return track(size.x - 5, cmZoom);
    // Must come before the move branch, which would otherwise take the double click as the start
    // of a drag.
    if ((event.mouse.eventFlags & meDoubleClick) && (w->flags & wfZoom)) {
      PutEvent(TEvent::Command(evCommand, cmZoom, w));
      ClearEvent(event);
      return;
    }
    if (w->flags & wfMove) {
      TPoint mn, mx;
      w->SizeLimits(mn, mx);
      // A window without an owner has no area to move in but its own bounds.
      TRect limits = w->owner ? w->owner->GetExtent() : w->GetBounds();
      w->DragView(event, static_cast<uint8_t>(w->dragMode | dmDragMove), limits, mn, mx);
      ClearEvent(event);
    }
  } else if (active && (w->flags & wfGrow) && m.y == size.y - 1 && m.x >= size.x - 2) {
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    TRect limits = w->owner ? w->owner->GetExtent() : w->GetBounds();
    w->DragView(event, static_cast<uint8_t>(w->dragMode | dmDragGrow), limits, mn, mx);
    ClearEvent(event);
  }
}

}  // namespace tv
