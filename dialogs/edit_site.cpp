/*
 * Edits a site record and its horizon mask, the mask in a second dialog opened from the first.
 * EditSite converts the record to fields in the chosen height unit, runs the editor and converts
 * back on Done. The mask travels as text: it is read from the settings under the site's old name,
 * held in the editor while it is open, and stored under the new name after Done. Cancelling the
 * editor therefore drops a mask edited in it.
 */
#include "dialogs/edit_site.h"

#include "common/messagebox.h"
#include "common/modal.h"
#include "dialogs/dialog_ids.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "store/extsettings.h"
#include "store/horizonmasks.h"

// The limits apply to the number as shown, so the height range of -500 to 30000 holds for metres
// and feet alike.
const TSiteFieldSpec kSiteNumericFields[4] = {
    {"La~t~itude", 2, 3, 2, 4, 12, 5, -90, 90},
    {"~L~ongitude", 22, 3, 22, 4, 32, 5, -180, 180},
    {"~H~eight [M]", 2, 5, 2, 6, 12, 7, -500, 30000},
    {"~M~in Elev", 22, 5, 22, 6, 32, 7, -10, 90},
};

TEditSiteDialog::TEditSiteDialog(const TSiteFields& f, bool distKm, std::string maskText)
    : tv::TDialog(tv::TRect(5, 1, 45, 13), "Edit Site"), maskText_(std::move(maskText)) {
  helpCtx = hcEditSite;
  name = new tv::TInputLine(tv::TRect(2, 2, 36, 3), 30);
  Insert(name);
  Insert(new tv::TLabel(tv::TRect(2, 1, 2 + 6, 2), "~N~ame", name));
  for (int i = 0; i < 4; ++i) {
    const TSiteFieldSpec& s = kSiteNumericFields[i];
    reals[i] = new TRealInputLine(tv::TRect(s.x1, s.y1, s.x2, s.y2), 8, s.min, s.max, 4);
    Insert(reals[i]);
    // Row 2 is the height, the one label that depends on the unit.
    const char* label = i == 2 && !distKm ? "~H~eight [Ft]" : s.label;
    Insert(new tv::TLabel(tv::TRect(s.labelX, s.labelY, s.labelX + 15, s.labelY + 1), label, reals[i]));
  }
  Insert(new tv::TButton(tv::TRect(8, 9, 18, 11), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(18, 9, 28, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  // The extension, beside the record's own buttons.
  Insert(new tv::TButton(tv::TRect(28, 9, 38, 11), "Mas~k~", cmSiteMask, tv::bfNormal));
  name->SetText(f.name);
  const double values[4] = {f.latitude, f.longitude, f.height, f.minElevation};
  for (int i = 0; i < 4; ++i) reals[i]->SetData(&values[i]);
  name->Select();
}

TSiteFields TEditSiteDialog::Fields() const {
  TSiteFields f;
  f.name = name->Text();
  double* targets[4] = {&f.latitude, &f.longitude, &f.height, &f.minElevation};
  for (int i = 0; i < 4; ++i) reals[i]->GetData(targets[i]);
  return f;
}

void TEditSiteDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand && event.message.command == cmSiteMask) {
    ClearEvent(event);
    // EditHorizonMask works on a copy, and maskText_ takes it over just when that dialog ends with
    // Done.
    std::string text = maskText_;
    if (EditHorizonMask(text)) maskText_ = text;
  }
}

namespace {

class TMaskDialog : public tv::TDialog {
public:
  explicit TMaskDialog(const std::string& text) : tv::TDialog(tv::TRect(3, 5, 55, 14), "Horizon Mask") {
    helpCtx = hcEditSite;
    line = new tv::TInputLine(tv::TRect(2, 3, 50, 4), 255);
    Insert(line);
    Insert(new tv::TLabel(tv::TRect(2, 1, 50, 2), "~A~zimuth:elevation pairs, degrees", line));
    Insert(new tv::TStaticText(tv::TRect(2, 4, 50, 5), "as 0:5 90:12 180:3 270:8; empty: none"));
    Insert(new tv::TButton(tv::TRect(12, 6, 22, 8), "~D~one", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(24, 6, 34, 8), "Cancel", tv::cmCancel, tv::bfNormal));
    line->SetText(text);
    line->Select();
  }
  bool Valid(uint16_t command) override {
    // Returning false keeps the dialog open with the text as typed. Other commands skip the parse,
    // so Cancel works on a text that is no mask.
    if (command == tv::cmOK && !ParseHorizonMask(line->Text())) {
      MessageBox("\x03Not a horizon mask:\r\x03azimuth:elevation pairs,\r\x03as 0:5 90:12 180:3 270:8",
                 mfError | mfOKButton, hcEditSite);
      return false;
    }
    return tv::TDialog::Valid(command);
  }
  tv::TInputLine* line;
};

}  // namespace

bool EditHorizonMask(std::string& text) {
  auto* d = new TMaskDialog(text);
  return RunModalDialog(d, [&](uint16_t result) {
           // The parse result is used without a test because Valid has refused cmOK for text that
           // does not parse. The caller gets the text as FormatHorizonMask writes it, not as it
           // was typed.
           if (result == tv::cmOK) text = FormatHorizonMask(*ParseHorizonMask(d->line->Text()));
         }) == tv::cmOK;
}

bool EditSite(TSiteEditData& site, bool distKm) {
  // A copy is needed, because site is overwritten before the old and new names are compared.
  const std::string before = site.name;
  const std::string mask = ExtSettings ? SiteMaskText(*ExtSettings, before) : "";
  auto* d = new TEditSiteDialog(SiteToFields(site, distKm), distKm, mask);
  return RunModalDialog(d, [&](uint16_t result) {
           if (result != tv::cmOK) return;
           site = FieldsToSite(d->Fields(), distKm);
           // The line is written only when the mask or the name changed;
           // one the user left unreadable stays as it was.
           std::optional<THorizonMask> m = ParseHorizonMask(d->MaskText());
           // An untouched site writes nothing. Renaming alone does write, since the mask is looked
           // up by name and would not be found under the new one.
           if (ExtSettings && m && (d->MaskText() != mask || site.name != before))
             SetSiteMask(*ExtSettings, site.name, *m);
         }) == tv::cmOK;
}
