/*
 * Edits one satellite's name, catalog number, elements and frequencies in a modal dialog.
 * EditSatellite turns the record into field values, fills the dialog from them and, on Done, turns
 * the controls back into elements and frequencies in the caller's buffer. Any other ending leaves
 * the buffer alone and puts back the radio settings read beforehand. The field table, the reals
 * array and the value lists in the constructor and in Fields share one order, so they must be
 * changed together.
 */
#include "dialogs/edit_satellite.h"

#include <cstring>
#include <limits>

#include "common/commands.h"
#include "common/modal.h"
#include "dialogs/dialog_ids.h"
#include "platform/dos/clock.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "common/elementage.h"
#include "radio/ui/transmitter_dialog.h"
#include "store/extsettings.h"
#include "store/satradio.h"
#include "store/transmitter.h"
#include "store/satellite.h"

namespace {

// The largest 6-byte real below 1: 1 - 2^-40.
constexpr double kMaxEccentricity = 1.0 - 1.0 / 1099511627776.0;
constexpr int kFieldWidth = 16;  // input lines are 18 columns with their margins
constexpr int kLabelWidth = 18;

void AddLabel(tv::TDialog* d, int x, int y, const char* text, tv::TView* link) {
  // The label holds a pointer to its field, so that its hot key can move the focus there; the
  // field must therefore exist first.
  d->Insert(new tv::TLabel(tv::TRect(x, y, x + kLabelWidth, y + 1), text, link));
}


}  // namespace

// Entry 0 is the year, and entry i + 1 describes reals[i]: Mean Motion is entry 8 and therefore
// reals[7]. HandleEvent relies on the two frequencies being reals[9] and reals[10].
const TSatFieldSpec kSatNumericFields[12] = {
    {"Epoch ~Y~ear", 2, 3, true, 2, 0, 70, 99},
    {"Epoch ~D~ay", 23, 3, false, 16, 10, 0, 367},
    {"~D~ecay Rate", 2, 5, false, 16, 10, -99, 99},
    {"~I~nclination", 23, 5, false, 16, 10, 0, 180},
    {"~R~t Asc of Node", 2, 7, false, 16, 10, 0, 360},
    {"~E~ccentricity", 23, 7, false, 16, 10, 0, kMaxEccentricity},
    {"Arg. Of ~P~erigee", 2, 9, false, 16, 10, 0, 360},
    {"Mean ~A~nomaly", 23, 9, false, 16, 10, 0, 360},
    {"~M~ean Motion", 2, 11, false, 16, 10, 0.1, 22},
    {"~R~evolution", 23, 11, false, 16, 10, 0, 999999},
    {"Frequency ~1~", 2, 14, false, 16, 4, 0, 999999},
    {"Frequency ~2~", 23, 14, false, 16, 4, 0, 999999},
};

TEditSatDialog::TEditSatDialog(const TSatFields& f) : tv::TDialog(tv::TRect(5, 1, 50, 23), "Edit Satellite") {
  helpCtx = hcEditSat;
  name = new tv::TInputLine(tv::TRect(2, 2, 2 + kFieldWidth + 2, 3), 30);
  Insert(name);
  AddLabel(this, 2, 1, "~N~ame", name);
  catalog = new tv::TInputLine(tv::TRect(23, 2, 23 + kFieldWidth + 2, 3), 5);
  Insert(catalog);
  AddLabel(this, 23, 1, "~C~atalog #", catalog);

  const TSatFieldSpec& ys = kSatNumericFields[0];
  year = new TYearInputLine(tv::TRect(ys.x, ys.y + 1, ys.x + 4, ys.y + 2), kEpochYearMessage);
  Insert(year);
  AddLabel(this, ys.x, ys.y, ys.label, year);
  for (int i = 0; i < 11; ++i) {
    const TSatFieldSpec& s = kSatNumericFields[i + 1];
    reals[i] = new TRealInputLine(tv::TRect(s.x, s.y + 1, s.x + kFieldWidth + 2, s.y + 2), s.length, s.min, s.max,
                                  s.decimals);
    Insert(reals[i]);
    AddLabel(this, s.x, s.y, s.label, reals[i]);
  }
  Insert(new tv::TButton(tv::TRect(3, 19, 13, 21), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(13, 19, 23, 21), "Cancel", tv::cmCancel, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(25, 19, 41, 21), "~T~ransmitter", cmChooseTransmitter, tv::bfNormal));

  name->SetText(f.name);
  catalog->SetText(f.catalog);
  year->SetData(&f.epochYear);
  const double values[11] = {f.epochDay,   f.decay,       f.inclination, f.ascNode,    f.eccentricity, f.argPerigee,
                             f.meanAnomaly, f.meanMotion, f.revolution,  f.freq1,      f.freq2};
  for (int i = 0; i < 11; ++i) reals[i]->SetData(&values[i]);
  // Selected last, so that editing starts at the name and not at a control inserted later.
  name->Select();
}

void TEditSatDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  if (event.what != tv::evCommand || event.message.command != cmChooseTransmitter) return;
  ClearEvent(event);
  // The event is already cleared, so without a satellite the button does nothing.
  if (transmitterSat == nullptr) return;
  // The choice is made on a copy, so the satellite's own frequencies stay as they are until Done.
  // The chosen ones go into the input lines, where the user can still change them.
  TSatellite chosen = *transmitterSat;
  if (!ChooseTransmitterDialog(chosen, hcEditSat)) return;
  reals[9]->SetData(&chosen.Freq1);
  reals[10]->SetData(&chosen.Freq2);
}

void TEditSatDialog::ShowSetInfo(const std::string& text) {
  Insert(new tv::TStaticText(tv::TRect(2, 17, 43, 18), text));
}

std::string SetInfoText(const TSatellite& sat, double now) {
  std::string text = "Set age " + EpochAgeText(EpochAgeDays(sat.elements, now));
  // The catalog part needs a published set with a number above zero; otherwise the line ends after
  // the age.
  if (const TPublishedSet* p = sat.Published(); p != nullptr && p->catalogNumber > 0) {
    text += ", catalog ";
    text += std::to_string(p->catalogNumber);
  }
  return text;
}

TSatFields TEditSatDialog::Fields() const {
  TSatFields f;
  f.name = name->Text();
  f.catalog = catalog->Text();
  year->GetData(&f.epochYear);
  // GetData writes through these pointers, so targets[i] must name the value the constructor put
  // into reals[i]: index 4 is the eccentricity in both.
  double* targets[11] = {&f.epochDay,    &f.decay,      &f.inclination, &f.ascNode, &f.eccentricity, &f.argPerigee,
                         &f.meanAnomaly, &f.meanMotion, &f.revolution,  &f.freq1,   &f.freq2};
  for (int i = 0; i < 11; ++i) reals[i]->GetData(targets[i]);
  return f;
}

bool EditSatellite(TSatellite& buffer) {
  TSatEditData data{buffer.elements, buffer.Freq1, buffer.Freq2};
  auto* d = new TEditSatDialog(SatToFields(data));
  d->ShowSetInfo(SetInfoText(buffer, dos::UtcNowDays()));
  d->transmitterSat = &buffer;
  // A transmitter chosen in an editor that is then cancelled is not kept.
  const long catalog = FullCatalogNumber(buffer);
  // Read before the dialog runs, under the number the record has at that moment, so typing another
  // number does not change which settings are restored. Without settings or a positive number,
  // nothing is read or put back.
  const TSatRadio before = ExtSettings && catalog > 0 ? ReadSatRadio(*ExtSettings, catalog) : TSatRadio{};
  return RunModalDialog(d, [&](uint16_t result) {
           if (result != tv::cmOK) {
             if (ExtSettings && catalog > 0) WriteSatRadio(*ExtSettings, catalog, before);
             return;
           }
           // The elements are replaced as a whole, but of the rest of the buffer just the two
           // frequencies are set.
           TSatEditData back = FieldsToSat(d->Fields());
           buffer.elements = back.elements;
           buffer.Freq1 = back.freq1;
           buffer.Freq2 = back.freq2;
         }) == tv::cmOK;
}
