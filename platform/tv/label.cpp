/*
 * Draws a caption and passes the focus on to a linked view when the caption is clicked or its
 * shortcut is typed. Focus broadcasts drive the light flag, which picks the colours in Draw. The
 * linked view may be null; the label then still consumes its clicks and shortcuts.
 */
#include "platform/tv/label.h"

#include <cctype>

#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {

namespace {
// normal text, selected text, normal shortcut, selected shortcut
const TPalette kLabelPalette("\x07\x08\x09\x09");
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink) : TStaticText(bounds, std::move(aText)), link(aLink) {
  // Both phases are needed: Alt shortcuts must work before the focused view sees the key, plain
  // letters only after it.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const { return kLabelPalette; }

void TLabel::Draw() {
  TAttrPair color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), size.x);
  b.MoveCStr(1, text, color);
  WriteLine(0, 0, size.x, 1, b);
  if (size.y > 1) {
    TDrawBuffer blank;
    blank.MoveChar(0, ' ', static_cast<uint8_t>(color), size.x);
    WriteLine(0, 1, size.x, size.y - 1, blank);
  }
}

void TLabel::FocusLink(TEvent& event) {
  // The event is cleared even when the link cannot take the focus, so no other view acts on it.
  if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    char hot = HotKey(text);
    if (hot == 0) return;
    uint16_t key = event.keyDown.keyCode;
    unsigned char ch = event.keyDown.charScan.charCode;
    // A plain letter counts only in the post-process phase; otherwise it could not be typed into a
    // focused input line.
    if (key == GetAltCode(hot) ||
        (ch != 0 && owner != nullptr && owner->phase == TGroup::phPostProcess &&
         std::toupper(ch) == static_cast<unsigned char>(hot)))
      FocusLink(event);
  } else if (event.what == evBroadcast &&
             (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
    // The link's own state is asked, whichever view sent the broadcast, and a redraw follows only
    // on a change.
    bool now = link != nullptr && (link->state & sfFocused);
    if (now != light) {
      light = now;
      DrawView();
    }
  }
}

}  // namespace tv
