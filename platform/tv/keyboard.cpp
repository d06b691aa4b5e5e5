#include "platform/tv/keyboard.h"

#include "platform/tv/keys.h"
#include "platform/tv/quitrequest.h"
#include "platform/tv/screen.h"

namespace tv {

bool PollKey(TEvent& event) {
  TScreen::Flush();
  if (QuitRequested()) {
    // Long work stops as if Esc was pressed, so the quit can go on.
    event = TEvent::Key(kbEsc);
    return true;
  }
  TEvent e;
  while (TScreen::WaitEvent(e, 0)) {
    if (e.what == evKeyDown) {
      event = e;
      return true;
    }
  }
  return false;
}

bool EscPressed() {
  TEvent e;
  return PollKey(e) && e.keyDown.keyCode == kbEsc;
}

}  // namespace tv
