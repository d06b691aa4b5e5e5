#pragma once

#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/dialogcommands.h"
#include "platform/tv/dospaths.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"

namespace tv {

// Which buttons a file dialog has.
enum : uint16_t {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  fdNoLoadDir = 0x0100,  // the list is read only when the dialog runs
};

// The name line of a file dialog: shows the file the list focuses (a
// directory with the wildcard) while the user is not typing in it.
class TFileInputLine : public TInputLine {
public:
  TFileInputLine(const TRect& bounds, int maxLen);
  void HandleEvent(TEvent& event) override;
  std::string wildCard;  // kept in step by the dialog
};

// The files of a directory that match a wildcard, then its subdirectories,
// in two columns.
class TFileList : public TListViewer {
public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;
  // Reads dir (ending in "\") with the wildcard; false when unreadable.
  bool ReadDirectory(const std::string& dir, const std::string& wildCard);
  const TFileRecord* Focused() const;
  const std::vector<TFileRecord>& Records() const { return records; }

private:
  std::vector<TFileRecord> records;
};

// Two lines: the directory and wildcard, then the focused file's name, size,
// date and time.
class TFileInfoPane : public TView {
public:
  explicit TFileInfoPane(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  std::string pattern;  // directory + wildcard, the first line
  TFileRecord file;
  bool hasFile = false;
};

// The file dialog: a name line with a history, the file list, an information
// pane and the chosen buttons (the first of OK and Open is the default).
// Typing a wildcard lists it; typing a directory (or choosing one) enters
// it; a file name ends the dialog. Its data is the name as a buffer of 80
// bytes: SetData puts a name in the line, GetData gives the full name.
class TFileDialog : public TDialog {
public:
  TFileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName, uint16_t options,
              uint8_t historyId);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  void SetState(uint16_t aState, bool enable) override;
  size_t DataSize() override { return 80; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The full DOS name of what the line holds, relative names taken in the
  // dialog's directory.
  std::string GetFileName() const;
  const std::string& Directory() const { return directory; }
  const std::string& WildCard() const { return wildCard; }

  TFileInputLine* fileName;
  TFileList* fileList;
  TFileInfoPane* infoPane;

private:
  void ReadDirectory();
  std::string directory;  // ends in "\"
  std::string wildCard;
  bool loaded = false;
};

}  // namespace tv
