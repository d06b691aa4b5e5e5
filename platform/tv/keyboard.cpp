#include "platform/tv/keyboard.h"

#include "platform/tv/keys.h"
#include "platform/tv/screen.h"

namespace tv {

bool PollKey(TEvent& event) {
  TScreen::Flush();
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
