/*
 * Puts the file imports on the screen: a dialog asks for the file, a status window shows the run,
 * and message boxes close it. RunImportCommand ties these together and may send element sets to
 * the catalog instead of the master list. ImportFile is the part without windows, reporting only
 * through the TImportProgress it is given. Transmitter files have no row in the format table, so
 * RunTransmitterImport brings its own dialog texts and follows the same path by itself.
 */
#include "import/importcommands.h"

#include "common/browsebutton.h"
#include "common/filenameline.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statuswindow.h"
#include "import/catalogcommands.h"
#include "import/elementupdate.h"
#include "import/transmitterimport.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "store/catalogdb.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

constexpr char kCentre = '\x03';
constexpr int kMaxFileName = 255;


TImportList ListOf(TImportKind kind) { return ElementFormatOf(kind).list; }

class TImportDialog : public tv::TDialog {
public:
  TImportDialog(const TImportDialogText& text, std::uint16_t context)
      : TDialog(tv::TRect(3, 7, 43, 15), text.title) {
    helpCtx = context;
    // Made before the label, which takes a pointer to it, though the label is inserted first.
    line = new TFileNameLine(tv::TRect(3, 2, 25, 3), kMaxFileName);
    Insert(new tv::TLabel(tv::TRect(2, 1, text.labelRight, 2), text.label, line));
    Insert(line);
    Insert(new TBrowseButton(tv::TRect(3, 2, 25, 3), line));
    auto* done = new tv::TButton(tv::TRect(10, 5, 20, 7), "~D~one", tv::cmOK, tv::bfDefault);
    auto* cancel = new tv::TButton(tv::TRect(25, 5, 35, 7), "Cancel", tv::cmCancel, tv::bfNormal);
    done->helpCtx = 0;
    cancel->helpCtx = 0;
    Insert(done);
    Insert(cancel);
    // The proposed name is set and selected after all inserts, so the dialog opens with the input
    // line active, not a button.
    line->SetText(text.defaultFile);
    line->Select();
  }

  TFileNameLine* line = nullptr;
};

}  // namespace

std::string Centred(const std::string& text) { return kCentre + text; }

// The leading :: picks the free function; without it the method would call itself.
void TScreenProgress::SetStatusLine(const std::string& text, int n) { ::SetStatusLine(Centred(text), n); }
bool TScreenProgress::EscPressed() { return tv::EscPressed(); }

void TScreenProgress::ShowSource(const std::string& name, std::size_t index, std::size_t count) {
  SetStatusLine(UpdatingLine(name), 1);
  SetStatusLine("Source " + std::to_string(index + 1) + " of " + std::to_string(count), 2);
  SetStatusLine("", 3);
  SetStatusLine("", 4);
}

void ShowInformation(const std::vector<std::string>& lines, std::uint16_t options) {
  std::string text;
  for (const std::string& line : lines) {
    // Each line gets its own centring mark, so "A" and "B" become \x03A\r\x03B. The mark also
    // makes the text non-empty after an empty first line, which keeps the separator right.
    if (!text.empty()) text += '\r';
    text += Centred(line);
  }
  MessageBox(text, options, 0);
}

const TImportDialogText& ImportDialogText(TImportKind kind) { return ElementFormatOf(kind).dialog; }

// Runs the row's reader on the matching master list. A row with neither reader would give an empty
// result.
TImportResult ImportFile(TImportKind kind, const std::string& fileName, TImportProgress& progress) {
  const TElementFormat& format = ElementFormatOf(kind);
  if (format.readSats != nullptr) return format.readSats(fileName, MasterSats(), progress);
  if (format.readSites != nullptr) return format.readSites(fileName, MasterSites(), progress);
  return {};
}

bool AskImportFile(TImportKind kind, std::uint16_t helpCtx, std::string& fileName) {
  if (tv::TProgram::deskTop == nullptr) return false;
  auto* dialog = new TImportDialog(ImportDialogText(kind), helpCtx);
  // The name is taken in the callback; the dialog pointer is not used once RunModalDialog has
  // returned.
  std::uint16_t result = RunModalDialog(dialog, [&](std::uint16_t) { fileName = dialog->line->Text(); });
  // Done with an empty line counts as no choice, the same as Cancel.
  return result == tv::cmOK && !fileName.empty();
}

TImportResult ImportWithStatus(TImportKind kind, const std::string& fileName) {
  // The three middle lines start blank for the run to fill through TScreenProgress.
  OpenStatusWindow(Centred(ImportingFromLine(fileName)), "", "", "", Centred(kPleaseWait));
  TScreenProgress progress;
  TImportResult result = ImportFile(kind, fileName, progress);
  // The run's messages come while its status window still shows.
  for (const auto& lines : ClosingMessages(result, fileName, ListOf(kind))) ShowInformation(lines);
  CloseStatusWindow();
  return result;
}

bool RunTransmitterImport(std::uint16_t helpCtx) {
  static const TImportDialogText kText{"Transmitter File Import", "~T~RANSMITTER INPUT FILENAME:", 31,
                                       "transmitters.json"};
  std::string fileName;
  if (tv::TProgram::deskTop == nullptr) return false;
  auto* dialog = new TImportDialog(kText, helpCtx);
  if (RunModalDialog(dialog, [&](std::uint16_t) { fileName = dialog->line->Text(); }) != tv::cmOK || fileName.empty())
    return false;
  OpenStatusWindow(Centred(ImportingFromLine(fileName)), "", "", "", Centred(kPleaseWait));
  const TTransmitterImport result = ImportTransmitterFile(fileName, Transmitters());
  // The same call reports success and failure; only the box's kind changes with result.Ok().
  ShowInformation(TransmitterImportLines(result, fileName), result.Ok() ? mfInformation | mfOKButton
                                                                         : mfError | mfOKButton);
  CloseStatusWindow();
  return result.Ok();
}

void RunImportCommand(TImportKind kind, std::uint16_t helpCtx) {
  std::string fileName;
  if (!AskImportFile(kind, helpCtx, fileName)) return;
  // Element sets may go into the catalog instead, once there is one.
  if (ElementFormatOf(kind).internetSource && CatalogInUse()) {
    TImportTarget target = TImportTarget::MasterList;
    // Leaving the question unanswered drops the whole command, and nothing is imported.
    if (!AskImportTarget(target)) return;
    if (target == TImportTarget::Catalog) {
      ImportFileIntoCatalog(fileName);
      return;
    }
  }
  ImportWithStatus(kind, fileName);
}
