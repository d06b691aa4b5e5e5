/*
 * Turns Esc and Enter into dialog commands and ends a modal dialog on OK, Cancel, Yes or No. The
 * window's own handling sees each event first, so a key it clears is not turned into a command
 * here.
 */
#include "platform/tv/dialog.h"

#include "platform/tv/keys.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const {
  static const TPalette p(cpGrayDialog);
  return p;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEsc) {
      PutEvent(TEvent::Command(evCommand, cmCancel));
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbEnter) {
      PutEvent(TEvent::Command(evBroadcast, cmDefault));
      ClearEvent(event);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if (state & sfModal) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips the group's checks, so a dialog with an invalid entry can still be left.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}

}  // namespace tv
