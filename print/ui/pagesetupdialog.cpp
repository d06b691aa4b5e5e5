/*
 * Lets the user edit the page setup of the current printer definition and saves it after OK.
 * PageSetup builds and fills the controls and runs the dialog. ReadControls gathers them into one
 * TPageSetup, both for the dialog's check of the margins and for the final copy, so the values
 * checked are the values stored.
 */
#include <string>

#include "common/messagebox.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "common/numberlines.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "print/pagegeometry.h"
#include "print/printerdef.h"
#include "print/printerdeffile.h"
#include "print/ui/printdialogs.h"

namespace {

// Borrowed pointers to controls that the dialog owns, usable only while it exists.
struct TPageControls {
  tv::TRadioButtons* lineSpacing;
  tv::TRadioButtons* charWidth;
  TRealInputLine* pageWidth;
  TRealInputLine* pageLength;
  TRealInputLine* leftMargin;
  TRealInputLine* topMargin;
  TRealInputLine* bottomMargin;
  tv::TRadioButtons* formAdvance;
};

// The result is the index of the chosen button, so the order of the button texts decides what is
// stored: 0 for the first, 1 for the second.
std::int16_t GetChoice(tv::TRadioButtons* buttons) {
  std::uint16_t v = 0;
  buttons->GetData(&v);
  return std::int16_t(v);
}

// Builds a fresh setup and leaves the definition alone, so it can be called for a trial before
// anything is accepted.
TPageSetup ReadControls(const TPageControls& c) {
  TPageSetup p;
  p.lineSpacing = GetChoice(c.lineSpacing);
  p.charWidth = GetChoice(c.charWidth);
  p.pageWidth = c.pageWidth->Value();
  p.pageLength = c.pageLength->Value();
  p.leftMargin = c.leftMargin->Value();
  p.topMargin = c.topMargin->Value();
  p.bottomMargin = c.bottomMargin->Value();
  p.formAdvance = GetChoice(c.formAdvance);
  return p;
}

// Besides each field's own range, the margins must leave a printable line:
// a page without one would put every line on a sheet of its own.
class TPageSetupDialog : public tv::TDialog {
public:
  TPageSetupDialog() : TDialog(tv::TRect(3, 2, 3 + 44, 2 + 15), "Page Setup") {}
  bool Valid(std::uint16_t command) override {
    // The fields check their own ranges first, so the geometry below is computed only from values
    // that have passed.
    if (!TDialog::Valid(command)) return false;
    // Other commands, Cancel among them, need no printable page and may close the dialog.
    if (command != tv::cmOK) return true;
    // Combines the codes already stored with the page values still in the controls, so a bad setup
    // is refused before it reaches the definition.
    const TPageGeometry g = ComputePageGeometry(CurrentPrinterDef().codes, ReadControls(controls));
    if (g.linesPerPage < 1) {
      controls.topMargin->Select();
      MessageBox("\x03The top and bottom margins leave\r\x03no room for printing on the page.",
                 mfError | mfOKButton, hcPageSetupDialog);
      return false;
    }
    return true;
  }
  // PageSetup must fill in all of these before the dialog runs, because Valid reads through them
  // on OK.
  TPageControls controls{};
};

// The label is 19 columns wide, so one starting at column 3 ends just where the right column
// begins, at 22.
TRealInputLine* RealLine(tv::TDialog& d, int x, int labelRow, const std::string& label, double min, double max) {
  auto* line = new TRealInputLine(tv::TRect(x, labelRow + 1, x + 10, labelRow + 2), 10, min, max, 2);
  d.Insert(line);
  d.Insert(new tv::TLabel(tv::TRect(x, labelRow, x + 19, labelRow + 1), label, line));
  return line;
}

void SetChoice(tv::TRadioButtons* buttons, std::int16_t v) {
  // There are two buttons, so any nonzero value selects the second: a stored 5 shows as 1, and OK
  // then stores 1.
  const std::uint16_t value = v != 0 ? 1 : 0;
  buttons->SetData(&value);
}

}  // namespace

bool PageSetup() {
  auto* d = new TPageSetupDialog;
  d->helpCtx = hcPageSetupDialog;
  // Refers to the dialog's own member, so each control assigned here is at once visible to Valid.
  TPageControls& c = d->controls;
  c.lineSpacing = new tv::TRadioButtons(tv::TRect(3, 2, 20, 4), {"Normal", "Narrow"});
  d->Insert(c.lineSpacing);
  d->Insert(new tv::TLabel(tv::TRect(3, 1, 20, 2), "~L~ine Spacing", c.lineSpacing));
  c.charWidth = new tv::TRadioButtons(tv::TRect(22, 2, 39, 4), {"Normal", "Narrow"});
  d->Insert(c.charWidth);
  d->Insert(new tv::TLabel(tv::TRect(22, 1, 39, 2), "~C~haracter Width", c.charWidth));
  c.pageWidth = RealLine(*d, 3, 5, "Page ~W~idth (in.)", kMinPageWidth, kMaxPageWidth);
  c.pageLength = RealLine(*d, 3, 7, "Page Len~g~th (in.)", kMinPageLength, kMaxPageLength);
  c.leftMargin = RealLine(*d, 22, 5, "Lef~t~ Margin (in.)", kMinMargin, kMaxMargin);
  c.topMargin = RealLine(*d, 22, 7, "T~o~p Margin (in.)", kMinMargin, kMaxMargin);
  c.bottomMargin = RealLine(*d, 22, 9, "~B~ottom Margin (in.)", kMinMargin, kMaxMargin);
  // EndPage compares the stored index with kLineFeed, so these two texts must keep their order.
  c.formAdvance = new tv::TRadioButtons(tv::TRect(3, 12, 20, 14), {"For~m~ Feed", "Li~n~e Feed"});
  d->Insert(c.formAdvance);
  d->Insert(new tv::TLabel(tv::TRect(3, 11, 24, 12), "Form Ad~v~ance Type:", c.formAdvance));
  d->Insert(new tv::TButton(tv::TRect(21, 12, 31, 14), "~D~one", tv::cmOK, tv::bfDefault));
  d->Insert(new tv::TButton(tv::TRect(32, 12, 42, 14), "Cancel", tv::cmCancel, tv::bfNormal));
  // Steps on from the button inserted last, which brings the focus to the first control.
  d->SelectNext(false);

  TPageSetup& page = CurrentPrinterDef().page;
  SetChoice(c.lineSpacing, page.lineSpacing);
  SetChoice(c.charWidth, page.charWidth);
  c.pageWidth->SetValue(page.pageWidth);
  c.pageLength->SetValue(page.pageLength);
  c.leftMargin->SetValue(page.leftMargin);
  c.topMargin->SetValue(page.topMargin);
  c.bottomMargin->SetValue(page.bottomMargin);
  SetChoice(c.formAdvance, page.formAdvance);

  bool done = false;
  RunModalDialog(d, [&](std::uint16_t result) {
    done = result == tv::cmOK;
    // Replaces the whole setup in the live definition, and does so while the controls can still be
    // read.
    if (done) page = ReadControls(c);
  });
  if (done) SavePrinterDef();
  return done;
}
