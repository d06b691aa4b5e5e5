/*
 * Turns a group into a framed, shadowed window that can be closed, zoomed and selected by number.
 * HandleEvent lets the group go first and acts on what is left uncleared. SetState ties the shared
 * command set to the selection, so window commands are enabled according to the flags of the
 * window being selected.
 */
#include "platform/tv/window.h"

#include "platform/tv/keys.h"

namespace tv {

TPoint TWindow::minWinSize{16, 6};

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int16_t aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

TWindow::~TWindow() {
  // Leave the owner while still a window, so that losing the selection
  // disables the window commands.
  if (owner) owner->Remove(this);
}

// After a successful Close the object is gone, so callers must not touch the window again.
void TWindow::Close() {
  if (Valid(cmClose)) delete this;
}

const TPalette& TWindow::GetPalette() const {
  static const TPalette blue(cpBlueWindow), cyan(cpCyanWindow), gray(cpGrayWindow);
  return palette == wpCyanWindow ? cyan : palette == wpGrayWindow ? gray : blue;
}

std::string TWindow::GetTitle(int maxSize) const {
  if (maxSize <= 0) return {};
  return title.substr(0, static_cast<size_t>(maxSize));
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    void* target = event.message.infoPtr;
    switch (event.message.command) {
      case cmClose:
        // A command without a target is meant for whichever window receives it; one that names
        // another window is left uncleared.
        if ((flags & wfClose) && (target == nullptr || target == this)) {
          // Clearing comes first because it stores this in the event, which must happen before
          // Close can delete the window.
          ClearEvent(event);
          if (!(state & sfModal)) {
            Close();  // may delete this
          } else {
            // A modal window is not deleted here; it posts cmCancel instead.
            PutEvent(TEvent::Command(evCommand, cmCancel));
          }
        }
        return;
      case cmZoom:
        if ((flags & wfZoom) && (target == nullptr || target == this)) {
          Zoom();
          ClearEvent(event);
        }
        return;
      default:
        return;
    }
  }
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && (options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if (aState & sfSelected) {
    // This nested call ends there, since sfActive does not include sfSelected.
    SetState(sfActive, enable);
    TCommandSet windowCommands{cmNext, cmPrev};
    if (flags & (wfMove | wfGrow)) windowCommands.EnableCmd(cmResize);
    if (flags & wfClose) windowCommands.EnableCmd(cmClose);
    if (flags & wfZoom) windowCommands.EnableCmd(cmZoom);
    if (enable) EnableCommands(windowCommands);
    else DisableCommands(windowCommands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}

void TWindow::Zoom() {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  // Any size but the maximum zooms in and remembers the present bounds; at the maximum, the
  // remembered bounds return.
  if (size != mx) {
    zoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, mx));
  } else {
    Locate(zoomRect);
  }
  if (frame) frame->DrawView();
}

}  // namespace tv
