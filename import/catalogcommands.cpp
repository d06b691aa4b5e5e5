/*
 * Runs imports into the catalog with their dialogs: a question for the target, a status window
 * during the work and message boxes for the outcome. Both runs first make sure the catalog is
 * loaded, then merge into the one shared MasterCatalog, save it and close the status window. A
 * failed save is reported but does not undo the merge in memory.
 */
#include "import/catalogcommands.h"

#include "common/helpctx.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statuswindow.h"
#include "import/catalogupdate.h"
#include "import/importcommands.h"
#include "import/ommfile.h"
#include "import/updatesummary.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/extsettings.h"

namespace {

// The order of the radio buttons matters: AskImportTarget reads the second one, value 1, as the
// catalog.
class TTargetDialog : public tv::TDialog {
public:
  TTargetDialog() : TDialog(tv::TRect(0, 0, 40, 9), "Import Into") {
    options |= tv::ofCentered;
    helpCtx = hcCatalog;
    target = new tv::TRadioButtons(tv::TRect(3, 2, 37, 4), {"~S~atellite database", "~C~atalog"});
    Insert(target);
    Insert(new tv::TButton(tv::TRect(6, 5, 18, 7), "~D~one", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(21, 5, 33, 7), "Cancel", tv::cmCancel, tv::bfNormal));
    // Selected after all inserts, so the dialog opens on the choice and not on a button.
    target->Select();
  }
  tv::TRadioButtons* target = nullptr;
};

// A day has 86400 seconds of a million microseconds each, so half a day gives 43,200,000,000.
std::int64_t NowMicros() {
  return static_cast<std::int64_t>(dos::UtcNowDays() * 86400e6);
}

void SaveWithMessage() {
  int dosError = 0;
  if (SaveCatalog(&dosError) != 0)
    ShowInformation({std::string(kCatalogFileName) + " could not be written.", "DOS error " + std::to_string(dosError)},
                    mfError | mfOKButton);
}

}  // namespace

// Without a desktop there is nothing to show the dialog on, and the answer counts as cancelled.
// The target is written only after OK.
bool AskImportTarget(TImportTarget& target) {
  if (tv::TProgram::deskTop == nullptr) return false;
  auto* dialog = new TTargetDialog;
  std::uint16_t value = 0;
  // The choice is copied out in the callback, so the dialog need not be touched after the run.
  std::uint16_t result = RunModalDialog(dialog, [&](std::uint16_t) { value = dialog->target->value; });
  if (result != tv::cmOK) return false;
  target = value == 1 ? TImportTarget::Catalog : TImportTarget::MasterList;
  return true;
}

bool CatalogReady() {
  // Asked before LoadCatalog, which may change the answer. Messages appear only if the catalog was
  // not loaded before this call; the return value follows the load result either way.
  const bool first = !CatalogLoaded();
  const int rc = LoadCatalog();
  if (rc == 0) return true;
  if (rc != kCatalogDamaged) {
    if (first) ShowInformation({CatalogLoadMessage(rc)}, mfError | mfOKButton);
    return false;
  }
  if (first)
    ShowInformation({std::string(kCatalogFileName) + " is damaged", "and was not loaded. The next change",
                     std::string("keeps it as ") + kDamagedCatalogFileName + "."},
                    mfWarning | mfOKButton);
  return true;
}

// Works through the sources in order and stops at the first cancelled one. A single source gets
// its own box, several share one summary at the end.
void UpdateCatalogWithStatus(const std::vector<TElementSource>& sources) {
  // The empty list must be turned away here, as the status window takes its text from the first
  // source.
  if (sources.empty() || !CatalogReady()) return;
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  OpenStatusWindow(Centred(UpdatingLine(sources.front().name)), "", "", "", Centred(kPleaseWait));
  TScreenProgress progress;
  net::TDownloadOptions options = DownloadOptions(*ExtSettings);
  std::vector<std::string> summary;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TElementSource& source = sources[i];
    progress.ShowSource(source.name, i, sources.size());
    TCatalogUpdateOutcome o = UpdateCatalogFromSource(source, MasterCatalog(), progress, options, NowMicros());
    // Several sources close with one box for all, as the master list's do.
    if (sources.size() > 1) {
      summary.push_back(source.name + ": " +
                        (o.update.Imported()    ? CatalogImportLine(o.result)
                         : o.update.Cancelled() ? std::string("Import cancelled.")
                                                : UpdateFailureCause(o.update)));
    } else if (o.update.Imported()) {
      ShowInformation({source.name, CatalogImportLine(o.result)});
    } else if (o.update.Cancelled()) {
      ShowInformation({"Import cancelled."});
    } else {
      ShowInformation(UpdateFailureLines(source, o.update), mfError | mfOKButton);
    }
    if (o.update.Cancelled()) break;
  }
  // The summary has one line per source handled, so its size is the index of the first one left
  // out. With four sources and a cancel at the second, it holds two lines and the loop adds
  // sources three and four.
  for (std::size_t i = summary.size(); sources.size() > 1 && i < sources.size(); ++i)
    summary.push_back(sources[i].name + ": not updated.");
  // Reached after a cancel as well, so that sets merged from earlier sources are kept.
  SaveWithMessage();
  CloseStatusWindow();
  if (sources.size() > 1) ShowUpdateSummary(summary);
}

// The file name also serves as the source of the sets in the catalog. A file that cannot be read
// ends the run before anything is merged or saved.
void ImportFileIntoCatalog(const std::string& fileName) {
  if (!CatalogReady()) return;
  OpenStatusWindow(Centred(ImportingFromLine(fileName)), "", "", "", Centred(kPleaseWait));
  std::string text;
  if (int rc = ReadOmmFile(fileName, text); rc != 0) {
    for (const auto& lines : ClosingMessages(OpenFailed(rc), fileName, TImportList::Satellites))
      ShowInformation(lines);
    CloseStatusWindow();
    return;
  }
  TCatalogImportResult r = ImportIntoCatalog(text, MasterCatalog(), fileName, NowMicros());
  if (!r.isElementText) ShowInformation({"Import cancelled.", "The file holds no element sets:", fileName});
  else ShowInformation({CatalogImportLine(r)});
  SaveWithMessage();
  CloseStatusWindow();
}
