#pragma once

#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/dialogcommands.h"
#include "platform/tv/dospaths.h"
#include "platform/tv/listviewer.h"

namespace tv {

class TButton;
class TInputLine;

// The directory tree: the drive-list entry, the root and the directories
// down to the current one, and its subdirectories. Space, Enter or a double
// click on an entry sends cmChangeDir to the owner.
class TDirListBox : public TListViewer {
public:
  TDirListBox(const TRect& bounds, TScrollBar* scrollBar);
  std::string GetText(int item, int maxLen) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;
  // Shows the tree for a directory ("" shows the drives) and focuses it.
  void NewDirectory(const std::string& dir);
  const TDirEntry* Focused() const;
  bool DriveListFocused() const;
  const std::vector<TDirEntry>& Entries() const { return entries; }

private:
  std::vector<TDirEntry> entries;
};

enum : uint16_t {
  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,  // the tree is loaded by the caller
  cdHelpButton = 0x0002,
  cdNoControls = 0x0004,  // a derived dialog builds its own controls
};

// Changes the current directory: the directory name line with a history,
// the tree, "O~K~" (default), "~C~hdir" and "~R~evert". ~C~hdir (or choosing
// a tree entry) shows the focused entry's directory; OK makes the typed
// directory current, refusing one that does not exist.
class TChDirDialog : public TDialog {
public:
  TChDirDialog(uint16_t options, uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

  // Loads the tree and the line for a directory.
  void SetUpDialog(const std::string& dir);
  // The tree entry's directory as the line shows it: no trailing "\" after
  // anything longer than a root.
  static std::string ShownPath(const std::string& dir);

  TInputLine* dirInput = nullptr;
  TDirListBox* dirList = nullptr;
  TButton* okButton = nullptr;
  TButton* chDirButton = nullptr;

protected:
  // What cmChangeDir does; false when it was refused (invalid drive).
  bool ChangeToFocused();
  std::string revertDir;
};

}  // namespace tv
