#pragma once
#include <cstdint>
#include <string>

#include "platform/tv/chdirdialog.h"

// "Select Path": a folder is chosen from the tree or typed; a typed folder
// that does not exist is offered to be created before the dialog closes.
// Nothing changes the current directory.
class TSelectPathDialog : public tv::TChDirDialog {
public:
  TSelectPathDialog(const std::string& path, std::uint16_t helpCtx);

  void HandleEvent(tv::TEvent& event) override;
  bool Valid(std::uint16_t command) override;

  // What the directory name line holds.
  std::string DirectoryName() const;

  std::string openPath;     // the path it was opened with, expanded
  std::string currentPath;  // the folder the tree shows

  static constexpr std::size_t kPathLength = 67;

private:
  void ChangeDirectory();
};
