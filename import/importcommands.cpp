#include "import/importcommands.h"

#include "common/browsebutton.h"
#include "common/filenameline.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statuswindow.h"
#include "import/amsat.h"
#include "import/ommfile.h"
#include "import/oldfiles.h"
#include "import/sitefile.h"
#include "import/transmitterimport.h"
#include "import/twoline.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

constexpr char kCentre = '\x03';
constexpr int kMaxFileName = 255;


TImportList ListOf(TImportKind kind) {
  return kind == TImportKind::OldSites || kind == TImportKind::SiteFile ? TImportList::Sites
                                                                         : TImportList::Satellites;
}

class TImportDialog : public tv::TDialog {
public:
  TImportDialog(const TImportDialogText& text, std::uint16_t context)
      : TDialog(tv::TRect(3, 7, 43, 15), text.title) {
    helpCtx = context;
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
    line->SetText(text.defaultFile);
    line->Select();
  }

  TFileNameLine* line = nullptr;
};

}  // namespace

std::string Centred(const std::string& text) { return kCentre + text; }

void TScreenProgress::SetStatusLine(const std::string& text, int n) { ::SetStatusLine(Centred(text), n); }
bool TScreenProgress::EscPressed() { return tv::EscPressed(); }

void ShowInformation(const std::vector<std::string>& lines, std::uint16_t options) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\r';
    text += Centred(line);
  }
  MessageBox(text, options, 0);
}

const TImportDialogText& ImportDialogText(TImportKind kind) {
  static const TImportDialogText kTexts[] = {
      {"NORAD File Import", "~N~ORAD INPUT FILENAME:", 24, kTwoLineFileName},
      {"AMSAT File Import", "~A~MSAT INPUT FILENAME:", 24, kAmsatFileName},
      {"OWT 1.x/2.x Satellite File Import", "~O~WT INPUT FILENAME:", 22, kOldSatFileName},
      {"OWT 1.x/2.x Observer File Import", "~O~WT OBSERVER FILENAME:", 25, kOldSiteFileName},
      {"SITE File Import", "~S~ITE INPUT FILENAME:", 23, kSiteTextFileName},
      {"OMM File Import", "~O~MM INPUT FILENAME:", 22, kOmmFileName},
      {"Transmitter File Import", "~T~RANSMITTER INPUT FILENAME:", 31, "transmitters.json"},
  };
  return kTexts[static_cast<int>(kind)];
}

TImportResult ImportFile(TImportKind kind, const std::string& fileName, TImportProgress& progress) {
  switch (kind) {
    case TImportKind::Norad: return ImportTwoLineFile(fileName, MasterSats(), progress);
    case TImportKind::Amsat: return ImportAmsatFile(fileName, MasterSats(), progress);
    case TImportKind::OldSats: return ImportOldSatFile(fileName, MasterSats(), progress);
    case TImportKind::OldSites: return ImportOldSiteFile(fileName, MasterSites(), progress);
    case TImportKind::SiteFile: return ImportSiteFile(fileName, MasterSites(), progress);
    case TImportKind::Omm: return ImportOmmFile(fileName, MasterSats(), progress);
    case TImportKind::Transmitters: break;  // not a list import: RunTransmitterImport
  }
  return {};
}

bool AskImportFile(TImportKind kind, std::uint16_t helpCtx, std::string& fileName) {
  if (tv::TProgram::deskTop == nullptr) return false;
  auto* dialog = new TImportDialog(ImportDialogText(kind), helpCtx);
  std::uint16_t result = RunModalDialog(dialog, [&](std::uint16_t) { fileName = dialog->line->Text(); });
  return result == tv::cmOK && !fileName.empty();
}

TImportResult ImportWithStatus(TImportKind kind, const std::string& fileName) {
  OpenStatusWindow(Centred(ImportingFromLine(fileName)), "", "", "", Centred(kPleaseWait));
  TScreenProgress progress;
  TImportResult result = ImportFile(kind, fileName, progress);
  // The run's messages come while its status window still shows.
  for (const auto& lines : ClosingMessages(result, fileName, ListOf(kind))) ShowInformation(lines);
  CloseStatusWindow();
  return result;
}

bool RunTransmitterImport(std::uint16_t helpCtx) {
  std::string fileName;
  if (!AskImportFile(TImportKind::Transmitters, helpCtx, fileName)) return false;
  OpenStatusWindow(Centred(ImportingFromLine(fileName)), "", "", "", Centred(kPleaseWait));
  const TTransmitterImport result = ImportTransmitterFile(fileName, Transmitters());
  ShowInformation(TransmitterImportLines(result, fileName), result.Ok() ? mfInformation | mfOKButton
                                                                         : mfError | mfOKButton);
  CloseStatusWindow();
  return result.Ok();
}

void RunImportCommand(TImportKind kind, std::uint16_t helpCtx) {
  if (kind == TImportKind::Transmitters) {
    RunTransmitterImport(helpCtx);
    return;
  }
  std::string fileName;
  if (AskImportFile(kind, helpCtx, fileName)) ImportWithStatus(kind, fileName);
}
