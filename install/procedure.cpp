/*
 * Runs the installation from the first dialog to the closing message. The source path leads to the
 * script, the script is read and its path lines applied, the target dialog settles the paths, and
 * then the lines run in order until one fails or Esc is pressed. All stages share the one state,
 * so their order matters.
 */
#include "install/procedure.h"

#include "common/messagebox.h"
#include "common/statuswindow.h"
#include "common/text/text.h"
#include "install/filecopy.h"
#include "install/pathdialogs.h"
#include "install/steps.h"
#include "platform/dos/path.h"
#include "platform/tv/commands.h"
#include "platform/tv/keyboard.h"

namespace {

constexpr std::uint16_t kNoHelp = 0;
constexpr char kScriptName[] = "install.cfg";

void NotCompleted() {
  MessageBox("\r\x03Installation has not been completed satisfactorily.", mfWarning | mfOKButton, kNoHelp);
}

bool RunScript(TInstallState& state, const TInstallSystem& system) {
  for (const std::string& line : state.script.lines) {
    if (IsComment(line)) continue;
    // A key typed while the script runs is read here; Esc stops the run.
    if (tv::EscPressed()) return false;
    if (!RunCommandLine(state, system, line)) return false;
  }
  return true;
}

}  // namespace

// The first letter of a command names the action and the second the part it is for. Lines with an
// unknown action or part, or for a part not selected, count as succeeded, so the script goes on
// past them.
bool RunCommandLine(TInstallState& state, const TInstallSystem& system, const std::string& line) {
  TScriptCommand c;
  if (!ParseCommandLine(line, c)) return true;
  // Tested before the part letters, because this command belongs to no part and must run whatever
  // is selected.
  if (c.command == "ID") return DiskStep(state, RemoveSpaces(c.first), c.second);
  TPart part;
  if (c.command.size() != 2 || !PartOfLetter(c.command[1], part)) return true;
  if (!state.Selected(part)) return true;
  const std::string& target = state.Path(part);
  switch (c.command[0]) {
    case 'C': return CopyStep(state, target, RemoveSpaces(c.first), RemoveSpaces(c.first), false);
    // An append names its source and its target separately, while a copy uses one name for both.
    case 'A': return CopyStep(state, target, RemoveSpaces(c.first), RemoveSpaces(c.second), true);
    case 'E': return ExtractStep(state, system, target, RemoveSpaces(c.first));
    case 'R': return RemoveStep(target, RemoveSpaces(c.first));
    case 'S': return SpaceStep(system, target, c.first);
    default: return true;
  }
}

TInstallResult RunInstallation(TInstallState& state, const TInstallSystem& system) {
  if (SourcePathDialog(state.sourcePath) != tv::cmOK) return TInstallResult::Cancelled;

  std::string scriptPath = JoinPath(state.sourcePath, kScriptName);
  if (ReadScript(scriptPath, state.script) != 0) {
    // The literals are split after \x03 because a hex escape takes in every hex digit that
    // follows: "\x03C" would be the single character 0x3C.
    MessageBox("\x03" "Could not read " + scriptPath + "\r\r\x03" "Cannot continue with the installation.",
               mfError | mfOKButton, kNoHelp);
    NotCompleted();
    return TInstallResult::Failed;
  }
  // Must come before the target dialog, which is built from the state.
  ApplyPathLines(state);

  if (TargetPathsDialog(state) != tv::cmOK) {
    MessageBox("\r\x03Installation Cancelled.", mfInformation | mfOKButton, kNoHelp);
    return TInstallResult::Cancelled;
  }

  OpenStatusWindow("Installation In Progress..");
  bool ok = RunScript(state, system);
  // Closed on success and failure alike, before either closing message is shown.
  CloseStatusWindow();
  if (!ok) {
    NotCompleted();
    return TInstallResult::Failed;
  }
  MessageBox("\x03Installation is now complete.\r\x03Make sure you read README \r\x03"
             "for information on how to proceed.",
             mfInformation | mfOKButton, kNoHelp);
  dos::ChDir(FolderPath(state.Path(TPart::Program)));
  return TInstallResult::Completed;
}
