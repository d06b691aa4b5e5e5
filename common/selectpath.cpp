/*
 * Lets the user pick a folder from a tree or type one. The constructor builds the controls and
 * then fills tree and input line from the given path; the Chdir command rebuilds the tree at its
 * focused entry and copies that folder into the line. OK is first tested in HandleEvent against
 * the tree, then in Valid against the typed text, where a missing folder may be created.
 * SelectPath runs the dialog and hands the line's text back to the caller.
 */
#include "common/selectpath.h"

#include <memory>

#include "common/commands.h"
#include "common/dospaths.h"
#include "common/filenames.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/pathline.h"
#include "common/text/doserror.h"
#include "platform/dos/path.h"
#include "platform/tv/button.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"

namespace {

constexpr std::uint8_t kPathHistory = 101;
constexpr std::size_t kOpenedLength = 79;

// The tree can only show a folder that is there: a typed one that is not
// yet shows its nearest existing parent, a path on an unknown drive the
// drive list.
std::string TreeFolder(const std::string& path) {
  if (path.size() < 3 || !tv::DriveValid(path[0])) return std::string();
  std::string p = path;
  // Three characters are the length of a root such as C:\, which has no parent to go to.
  while (p.size() > 3 && !tv::IsDir(p)) {
    std::string dir, name;
    dos::SplitPath(WithoutTrailingSlash(p), dir, name);
    // A split that does not shorten the path would keep this loop running for ever.
    if (dir.size() >= p.size()) break;
    p = dir;
  }
  if (!tv::IsDir(p)) return std::string();
  if (p.back() != '\\') p += '\\';
  return p;
}

}  // namespace

TSelectPathDialog::TSelectPathDialog(const std::string& path, std::uint16_t context)
    : TChDirDialog(tv::cdNoControls | tv::cdNoLoadDir, kPathHistory) {
  title = "Select Path";
  helpCtx = context;

  dirInput = new tv::TInputLine(tv::TRect(3, 3, 30, 4), 68);
  Insert(dirInput);
  Insert(new tv::TLabel(tv::TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
  Insert(new tv::THistory(tv::TRect(30, 3, 33, 4), dirInput, kPathHistory));
  auto* scrollBar = new tv::TScrollBar(tv::TRect(32, 6, 33, 16));
  Insert(scrollBar);
  dirList = new tv::TDirListBox(tv::TRect(3, 6, 32, 16), scrollBar);
  Insert(dirList);
  Insert(new tv::TLabel(tv::TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));
  okButton = new tv::TButton(tv::TRect(35, 6, 45, 8), "~S~elect", tv::cmOK, tv::bfDefault);
  Insert(okButton);
  chDirButton = new tv::TButton(tv::TRect(35, 9, 45, 11), "~C~hdir", tv::cmChangeDir, tv::bfNormal);
  Insert(chDirButton);
  Insert(new tv::TButton(tv::TRect(35, 12, 45, 14), "Cancel", tv::cmCancel, tv::bfNormal));
  dirInput->Select();

  // Two cuts apply: the given path to 79 characters before it is expanded, the expanded one to
  // kPathLength for display.
  openPath = tv::FExpand(path.substr(0, kOpenedLength));
  currentPath = openPath.substr(0, kPathLength);
  revertDir = currentPath;
  // The tree gets the nearest existing folder but the line keeps the wanted path, so a folder
  // still to be created can be confirmed as it stands.
  dirList->NewDirectory(TreeFolder(currentPath));
  dirInput->SetText(ShownPath(currentPath));
}

std::string TSelectPathDialog::DirectoryName() const { return dirInput->Text(); }

void TSelectPathDialog::ChangeDirectory() {
  const tv::TDirEntry* entry = dirList->Focused();
  if (entry == nullptr) return;
  // An entry with an empty dir leads to the drive list, so there is no drive or folder to test.
  if (!entry->dir.empty()) {
    if (!tv::DriveValid(entry->dir[0])) return;
    // A folder the user may not read cannot be shown; say why.
    if (int rc = DirectoryReadable(entry->dir); rc != 0) {
      std::string text = "\x03";
      text += DosErrorText(rc);
      MessageBox(text, mfError | mfOKButton, helpCtx);
      return;
    }
  }
  std::string dir = entry->dir;  // the tree is rebuilt below
  currentPath = ShownPath(dir).substr(0, kPathLength);
  dirList->NewDirectory(dir);
  dirInput->SetText(currentPath);
  dirInput->DrawView();
  dirList->Focus();
}

void TSelectPathDialog::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evCommand) {
    switch (event.message.command) {
      case tv::cmChangeDir:
        ClearEvent(event);
        ChangeDirectory();
        return;
      case tv::cmOK: {
        // The drive list is not a folder to select.
        const tv::TDirEntry* entry = dirList->Focused();
        // This looks at the tree's focused entry, not at the typed text, which Valid checks later.
        // Clearing the event keeps the base class from acting on OK, so the dialog stays open.
        if (entry == nullptr || entry->dir.empty() || !tv::DriveValid(entry->dir[0])) {
          ClearEvent(event);
          return;
        }
        break;
      }
      default:
        break;
    }
  }
  TChDirDialog::HandleEvent(event);
}

// Returning false keeps the dialog open, both when the user declines and when the folder cannot be
// created. The calls go to TDialog::Valid, past TChDirDialog's own, which in Turbo Vision changes
// the current directory on OK.
bool TSelectPathDialog::Valid(std::uint16_t command) {
  if (command != tv::cmOK) return TDialog::Valid(command);
  std::string path = WithoutTrailingSlash(tv::FExpand(dirInput->Text()));
  if (!tv::IsDir(path)) {
    std::uint16_t answer = MessageBox("\x03" + path + " doesn't exist.\r\x03OK to create it now?",
                                      mfInformation | mfYesButton | mfNoButton, helpCtx);
    if (answer != tv::cmYes) return false;
    if (!CreatePath(path)) {
      MessageBox("\x03" "Could not create this directory: " + path, mfError | mfOKButton, helpCtx);
      return false;
    }
  }
  return TDialog::Valid(command);
}

// Without a desktop this counts as cancelled and path stays as it was. Otherwise path receives the
// line's text as typed, not the expanded form that Valid tested.
std::uint16_t SelectPath(std::string& path, std::uint16_t helpCtx) {
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (desk == nullptr) return tv::cmCancel;
  auto* dialog = new TSelectPathDialog(path, helpCtx);
  return RunModalDialog(dialog, [&](std::uint16_t result) {
    if (result != tv::cmCancel) path = dialog->DirectoryName();
  });
}
