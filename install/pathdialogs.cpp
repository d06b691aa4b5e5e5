/*
 * Asks for the source and target folders in modal dialogs and turns what is typed into the kept
 * form of a path. A kept path passes through FolderPath and FExpand on its way into a line, and
 * through InstallPath on its way back. RunDialog reads the lines back unless the answer is Cancel,
 * so cancelling leaves the caller's paths alone.
 */
#include "install/pathdialogs.h"

#include <functional>

#include "common/browsebutton.h"
#include "common/filenames.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/pathline.h"
#include "platform/dos/path.h"
#include "platform/tv/button.h"
#include "platform/tv/dospaths.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "platform/dos/path.h"

namespace {

constexpr char kTitle[] = "Prepare For Installation";
constexpr int kDialogWidth = 40;
constexpr int kDialogX = 16, kDialogY = 3;
constexpr int kButtonWidth = 25;
// The installer has no help, so its messages carry none.
constexpr std::uint16_t kNoHelp = 0;

using dos::IsSeparator;

void InsertButtons(tv::TDialog& d, int continueRow, int cancelRow) {
  int x = (kDialogWidth - kButtonWidth) / 2;
  d.Insert(new tv::TButton(tv::TRect(x, continueRow, x + kButtonWidth, continueRow + 2),
                           "Co~n~tinue Installation", tv::cmOK, tv::bfDefault));
  d.Insert(new tv::TButton(tv::TRect(x, cancelRow, x + kButtonWidth, cancelRow + 2), "~C~ancel Installation",
                           tv::cmCancel, tv::bfNormal));
}

// A labelled path line with its browse button; the label sits above the line.
TPathInputLine* InsertPathLine(tv::TDialog& d, int row, int width, const char* label, bool mustExist,
                               const std::string& path) {
  tv::TRect bounds(2, row, 2 + width, row + 1);
  auto* line = new TPathInputLine(bounds, kPathLineLength, mustExist, kNoHelp);
  line->SetText(path);
  d.Insert(line);
  d.Insert(new tv::TLabel(tv::TRect(2, row - 1, 2 + width, row), label, line));
  d.Insert(new TBrowseButton(bounds, line));
  return line;
}

// Runs a dialog on the desktop and disposes of it; cmCancel with the
// low-memory message when it cannot be made.
std::uint16_t RunDialog(tv::TDialog* d, const std::function<void(tv::TDialog&)>& readBack) {
  // The lines belong to the dialog, so they must be read in this callback, while it still exists,
  // and not after the return.
  return RunModalDialog(d, [&](std::uint16_t c) {
    if (c != tv::cmCancel) readBack(*d);
  });
}

constexpr const char* kPartLabels[kPartCount] = {"~P~rogram Path", "~D~ata Path", "D~o~cumentation Path",
                                                 "~G~raphis Path"};
// Indexed in the order of TPart, as the labels are; the entries from 1 on are appended to the
// program path.
constexpr const char* kPartFolders[kPartCount] = {"", "\\DATA", "\\DOC", "\\GRAPHICS"};

int SelectedCount(const TInstallState& state) {
  int n = 0;
  for (bool s : state.selected) n += s ? 1 : 0;
  return n;
}

}  // namespace

std::string InstallPath(const std::string& typed) {
  std::string p = tv::FExpand(typed);
  if (!p.empty() && IsSeparator(p.back())) p.pop_back();
  return p;
}

std::string FolderPath(const std::string& kept) {
  // A bare "A:" means the drive's current folder in DOS, so the root's backslash must be back
  // before the path is expanded.
  if (kept.size() == 2 && kept[1] == ':') return kept + "\\";
  return kept;
}

std::uint16_t SourcePathDialog(std::string& sourcePath) {
  auto* d = new tv::TDialog(tv::TRect(kDialogX, kDialogY, kDialogX + kDialogWidth, kDialogY + 9), kTitle);
  TPathInputLine* line = InsertPathLine(*d, 2, 32, "~S~ource Path", true, tv::FExpand(FolderPath(sourcePath)));
  InsertButtons(*d, 4, 6);
  line->Select();
  return RunDialog(d, [&](tv::TDialog&) { sourcePath = InstallPath(line->Text()); });
}

