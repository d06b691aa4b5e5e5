/*
 * Draws a three-cell arrow button and turns a click on it, or Down in the linked line, into a
 * cmOpenPicker command passed straight to that line's HandleEvent.
 */
#include "common/browsebutton.h"

#include "common/commands.h"
#include "platform/tv/keys.h"

TBrowseButton::TBrowseButton(const tv::TRect& lineBounds, tv::TInputLine* aLink)
    : TView(tv::TRect(lineBounds.b.x, lineBounds.a.y, lineBounds.b.x + 3, lineBounds.a.y + 1)),
      link(aLink) {
  // Post-processing brings Down here after the focused line has seen it, and only if it was left
  // unhandled.
  options |= tv::ofPostProcess;
  eventMask |= tv::evBroadcast;
}

const tv::TPalette& TBrowseButton::GetPalette() const {
  // The arrow and the half blocks beside it, as the dialog colours them.
  static const tv::TPalette palette("\x16\x17", 2);
  return palette;
}

void TBrowseButton::Draw() {
  tv::TDrawBuffer b;
  // The tildes switch colours: the half blocks take palette entry 2, the arrow entry 1.
  b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, size.x, size.y, b);
}

void TBrowseButton::OpenPicker(tv::TEvent& event) {
  ClearEvent(event);
  if (link == nullptr) return;
  link->Select();
  tv::TEvent open = tv::TEvent::Command(tv::evCommand, cmOpenPicker);
  link->HandleEvent(open);
}

void TBrowseButton::HandleEvent(tv::TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == tv::evMouseDown && ContainsMouse(event)) {
    OpenPicker(event);
  } else if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbDown && link &&
             link->GetState(tv::sfFocused)) {
    OpenPicker(event);
  }
}
