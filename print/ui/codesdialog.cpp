/*
 * Lets the user edit the current printer's codes in a modal dialog. The controls are built first,
 * then filled from the current definition, and copied back only when the dialog ends with OK,
 * after which the definition is saved. Each code line checks its own text at that moment, so a
 * malformed code keeps the dialog open and never reaches the definition from here. Cancelling
 * changes neither memory nor file.
 */
#include <memory>
#include <string>

#include "common/filterline.h"
#include "common/helpctx.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/numberlines.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "print/printcodes.h"
#include "print/printerdef.h"
#include "print/printerdeffile.h"
#include "print/ui/printdialogs.h"

namespace {

constexpr int kCodeWidth = 30;

// A code line refuses, when the dialog is to end with OK, a code that would
// send wrong bytes, saying what is wrong.
class TCodeInputLine : public TFilterInputLine {
public:
  TCodeInputLine(const tv::TRect& bounds, std::string aWhat)
      : TFilterInputLine(bounds, int(kMaxCodeLength), TCharSet("0123456789/-")), what(std::move(aWhat)) {}

  // The dialog asks its controls before it closes, and a false answer keeps it open. Only OK is
  // checked, so Cancel works with a bad code still in the line. "/27/64" is refused for its
  // missing last mark and "/300/" for a value above 255. The line is selected before the message,
  // so the user returns to the faulty code.
  bool Valid(std::uint16_t command) override {
    if (command == tv::cmOK) {
      const TCodeCheck check = CheckCode(data);
      if (!check) {
        Select();
        MessageBox("\x03" + what + " code is not valid:\r\x03" + CodeErrorText(check.error) +
                       "\r\x03Write byte values between \"/\" marks,\r\x03such as /27/64/.",
                   mfError | mfOKButton, hcPrinterCodesDialog);
        return false;
      }
    }
    return TFilterInputLine::Valid(command);
  }

  // Subject of the refusal message, written to be followed by " code is not valid".
  std::string what;
};

// Plain pointers to views that belong to the dialog once inserted; they must not be deleted here
// or used after the dialog is gone.
struct TCodesControls {
  TCodeInputLine* normalSpacing;
  TLongInputLine* normalLpi;
  TCodeInputLine* narrowSpacing;
  TLongInputLine* narrowLpi;
  TCodeInputLine* normalWidth;
  TLongInputLine* normalCpi;
  TCodeInputLine* narrowWidth;
  TLongInputLine* narrowCpi;
  TCodeInputLine* init;
  TCodeInputLine* reset;
  TCodeInputLine* boldOn;
  TCodeInputLine* boldOff;
  TCodeInputLine* formFeed;
  tv::TCheckBoxes* boxChars;
};

// The dialog's width less the text's length is halved, with an odd blank left on the right: 52
// characters in a width of 72 start at column 10, and 53 at column 9.
void CentredText(tv::TDialog& d, int row, const std::string& text) {
  const int width = d.size.x;
  const int x = (width - int(text.size())) / 2;
  d.Insert(new tv::TStaticText(tv::TRect(x, row, x + int(text.size()), row + 1), text));
}

// The label takes labelRow and the input the row below, so label row 2 puts the input on row 3.
// The input is made first because the label needs its pointer to pass the focus on. The field
// shows 30 columns, but its text may be up to 255 characters long.
TCodeInputLine* CodeLine(tv::TDialog& d, int x, int labelRow, const std::string& label, const std::string& what) {
  auto* line = new TCodeInputLine(tv::TRect(x, labelRow + 1, x + kCodeWidth, labelRow + 2), what);
  d.Insert(line);
  d.Insert(new tv::TLabel(tv::TRect(x, labelRow, x + kCodeWidth, labelRow + 1), label, line));
  return line;
}

// Both per-inch bounds come from printerdef.h, 1 to 24, so a change of the accepted range there
// reaches these four fields too.
TLongInputLine* PerInchLine(tv::TDialog& d, int x, int labelRow, const std::string& label) {
  auto* line = new TLongInputLine(tv::TRect(x, labelRow + 1, x + 8, labelRow + 2), 6, kMinPerInch, kMaxPerInch);
  d.Insert(line);
  d.Insert(new tv::TLabel(tv::TRect(x, labelRow, x + int(label.size()) + 1, labelRow + 1), label, line));
  return line;
}

}  // namespace

