/*
 * Builds and runs the modal box that asks whether a printout goes to the printer or to a disk
 * file, and under what name. The caller's values are loaded into the radio buttons and the name
 * line before the box runs. They are written back in the callback, and only for cmOK, so after a
 * cancel both arguments keep what they held. The name line holds a pointer to the radio buttons,
 * because the choice made there decides how it checks itself.
 */
#include <string>

#include "common/browsebutton.h"
#include "common/filenameline.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "print/printjob.h"
#include "print/ui/printdialogs.h"

namespace {

// The file name is only checked when a file is to be written: with the
// printer chosen, or an empty name (print.out), there is nothing to check.
class TDestinationFileLine : public TFileNameLine {
public:
  TDestinationFileLine(const tv::TRect& bounds, tv::TRadioButtons* aDestination)
      : TFileNameLine(bounds, 255), destination(aDestination) {}
  bool Valid(std::uint16_t command) override {
    // The qualified call goes past TFileNameLine's check to the plain input line's own. Commands
    // other than cmOK take the path below.
    if (command == tv::cmOK && (destination->value == kPrintToPrinter || data.empty()))
      return tv::TInputLine::Valid(command);
    return TFileNameLine::Valid(command);
  }
  tv::TRadioButtons* destination;
};

}  // namespace

bool SelectOutputDestination(int& destination, std::string& fileName) {
  auto* d = new tv::TDialog(tv::TRect(3, 7, 3 + 32, 7 + 11), "Output Destination");
  d->helpCtx = hcOutputDestination;
  auto* where = new tv::TRadioButtons(tv::TRect(3, 2, 25, 4), {"~P~rinter", "Disk ~F~ile"});
  d->Insert(where);
  d->Insert(new tv::TLabel(tv::TRect(3, 1, 25, 2), "P~R~INT TO:", where));
  const tv::TRect lineBounds(3, 6, 25, 7);
  auto* line = new TDestinationFileLine(lineBounds, where);
  d->Insert(line);
  d->Insert(new TBrowseButton(lineBounds, line));
  d->Insert(new tv::TLabel(tv::TRect(3, 5, 28, 6), "DI~S~K FILE TO PRINT TO:", line));
  d->Insert(new tv::TButton(tv::TRect(3, 8, 15, 10), "~D~one", tv::cmOK, tv::bfDefault));
  d->Insert(new tv::TButton(tv::TRect(17, 8, 29, 10), "Cancel", tv::cmCancel, tv::bfNormal));
  where->Select();

  // Button 0 is the printer; a destination other than kPrintToPrinter shows as Disk File.
  const std::uint16_t choice = destination == kPrintToPrinter ? 0 : 1;
  where->SetData(&choice);
  // Cut to the 255 characters the line was built with.
  line->SetText(fileName.substr(0, 255));

  return RunModalDialog(d, [&](std::uint16_t result) {
           if (result != tv::cmOK) return;
           std::uint16_t chosen = 0;
           where->GetData(&chosen);
           destination = chosen == 0 ? kPrintToPrinter : kPrintToFile;
           fileName = line->Text();
         }) == tv::cmOK;
}
