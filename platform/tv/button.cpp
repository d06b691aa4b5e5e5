/*
 * Draws a push button with a shadow and turns clicks, keys and the default broadcast into its
 * command, all by way of Press. Which button is the default is settled by broadcasts through the
 * owner: a button that gains focus grabs the role, and the one created with bfDefault gives it up
 * until it is released. amDefault holds the present role, the bfDefault flag the permanent one.
 */
#include "platform/tv/button.h"

#include <algorithm>
#include <cctype>

#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {

namespace {
// normal, default, selected, disabled text; normal, default, selected
// shortcut; shadow.
const TPalette kButtonPalette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
constexpr char kShadowTop = '\xDC';
constexpr char kShadowSide = '\xDB';
constexpr char kShadowBottom = '\xDF';
}  // namespace

TButton::TButton(const TRect& bounds, std::string aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds), title(std::move(aTitle)), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // shortcuts need. Broadcasts carry the default role and command changes.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(command)) state |= sfDisabled;
}

const TPalette& TButton::GetPalette() const { return kButtonPalette; }

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
  TAttrPair cButton;
  // The low byte picks the palette entry of the text, the high byte that of the shortcut: 0x0703
  // is entry 3 with entry 7. Disabled wins over the other states and uses entry 4 for both, so the
  // shortcut does not stand out.
  if (state & sfDisabled) cButton = GetColor(0x0404);
  else if ((state & sfActive) && (state & sfSelected)) cButton = GetColor(0x0703);
  else if (amDefault) cButton = GetColor(0x0602);
  else cButton = GetColor(0x0501);
  uint8_t cShadow = static_cast<uint8_t>(GetColor(8));
  bool hasShadow = size.y > 1;
  int faceWidth = size.x - 1;
  // The title is centred over the rows above the shadow: a height of 2 or 3 gives row 0, a height
  // of 4 gives row 1.
  int titleRow = hasShadow ? (size.y - 2) / 2 : 0;
  int shift = down ? 1 : 0;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    if (hasShadow && y == size.y - 1) {
      b.MoveChar(0, ' ', cShadow, size.x);
      if (!down) b.MoveChar(1, kShadowBottom, cShadow, faceWidth);
    } else {
      b.MoveChar(0, ' ', static_cast<uint8_t>(cButton), size.x);
      if (y == titleRow) {
        int len = CStrLen(title);
        // A width of 12 leaves a face of 11, so a title of length 4 starts at (11 - 4) / 2 = 3. A
        // title wider than the face gives a negative indent, raised to 0 below.
        int indent = (flags & bfLeftJust) ? 1 : (faceWidth - len) / 2;
        b.MoveCStr(std::max(indent, 0) + shift, title, cButton);
      }
      // A pressed button moves into its shadow.
      if (down) b.MoveChar(0, ' ', cShadow, 1);
      else b.MoveChar(faceWidth, y == 0 ? kShadowTop : kShadowSide, cShadow, 1);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TRect face = GetExtent();
  // The shadow's column and row are not part of the face: a click there is used up without
  // pressing.
  face.b.x -= 1;
  if (size.y > 1) face.b.y -= 1;
  switch (event.what) {
    case evMouseDown: {
      if (state & sfDisabled) return;
      TPoint p = MakeLocal(event.mouse.where);
      if (!face.Contains(p)) {
        ClearEvent(event);
        return;
      }
      if (flags & bfGrabFocus) Focus();
      bool down = false;
      do {
        p = MakeLocal(event.mouse.where);
        // Redraws only when the mouse crosses the edge of the face. After the loop, down tells
        // whether the button was let go inside it; letting go outside presses nothing.
        if (down != face.Contains(p)) {
          down = !down;
          DrawState(down);
        }
      } while (MouseEvent(event, evMouseMove));
      if (down) {
        DrawState(false);
        Press();
      }
      ClearEvent(event);
      return;
    }
    case evKeyDown: {
      if (state & sfDisabled) return;
      char hot = HotKey(title);
      uint16_t key = event.keyDown.keyCode;
      bool byAlt = hot != 0 && key == GetAltCode(hot);
      // A plain letter counts only in the post-process phase, so the focused view can take it as
      // typed text first.
      bool byLetter = hot != 0 && owner != nullptr && owner->phase == TGroup::phPostProcess &&
                      event.keyDown.charScan.charCode != 0 &&
                      std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(hot);
      bool bySpace = (state & sfFocused) && event.keyDown.charScan.charCode == ' ';
      if (byAlt || byLetter || bySpace) {
        Press();
        ClearEvent(event);
      }
      return;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          // Goes by amDefault rather than the flag, so a focused button answers in place of the
          // bfDefault one.
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the permanent default reacts: a grab clears its role, a release gives it back.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(command);
          if (disabled != ((state & sfDisabled) != 0)) {
            // SetState does not redraw for sfDisabled, hence the DrawView after it.
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      return;
    default:
      return;
  }
}

void TButton::MakeDefault(bool enable) {
  // The permanent default neither grabs nor releases; its role changes only through the broadcasts
  // of others.
  if (flags & bfDefault) return;
  if (owner != nullptr) Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // The colours depend on these two states.
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::Press() {
  // Sent ahead of the command, so listeners can store their input before the command acts.
  if (owner != nullptr) Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    TEvent e = TEvent::Command(evCommand, command, this);
    // The command is queued as an event and handled after the current one, while a bfBroadcast
    // button reaches its owner's views before Press returns.
    PutEvent(e);
  }
}

}  // namespace tv
