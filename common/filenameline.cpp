/*
 * Opens the file picker for the line and checks its name before the dialog may accept it.
 * HandleEvent takes picker events for itself and passes the rest on; Valid blocks with a message
 * on a faulty name.
 */
#include "common/filenameline.h"

#include "common/commands.h"
#include "common/filenames.h"
#include "common/messagebox.h"
#include "platform/tv/dospaths.h"
#include "platform/tv/keys.h"

namespace {

constexpr std::size_t kCheckedLength = 79;

// The command opens the picker without a focus test; Down and a double click need the line
// selected and focused.
bool WantsPicker(const tv::TView& line, const tv::TEvent& event) {
  if (event.what == tv::evCommand && event.message.command == cmOpenPicker) return true;
  if (!line.GetState(tv::sfSelected) || !line.GetState(tv::sfFocused)) return false;
  if (event.what == tv::evKeyDown) return event.keyDown.keyCode == tv::kbDown;
  return event.what == tv::evMouseDown && (event.mouse.eventFlags & tv::meDoubleClick);
}

// A bare drive such as C: is tested as a drive, not as a folder.
bool DirectoryThere(const std::string& dir) {
  if (dir.size() == 2 && dir[1] == ':') return tv::DriveValid(dir[0]);
  return tv::IsDir(dir);
}

}  // namespace

void TFileNameLine::HandleEvent(tv::TEvent& event) {
  if (WantsPicker(*this, event)) {
    ClearEvent(event);
    // The picker works on a copy, so cancelling leaves the line's text alone.
    std::string name = data;
    if (SelectFile(name) != tv::cmCancel) {
      SetText(name);
      SelectAll(true);
    }
    DrawView();
    return;
  }
  TInputLine::HandleEvent(event);
}

bool TFileNameLine::Valid(std::uint16_t command) {
  if (command != tv::cmCancel && command != tv::cmValid) {
    std::string name = data.substr(0, kCheckedLength);
    TFileNameFault fault = CheckFileName(name, DirectoryThere);
    if (fault != TFileNameFault::None) {
      Select();
      MessageBox(FileNameFaultMessage(fault, name), mfError | mfOKButton,
                 FileNameFaultHelpCtx(fault));
      return false;
    }
  }
  return TInputLine::Valid(command);
}
