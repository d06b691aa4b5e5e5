#pragma once

#include <cstdint>
#include <string>

#include "install/state.h"
#include "platform/tv/dialog.h"

class TPathInputLine;
namespace tv {
class TParamText;
}

// Length of a path typed in the installer's dialogs.
constexpr int kPathLineLength = 79;

// A path as the installer keeps it: expanded to a full path, without a
// trailing "\" ("A:\" becomes "A:").
std::string InstallPath(const std::string& typed);
// The folder a kept path names, for showing and changing to: "A:" is "A:\".
std::string FolderPath(const std::string& kept);

// "Prepare For Installation" asking for the source path. On Continue the
// path is kept; returns cmOK, or cmCancel when cancelled or when the dialog
// cannot be made (after the low-memory message).
std::uint16_t SourcePathDialog(std::string& sourcePath);

// The Linux folder a DOS path stands for, as the target dialog shows it
// under the path: "= /home/user/OWT3", cut at the front to width.
std::string HostFolderText(const std::string& typed, std::size_t width);

// "Prepare For Installation" asking for the path of each selected part.
// Tab goes to the previous control and Shift+Tab to the next; editing the
// program path moves the other parts below it. Under each path stands the
// Linux folder it names.
class TTargetPathsDialog : public tv::TDialog {
public:
  explicit TTargetPathsDialog(const TInstallState& state);

  void HandleEvent(tv::TEvent& event) override;
  // The selected parts' paths, kept, into the state.
  void ReadPaths(TInstallState& state) const;

  TPathInputLine* lines[kPartCount] = {};
  tv::TParamText* hostLines[kPartCount] = {};

private:
  void ShowHostFolders();
};

// Runs the target paths dialog; on Continue the paths are kept in the state.
std::uint16_t TargetPathsDialog(TInstallState& state);
