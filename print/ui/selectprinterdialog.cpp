/*
 * Lets the user pick a printer from the list file and makes it the current one. The records read
 * from the file supply both the names shown and the data applied to the current printer
 * definition, which is then saved. Each early return leaves the caller's printerName as it was.
 */
#include <string>
#include <vector>

#include "common/messagebox.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "common/searchlistbox.h"
#include "platform/dos/system.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/stringcollection.h"
#include "print/printerdeffile.h"
#include "print/printerlistfile.h"
#include "print/ui/printdialogs.h"

namespace {

// What a dialog needs beyond the safety pool the program keeps free.
constexpr std::int64_t kDialogMemory = 30000;

}  // namespace

bool SelectPrinter(std::string& printerName) {
  const std::string fileName = PrinterListFileName();
  std::vector<TPrinterRecord> records;
  if (ReadPrinterList(fileName, records) != 0) {
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows:
    // joined to the C of Could it would read as \x03C.
    MessageBox("\x03" "Could not find the printer data file:\r\x03" + fileName, mfWarning | mfOKButton, hcNoPrinterList);
    return false;
  }
  if (dos::MemAvail() < kDialogMemory) {
    LowMemoryMessage();
    return false;
  }
  const std::vector<std::string> names = PrinterNames(records);
  tv::TStringCollection list(125, 10);
  for (const std::string& name : names) list.InsertStr(name);

  auto* d = new tv::TDialog(tv::TRect(5, 3, 5 + 57, 3 + 13), "Select Printer");
  d->helpCtx = hcSelectPrinterDialog;
  auto* bar = new tv::TScrollBar(tv::TRect(44, 2, 45, 12));
  d->Insert(bar);
  auto* box = new TSearchListBox(tv::TRect(2, 2, 44, 12), 1, bar, tv::cmOK);
  d->Insert(box);
  d->Insert(new tv::TLabel(tv::TRect(2, 1, 14, 2), "~P~rinters", box));
  d->Insert(new tv::TButton(tv::TRect(46, 2, 56, 4), "~S~elect", tv::cmOK, tv::bfDefault));
  d->Insert(new tv::TButton(tv::TRect(46, 4, 56, 6), "Cancel", tv::cmCancel, tv::bfNormal));
  box->Select();

  // A printerName that is not in the list leaves the focus on the first entry. The index is looked
  // up in list, not in names, since a string collection need not keep the order of insertion.
  int focus = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (*list.StrAt(i) == printerName) focus = i;
  tv::TListBoxRec rec{&list, std::uint16_t(focus)};
  box->SetData(&rec);

  std::string chosen;
  RunModalDialog(d, [&](std::uint16_t result) {
    if (result == tv::cmOK && list.Count() > 0) {
      box->GetData(&rec);
      if (rec.selection < list.Count()) chosen = *list.StrAt(rec.selection);
    }
    box->NewList(nullptr);  // the list goes before the dialog that shows it
  });
  // Empty after Cancel or with an empty list, so the current definition is neither changed nor
  // saved.
  if (chosen.empty()) return false;
  if (!ApplyPrinterNamed(records, chosen, CurrentPrinterDef())) return false;
  SavePrinterDef();
  printerName = chosen;
  return true;
}
