/*
 * Gives the base input line every event first, then turns a picker command, Down or a double click
 * into a run of SelectPath, whose result replaces the text. Valid tests the same text as a folder
 * when the dialog wants to close, and the user's answer decides whether it may.
 */
#include "common/pathline.h"

#include "common/commands.h"
#include "common/dospaths.h"
#include "common/messagebox.h"
#include "platform/tv/dospaths.h"
#include "platform/tv/keys.h"

namespace {

constexpr std::size_t kCheckedLength = 79;

}  // namespace

void TPathInputLine::HandleEvent(tv::TEvent& event) {
  // What the base class clears here matches none of the tests below.
  TInputLine::HandleEvent(event);
  // The command opens the picker even without the focus; the key and the mouse need it.
  bool open = event.what == tv::evCommand && event.message.command == cmOpenPicker;
  if (!open && GetState(tv::sfSelected) && GetState(tv::sfFocused)) {
    open = (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbDown) ||
           (event.what == tv::evMouseDown && (event.mouse.eventFlags & tv::meDoubleClick));
  }
  if (!open) return;
  ClearEvent(event);
  std::string path = data;
  if (SelectPath(path, messageHelpCtx) != tv::cmCancel) {
    SetText(path);
    SelectAll(true);
  }
  DrawView();
}

bool TPathInputLine::Valid(std::uint16_t command) {
  // Cancel must be able to leave with a bad path, and cmValid only asks whether the view was built
  // properly.
  if (command != tv::cmCancel && command != tv::cmValid) {
    std::string path = data.substr(0, kCheckedLength);
    if (!tv::IsDir(tv::FExpand(path))) {
      Select();
      if (mustExist) {
        std::uint16_t answer =
            MessageBox("\r\x03Something is wrong with " + path + "\r\x03Try again?",
                       mfInformation | mfYesButton | mfNoButton, messageHelpCtx);
        // Yes lets the path through although the folder was not found; nothing is created in this
        // branch.
        if (answer != tv::cmYes) return false;
      } else {
        std::uint16_t answer =
            MessageBox("\x03" + path + " does not exist.\r\x03OK to create it now?",
                       mfInformation | mfYesButton | mfNoButton, messageHelpCtx);
        if (answer != tv::cmYes) return false;
        if (!CreatePath(path)) {
          MessageBox("\x03" "Could not create " + path, mfError | mfOKButton, messageHelpCtx);
          return false;
        }
      }
    }
  }
  return TInputLine::Valid(command);
}
