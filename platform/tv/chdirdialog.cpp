/*
 * Lets the user browse a directory tree and make a directory current. Choosing a tree entry posts
 * cmChangeDir, as the Chdir button does, and the dialog answers by rebuilding the tree and the
 * name line around the focused entry. Browsing changes only what is shown; the current directory
 * changes in Valid, when OK is pressed.
 */
#include "platform/tv/chdirdialog.h"

#include "platform/dos/path.h"
#include "platform/tv/button.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/scrollbar.h"

namespace tv {

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 1, nullptr, scrollBar) {
  SetRange(0);
}

std::string TDirListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries.size())) return {};
  // A negative maxLen is raised to 0, as the cast would turn -1 into a huge length and return the
  // whole text.
  return entries[static_cast<size_t>(item)].text.substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

// The pointer refers into entries, so it holds only until NewDirectory replaces them.
const TDirEntry* TDirListBox::Focused() const {
  if (focused < 0 || focused >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<size_t>(focused)];
}

bool TDirListBox::DriveListFocused() const {
  const TDirEntry* e = Focused();
  return e != nullptr && e->dir.empty();
}

// The item number is not sent; the dialog acts on the focused entry instead.
void TDirListBox::SelectItem(int) { PutEvent(TEvent::Command(evCommand, cmChangeDir, this)); }

void TDirListBox::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter && Focused() != nullptr && (state & sfFocused)) {
    SelectItem(focused);
    // Clearing the event keeps this Enter from also pressing OK, the default button.
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

void TDirListBox::NewDirectory(const std::string& dir) {
  size_t current = 0;
  entries = DirectoryTree(dir, current);
  // Reset first, so that a position such as 12 from a longer tree is not left over when the new
  // one has 4 entries.
  focused = topItem = 0;
  SetRange(static_cast<int>(entries.size()));
  FocusItemNum(static_cast<int>(current));
  DrawView();
}

std::string TChDirDialog::ShownPath(const std::string& dir) {
  std::string s = dir;
  // "C:\DOS\" becomes "C:\DOS", while "C:\" is only 3 characters long and keeps its backslash.
  if (s.size() > 3 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

TChDirDialog::TChDirDialog(uint16_t aOptions, uint8_t historyId) : TDialog(TRect(0, 0, 48, 18), "Change Directory") {
  options |= ofCentered;
  if (!(aOptions & cdNoControls)) {
    dirInput = new TInputLine(TRect(3, 3, 30, 4), 68);
    Insert(dirInput);
    Insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
    Insert(new THistory(TRect(30, 3, 33, 4), dirInput, historyId));
    TScrollBar* sb = new TScrollBar(TRect(32, 6, 33, 16));
    Insert(sb);
    dirList = new TDirListBox(TRect(3, 6, 32, 16), sb);
    Insert(dirList);
    Insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));
    okButton = new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault);
    Insert(okButton);
    chDirButton = new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal);
    Insert(chDirButton);
    Insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
    if (aOptions & cdHelpButton) Insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
    SelectNext(false);
  }
  // With cdNoControls both pointers are still null here, so a derived dialog has to call
  // SetUpDialog once its controls exist.
  if (!(aOptions & cdNoLoadDir) && dirInput != nullptr && dirList != nullptr) {
    std::string cur;
    dos::GetDir(0, cur);
    SetUpDialog(cur);
  }
}

void TChDirDialog::SetUpDialog(const std::string& dir) {
  // An empty name stands for the drive list and is not expanded. The result is also what Revert
  // returns to; ChangeToFocused leaves revertDir alone, so browsing does not move that point.
  std::string full = dir.empty() ? std::string() : FExpand(dir);
  revertDir = full;
  if (dirList != nullptr) dirList->NewDirectory(full);
  if (dirInput != nullptr) dirInput->SetText(ShownPath(full));
}

bool TChDirDialog::ChangeToFocused() {
  if (dirList == nullptr) return false;
  const TDirEntry* e = dirList->Focused();
  if (e == nullptr) return false;
  // The drive-list entry has an empty dir, so it skips the drive check, which reads the first
  // character.
  if (!e->dir.empty() && !DriveValid(e->dir[0])) return false;
  std::string dir = e->dir;  // copied: the tree is rebuilt below
  dirList->NewDirectory(dir);
  if (dirInput != nullptr) {
    dirInput->SetText(ShownPath(dir));
    dirInput->DrawView();
  }
  dirList->Focus();
  return true;
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmChangeDir:
      ChangeToFocused();
      ClearEvent(event);
      break;
    case cmRevert:
      SetUpDialog(revertDir);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK || dirInput == nullptr) return TDialog::Valid(command);
  std::string path = ShownPath(FExpand(dirInput->Text()));
  // IsDir is tested first, so ChDir is tried only on an existing directory; a failure of either
  // keeps the user in the name line.
  if (!IsDir(path) || dos::ChDir(path) != 0) {
    MessageBox("Invalid directory", mfError | mfOKButton);
    dirInput->Focus();
    return false;
  }
  return TDialog::Valid(command);
}

}  // namespace tv