std::string HostFolderText(const std::string& typed, std::size_t width) {
  std::string host = dos::HostPath(InstallPath(typed));
  std::string text = host.empty() ? "= (a drive without a folder)" : "= " + host;
  // The mark takes 5 columns: at width 36 the last 31 characters follow it. A width below 5 would
  // make the unsigned width - 5 wrap around, so narrow widths leave the text uncut.
  if (text.size() > width && width > 5) text = "= ..." + text.substr(text.size() - (width - 5));
  return text;
}

// A selected part takes three rows (label, path, host folder), so one part makes the box 10 rows
// high and four make it 19. Parts not selected keep null entries in both arrays, which the other
// methods must test for.
TTargetPathsDialog::TTargetPathsDialog(const TInstallState& aState)
    : TDialog(tv::TRect(kDialogX, kDialogY, kDialogX + kDialogWidth, kDialogY + 7 + 3 * SelectedCount(aState)),
              kTitle) {
  int row = 2;
  for (int k = 0; k < kPartCount; ++k) {
    if (!aState.selected[k]) continue;
    lines[k] = InsertPathLine(*this, row, 30, kPartLabels[k], false, tv::FExpand(FolderPath(aState.paths[k])));
    hostLines[k] = new tv::TParamText(tv::TRect(2, row + 1, kDialogWidth - 2, row + 2));
    Insert(hostLines[k]);
    row += 3;
  }
  ShowHostFolders();
  InsertButtons(*this, size.y - 5, size.y - 3);
  for (TPathInputLine* line : lines) {
    if (line != nullptr) {
      line->Select();
      break;
    }
  }
}

void TTargetPathsDialog::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown &&
      (event.keyDown.keyCode == tv::kbTab || event.keyDown.keyCode == tv::kbShiftTab)) {
    FocusNext(event.keyDown.keyCode == tv::kbTab);
    ClearEvent(event);
    return;
  }
  TPathInputLine* program = lines[static_cast<int>(TPart::Program)];
  // The text is copied before the base class handles the event, so an edit is found by comparison,
  // whatever kind of event made it.
  std::string before = program ? program->Text() : std::string();
  TDialog::HandleEvent(event);
  ShowHostFolders();
  if (program == nullptr || program->Text() == before) return;
  // The new base overwrites the other parts' lines, even ones edited by hand: "D:\ORB\" gives
  // "D:\ORB\DATA", and the root "C:\" gives "C:\DATA".
  std::string base = InstallPath(program->Text());
  for (int k = 1; k < kPartCount; ++k) {
    if (lines[k] == nullptr) continue;
    lines[k]->SetText(base + kPartFolders[k]);
    lines[k]->DrawView();
  }
  ShowHostFolders();
}

void TTargetPathsDialog::ShowHostFolders() {
  for (int k = 0; k < kPartCount; ++k) {
    if (lines[k] == nullptr || hostLines[k] == nullptr) continue;
    std::string text = HostFolderText(lines[k]->Text(), static_cast<std::size_t>(hostLines[k]->size.x));
    // This runs after events that change nothing, so equal text is left alone. The "%s" keeps a
    // percent sign in a path from being read as a format.
    if (text != hostLines[k]->GetText()) hostLines[k]->SetText("%s", {text});
  }
}

void TTargetPathsDialog::ReadPaths(TInstallState& out) const {
  for (int k = 0; k < kPartCount; ++k)
    if (lines[k] != nullptr) out.paths[k] = InstallPath(lines[k]->Text());
}

std::uint16_t TargetPathsDialog(TInstallState& state) {
  auto* d = new TTargetPathsDialog(state);
  return RunDialog(d, [&](tv::TDialog& dialog) { static_cast<TTargetPathsDialog&>(dialog).ReadPaths(state); });
}
