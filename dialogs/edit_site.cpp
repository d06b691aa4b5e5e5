/*
 * Edits one site record in a modal form with a name and four numeric lines. EditSite passes the
 * same distKm to the conversion into fields, to the height label and to the conversion back; a
 * mismatch would rescale the height. The record is overwritten only when the dialog ends with
 * Done.
 */
#include "dialogs/edit_site.h"

#include "common/modal.h"
#include "dialogs/dialog_ids.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"

// The limits go to the input lines unscaled, so the height's -500 to 30000 counts in whichever
// unit is shown.
const TSiteFieldSpec kSiteNumericFields[4] = {
    {"La~t~itude", 2, 3, 2, 4, 12, 5, -90, 90},
    {"~L~ongitude", 22, 3, 22, 4, 32, 5, -180, 180},
    {"~H~eight [M]", 2, 5, 2, 6, 12, 7, -500, 30000},
    {"~M~in Elev", 22, 5, 22, 6, 32, 7, -10, 90},
};

TEditSiteDialog::TEditSiteDialog(const TSiteFields& f, bool distKm)
    : tv::TDialog(tv::TRect(5, 1, 45, 13), "Edit Site") {
  helpCtx = hcEditSite;
  name = new tv::TInputLine(tv::TRect(2, 2, 36, 3), 30);
  Insert(name);
  Insert(new tv::TLabel(tv::TRect(2, 1, 2 + 6, 2), "~N~ame", name));
  for (int i = 0; i < 4; ++i) {
    const TSiteFieldSpec& s = kSiteNumericFields[i];
    reals[i] = new TRealInputLine(tv::TRect(s.x1, s.y1, s.x2, s.y2), 8, s.min, s.max, 4);
    Insert(reals[i]);
    const char* label = i == 2 && !distKm ? "~H~eight [Ft]" : s.label;
    Insert(new tv::TLabel(tv::TRect(s.labelX, s.labelY, s.labelX + 15, s.labelY + 1), label, reals[i]));
  }
  Insert(new tv::TButton(tv::TRect(8, 9, 18, 11), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(18, 9, 28, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  name->SetText(f.name);
  // Follows the table's order, as targets does in Fields. Index 2 is the height in both, and the
  // label choice above relies on it too.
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

bool EditSite(TSiteEditData& site, bool distKm) {
  auto* d = new TEditSiteDialog(SiteToFields(site, distKm), distKm);
  return RunModalDialog(d, [&](uint16_t result) {
           if (result == tv::cmOK) site = FieldsToSite(d->Fields(), distKm);
         }) == tv::cmOK;
}