bool ConfigurePrinterCodes() {
  auto* d = new tv::TDialog(tv::TRect(3, 1, 3 + 72, 1 + 22), "Configure Printer Codes");
  d->helpCtx = hcPrinterCodesDialog;
  TCodesControls c{};
  const int left = 3, right = 37;
  CentredText(*d, 1, "[Normal]             LINE SPACING            [Narrow]");
  CentredText(*d, 7, "[Normal]            CHARACTER WIDTH          [Narrow]");
  // Inserted in the order of the stored codes block, which is the Tab order.
  c.normalSpacing = CodeLine(*d, left, 2, "Printer Code", "The normal line spacing");
  c.normalLpi = PerInchLine(*d, left, 4, "Lines Per Inch");
  c.narrowSpacing = CodeLine(*d, right, 2, "Printer Code", "The narrow line spacing");
  c.narrowLpi = PerInchLine(*d, right, 4, "Lines Per Inch");
  c.normalWidth = CodeLine(*d, left, 8, "Printer Code", "The normal character width");
  c.normalCpi = PerInchLine(*d, left, 10, "Characters Per Inch");
  c.narrowWidth = CodeLine(*d, right, 8, "Printer Code", "The narrow character width");
  c.narrowCpi = PerInchLine(*d, right, 10, "Characters Per Inch");
  c.init = CodeLine(*d, left, 13, "INIT", "The INIT");
  c.reset = CodeLine(*d, right, 13, "RESET", "The RESET");
  c.boldOn = CodeLine(*d, left, 15, "BOLD ON", "The BOLD ON");
  c.boldOff = CodeLine(*d, right, 15, "BOLD OFF", "The BOLD OFF");
  c.formFeed = CodeLine(*d, left, 17, "FORM FEED", "The FORM FEED");
  c.boxChars = new tv::TCheckBoxes(tv::TRect(3, 20, 30, 21), {"Use ~I~BM Box Character Set"});
  d->Insert(c.boxChars);
  d->Insert(new tv::TButton(tv::TRect(40, 18, 50, 20), "~D~one", tv::cmOK, tv::bfDefault));
  d->Insert(new tv::TButton(tv::TRect(55, 18, 65, 20), "Cancel", tv::cmCancel, tv::bfNormal));
  // Puts the focus on the first code line, so that typing starts there and not at a button.
  d->SelectNext(false);

  TPrinterCodes& codes = CurrentPrinterDef().codes;
  c.normalSpacing->SetText(codes.normalSpacing);
  c.normalLpi->SetValue(codes.normalLpi);
  c.narrowSpacing->SetText(codes.narrowSpacing);
  c.narrowLpi->SetValue(codes.narrowLpi);
  c.normalWidth->SetText(codes.normalWidth);
  c.normalCpi->SetValue(codes.normalCpi);
  c.narrowWidth->SetText(codes.narrowWidth);
  c.narrowCpi->SetValue(codes.narrowCpi);
  c.init->SetText(codes.init);
  c.reset->SetText(codes.reset);
  c.boldOn->SetText(codes.boldOn);
  c.boldOff->SetText(codes.boldOff);
  c.formFeed->SetText(codes.formFeed);
  // The box data is a bit set with this one box in bit 0. Any nonzero stored value therefore shows
  // as checked and comes back as 1 after OK, so a stored 5 would become 1.
  const std::uint16_t box = codes.ibmBoxChars != 0 ? 1 : 0;
  c.boxChars->SetData(&box);

  bool done = false;
  // The controls are read inside the callback, while the dialog still exists; after this call only
  // done is used. Since codes refers to the program-wide definition, the assignments take effect
  // at once.
  RunModalDialog(d, [&](std::uint16_t result) {
    done = result == tv::cmOK;
    if (!done) return;
    codes.normalSpacing = c.normalSpacing->Text();
    codes.normalLpi = c.normalLpi->Value();
    codes.narrowSpacing = c.narrowSpacing->Text();
    codes.narrowLpi = c.narrowLpi->Value();
    codes.normalWidth = c.normalWidth->Text();
    codes.normalCpi = c.normalCpi->Value();
    codes.narrowWidth = c.narrowWidth->Text();
    codes.narrowCpi = c.narrowCpi->Value();
    codes.init = c.init->Text();
    codes.reset = c.reset->Text();
    codes.boldOn = c.boldOn->Text();
    codes.boldOff = c.boldOff->Text();
    codes.formFeed = c.formFeed->Text();
    std::uint16_t flag = 0;
    c.boxChars->GetData(&flag);
    codes.ibmBoxChars = std::int16_t(flag & 1);
  });
  // True means that OK was chosen and says nothing about the save, which leaves the file alone
  // while FolderWritesAllowed is false.
  if (done) SavePrinterDef();
  return done;
}
