/*
 * Edits the radio and rotator settings in one modal dialog and connects or disconnects the devices
 * from within it. The constructor fills the fields from the settings, Fields reads them back, and
 * Done and Connect both pass the result through CheckRadioSettings before going on. Connect
 * replaces the global RadioControl with one built from the fields as they stand, so
 * RadioAndRotator must settle at the end whether that connection stays. Refresh brings model names
 * and device answers up to date after such steps and on idle passes.
 */
#include "radio/ui/radio_dialog.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/inputline.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "radio/hamlib_models.h"
#include "radio/radio_control.h"
#include "radio/ui/model_list_dialog.h"
#include "store/extsettings.h"

namespace {

using tv::TRect;

// Strips spaces only; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A whole number, or -1 when the text is not one.
long ReadInt(const tv::TInputLine* line) {
  const std::string t = Trimmed(line->Text());
  long v = 0;
  // The number must take up the whole text: "12x" stops at the x and gives -1. A typed -1 reads
  // the same as a bad text, so this suits only fields where negatives mean nothing.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return t.empty() || ec != std::errc() || p != t.data() + t.size() ? -1 : v;
}

// A real, or NaN when the text is not one.
double ReadReal(const tv::TInputLine* line) {
  const std::string t = Trimmed(line->Text());
  double v = 0;
  // from_chars ignores the locale, so the decimal sign is a point: "6,5" stops at the comma and
  // gives NaN.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return t.empty() || ec != std::errc() || p != t.data() + t.size() ? std::numeric_limits<double>::quiet_NaN() : v;
}

std::string RealText(double v) {
  char buf[32];
  // %g drops trailing zeros, so 10 shows as 10 and 0.5 as 0.5.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The result is a button's position in the row of sources. ItemSource is the inverse, and both
// depend on the order of the labels given to the buttons.
std::uint16_t SourceItem(TFreqSource s) {
  return s == TFreqSource::Freq1 ? 0 : s == TFreqSource::Freq2 ? 1 : 2;
}
TFreqSource ItemSource(std::uint16_t v) {
  return v == 0 ? TFreqSource::Freq1 : v == 1 ? TFreqSource::Freq2 : TFreqSource::None;
}
// Positions follow the unit buttons: MHz, kHz, Hz. A new unit needs both functions and the label
// list changed together.
std::uint16_t UnitItem(TFreqUnit u) { return u == TFreqUnit::MHz ? 0 : u == TFreqUnit::kHz ? 1 : 2; }
TFreqUnit ItemUnit(std::uint16_t v) { return v == 0 ? TFreqUnit::MHz : v == 1 ? TFreqUnit::kHz : TFreqUnit::Hz; }

// Settings in the form they are stored in, written to an empty set; RadioAndRotator compares two
// of them by this text.
std::string SettingsText(const TRadioSettings& s) {
  TExtSettings ini;
  WriteRadioSettings(s, ini);
  return ini.Text();
}

// SetData takes an address, so the value goes in through the local parameter.
void SetValue(tv::TCluster* c, std::uint16_t v) { c->SetData(&v); }

}  // namespace

TRadioDialog::TRadioDialog(const TRadioSettings& s)
    : TDialog(TRect(2, 0, 78, 23), kRadioDialogTitle), initial_(s) {
  helpCtx = hcRadioAndRotator;
  // The two links use the same layout in two columns, starting at 2 and 39. Rows the builder
  // leaves free, such as 8, take the fields that belong to one link only.
  BuildLink(2, "~R~adio", "Network rigctld", cmRadioModels, radio);
  BuildLink(39, "Ro~t~ator", "Network rotctld", cmRotatorModels, rotator);
  Insert(new tv::TButton(TRect(22, 5, 32, 7), "~L~ist", cmRadioModels, tv::bfNormal));
  Insert(new tv::TButton(TRect(59, 5, 69, 7), "Li~s~t", cmRotatorModels, tv::bfNormal));
  Insert(new tv::TStaticText(TRect(3, 8, 13, 9), "Speed"));
  Insert(speed = new tv::TInputLine(TRect(13, 8, 22, 9), 7));
  Insert(new tv::TStaticText(TRect(40, 8, 50, 9), "Park az"));
  Insert(parkAz = new tv::TInputLine(TRect(50, 8, 57, 9), 5));
  Insert(new tv::TStaticText(TRect(58, 8, 61, 9), "el"));
  Insert(parkEl = new tv::TInputLine(TRect(61, 8, 68, 9), 5));

  // The order here is the one SourceItem and ItemSource count by: 0, 1 and 2 for none.
  const std::vector<std::string> sources = {"Frequency 1", "Frequency 2", "Not used"};
  Insert(downlink = new tv::TRadioButtons(TRect(14, 11, 62, 12), sources));
  Insert(new tv::TLabel(TRect(2, 11, 13, 12), "Do~w~nlink", downlink));
  Insert(uplink = new tv::TRadioButtons(TRect(14, 12, 62, 13), sources));
  Insert(new tv::TLabel(TRect(2, 12, 13, 13), "~U~plink", uplink));
  Insert(unit = new tv::TRadioButtons(TRect(14, 13, 44, 14), {"MHz", "kHz", "Hz"}));
  Insert(new tv::TLabel(TRect(2, 13, 13, 14), "U~n~it", unit));

  Insert(interval = new tv::TInputLine(TRect(13, 15, 20, 16), 5));
  Insert(new tv::TLabel(TRect(2, 15, 13, 16), "Int~e~rval", interval));
  Insert(new tv::TStaticText(TRect(20, 15, 22, 16), "s"));
  Insert(freqStep = new tv::TInputLine(TRect(35, 15, 44, 16), 7));
  Insert(new tv::TLabel(TRect(24, 15, 35, 16), "~F~req step", freqStep));
  Insert(new tv::TStaticText(TRect(44, 15, 47, 16), "Hz"));
  Insert(angleStep = new tv::TInputLine(TRect(61, 15, 68, 16), 5));
  Insert(new tv::TLabel(TRect(49, 15, 61, 16), "An~g~le step", angleStep));
  Insert(new tv::TStaticText(TRect(68, 15, 72, 16), "deg"));
  Insert(lead = new tv::TInputLine(TRect(13, 16, 20, 17), 5));
  Insert(new tv::TLabel(TRect(2, 16, 13, 17), "Le~a~d time", lead));
  Insert(new tv::TStaticText(TRect(20, 16, 24, 17), "min"));
  Insert(doppler = new tv::TRadioButtons(TRect(14, 14, 62, 15), {"Both links", "Downlink", "Uplink"}));
  Insert(new tv::TLabel(TRect(2, 14, 13, 15), "Do~p~pler", doppler));
  // Every letter of its name is taken: a plain text, as Speed and Park.
  Insert(new tv::TStaticText(TRect(24, 16, 35, 17), "Turn rate"));
  Insert(turnRate = new tv::TInputLine(TRect(35, 16, 42, 17), 5));
  Insert(new tv::TStaticText(TRect(42, 16, 47, 17), "deg/s"));
  Insert(satMode = new tv::TCheckBoxes(TRect(49, 16, 63, 17), {"SAT~M~ODE"}));

  // The dialog's whole width: a network rotator's answer with its range
  // takes most of it.
  Insert(radioAnswer = new TDynamicText(TRect(1, 17, 75, 18), ""));
  Insert(rotatorAnswer = new TDynamicText(TRect(1, 18, 75, 19), ""));
  Insert(new tv::TButton(TRect(2, 19, 14, 21), "~C~onnect", cmRadioConnect, tv::bfNormal));
  Insert(new tv::TButton(TRect(15, 19, 30, 21), "Disc~o~nnect", cmRadioDisconnect, tv::bfNormal));
  Insert(new tv::TButton(TRect(46, 19, 56, 21), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(58, 19, 68, 21), "Cancel", tv::cmCancel, tv::bfNormal));

  // Values go in only now that all the fields exist, since ShowLink and SetValue work through the
  // pointers set above.
  ShowLink(s.radio, radio);
  ShowLink(s.rotator, rotator);
  speed->SetText(std::to_string(s.radio.speed));
  parkAz->SetText(RealText(s.park.azimuth));
  parkEl->SetText(RealText(s.park.elevation));
  SetValue(downlink, SourceItem(s.tuning.downlink));
  SetValue(uplink, SourceItem(s.tuning.uplink));
  SetValue(unit, UnitItem(s.tuning.unit));
  interval->SetText(RealText(s.interval));
  freqStep->SetText(RealText(s.freqStep));
  angleStep->SetText(RealText(s.angleStep));
  lead->SetText(RealText(s.leadMinutes));
  // The enum's own numbers serve as button positions: 0 both, 1 downlink, 2 uplink, in the order
  // of the labels.
  SetValue(doppler, static_cast<std::uint16_t>(s.doppler));
  turnRate->SetText(RealText(s.turnRate));
  SetValue(satMode, s.satMode ? 1 : 0);
  // Needs the model numbers already shown, as it looks the names up from the text in the fields.
  Refresh();
  radio.kind->Select();
}

// Makes the fields one link has in common with the other and leaves their pointers in f, through
// which ShowLink, ReadLink and Refresh reach them. The caller inserts what differs.
void TRadioDialog::BuildLink(int x, const char* heading, const char* network, std::uint16_t, TLinkFields& f) {
  Insert(f.kind = new tv::TRadioButtons(TRect(x + 1, 2, x + 35, 5), {"None", "Hamlib model", network}));
  Insert(new tv::TLabel(TRect(x, 1, x + 20, 2), heading, f.kind));
  Insert(new tv::TStaticText(TRect(x + 1, 5, x + 11, 6), "Model"));
  Insert(f.model = new tv::TInputLine(TRect(x + 11, 5, x + 19, 6), 6));
  Insert(f.name = new TDynamicText(TRect(x + 1, 6, x + 36, 7), ""));
  Insert(new tv::TStaticText(TRect(x + 1, 7, x + 11, 8), "Device"));
  Insert(f.device = new tv::TInputLine(TRect(x + 11, 7, x + 35, 8), 200));
  Insert(new tv::TStaticText(TRect(x + 1, 9, x + 11, 10), "Host:port"));
  Insert(f.address = new tv::TInputLine(TRect(x + 11, 9, x + 35, 10), 200));
}

void TRadioDialog::ShowLink(const TLinkSettings& l, TLinkFields& f) {
  // The kind's number is taken as the button's position, while ReadLink maps positions back by
  // name, so None, Model and Network have to stay 0, 1 and 2.
  SetValue(f.kind, static_cast<std::uint16_t>(l.kind));
  // No model shows as an empty field rather than 0; ReadLink turns the empty field back into 0.
  f.model->SetText(l.model > 0 ? std::to_string(l.model) : "");
  f.device->SetText(l.device);
  f.address->SetText(l.address);
}

TLinkSettings TRadioDialog::ReadLink(const TLinkFields& f) const {
  TLinkSettings l;
  std::uint16_t kind = 0;
  f.kind->GetData(&kind);
  // A position other than 1 or 2 reads as no link.
  l.kind = kind == 1 ? TLinkKind::Model : kind == 2 ? TLinkKind::Network : TLinkKind::None;
  // An empty model is no model; text that is no number is refused by the checks.
  l.model = Trimmed(f.model->Text()).empty() ? 0 : static_cast<int>(ReadInt(f.model));
  l.device = Trimmed(f.device->Text());
  l.address = Trimmed(f.address->Text());
  return l;
}

TRadioSettings TRadioDialog::Fields() const {
  // Starting from the settings the dialog was opened with keeps the values that have no field
  // here.
  TRadioSettings s = initial_;
  s.radio = ReadLink(radio);
  // A blank speed reads as -1, unlike a blank model, which reads as 0.
  s.radio.speed = static_cast<int>(ReadInt(speed));
  s.rotator = ReadLink(rotator);
  std::uint16_t v = 0;
  downlink->GetData(&v);
  s.tuning.downlink = ItemSource(v);
  uplink->GetData(&v);
  s.tuning.uplink = ItemSource(v);
  unit->GetData(&v);
  s.tuning.unit = ItemUnit(v);
  // Text that is no number becomes NaN here and in the other real fields, so the result has to
  // pass CheckRadioSettings before it is used.
  s.interval = ReadReal(interval);
  s.freqStep = ReadReal(freqStep);
  s.angleStep = ReadReal(angleStep);
  s.leadMinutes = ReadReal(lead);
  s.park = {ReadReal(parkAz), ReadReal(parkEl)};
  doppler->GetData(&v);
  s.doppler = v == 1 ? TDopplerLinks::Downlink : v == 2 ? TDopplerLinks::Uplink : TDopplerLinks::Both;
  s.turnRate = ReadReal(turnRate);
  satMode->GetData(&v);
  // Check boxes give a bit each; SATMODE is the first.
  s.satMode = (v & 1) != 0;
  return s;
}

// True means the settings were refused and the user has been told, so the caller must stop. An
// empty error passes without a message.
bool TRadioDialog::Refuse(const std::string& error) {
  if (error.empty()) return false;
  MessageBox(error, mfError | mfOKButton, hcRadioAndRotator);
  return true;
}

bool TRadioDialog::Valid(std::uint16_t command) {
  // Only Done asks for settings that work; Cancel and the other checks of
  // the framework do not.
  if (command == tv::cmOK && Refuse(CheckRadioSettings(Fields()))) return false;
  // Good settings are not the last word: the base class can still refuse.
  return TDialog::Valid(command);
}

void TRadioDialog::PickModel(bool isRadio) {
  TLinkFields& f = isRadio ? radio : rotator;
  // Blank or unreadable text gives -1, which PickHamlibModel hands back when cancelled, so the
  // comparison below then sees no change.
  const int shown = static_cast<int>(ReadInt(f.model));
  const int picked = isRadio ? PickHamlibModel(RigModels(), "Radio Models", shown)
                             : PickHamlibModel(RotatorModels(), "Rotator Models", shown);
  if (picked != shown) {
    f.model->SetText(std::to_string(picked));
    // Picking a model also switches the link to "Hamlib model". Cancelling, or picking the number
    // already shown, leaves the kind as it was.
    SetValue(f.kind, 1);
  }
  Refresh();
}

void TRadioDialog::Refresh() {
  const auto name = [](const TLinkFields& f, bool isRadio) {
    const long m = ReadInt(f.model);
    // A blank field and a text that is no number both come here as -1 and show no name; only a
    // positive number that is not found is reported as such.
    if (m <= 0) return std::string();
    const std::string n = isRadio ? RigModelName(static_cast<int>(m)) : RotatorModelName(static_cast<int>(m));
    return n.empty() ? std::string("(no such model)") : n;
  };
  SetText(radio.name, name(radio, true));
  SetText(rotator.name, name(rotator, false));
  // There may be no control at all, in which case the answers are blank.
  SetText(radioAnswer, RadioControl ? RadioControl->RadioText() : "");
  SetText(rotatorAnswer, RadioControl ? RadioControl->RotatorText() : "");
}

void TRadioDialog::SetText(TDynamicText* field, const std::string& text) {
  // Refresh runs on every idle pass, so an unchanged text is left alone rather than set again.
  if (field && field->GetText() != text) field->SetText(text);
}

void TRadioDialog::HandleEvent(tv::TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == tv::evNothing) {
    // Idle passes bring what the device thread heard since.
    Refresh();
    return;
  }
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmRadioConnect: {
      ClearEvent(event);
      const TRadioSettings s = Fields();
      // Checked before the present control is replaced, so refused settings leave a running
      // connection as it is.
      if (Refuse(CheckRadioSettings(s))) return;
      // The assignment lets go of the old control before Connect is called on the new one.
      RadioControl = std::make_unique<TRadioControl>(s);
      RadioControl->Connect();
      // Tells RadioAndRotator that the running control may no longer match the stored settings.
      connectedHere = true;
      Refresh();
      break;
    }
    case cmRadioDisconnect:
      ClearEvent(event);
      // The control itself stays, so Refresh can still show its texts. connectedHere stays set
      // too, so closing with Cancel still restarts the control.
      if (RadioControl) RadioControl->Disconnect();
      Refresh();
      break;
    case cmRadioModels:
    case cmRotatorModels:
      // The command tells which list to show, so it is read before the event is cleared.
      PickModel(event.message.command == cmRadioModels);
      ClearEvent(event);
      break;
    default: break;
  }
}

void RadioAndRotator() {
  // Without loaded settings the dialog starts from an empty set, which then also takes what Done
  // writes.
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  auto* d = new TRadioDialog(ReadRadioSettings(*ExtSettings));
  RunModalDialog(d, [&](std::uint16_t result) {
    const bool connectedHere = d->ConnectedHere();
    if (result == tv::cmOK) {
      const TRadioSettings s = d->Fields();
      // Stored before the restart below, which is meant to run on the new settings.
      WriteRadioSettings(s, *ExtSettings);
      // A connection made in the dialog on these very settings stays.
      const bool keep = connectedHere && RadioControl && SettingsText(RadioControl->Settings()) == SettingsText(s);
      // Connecting with an interval of 1 and changing it to 2 before Done makes the texts differ,
      // so the control is started again. Done without a connection made here restarts it as well.
      if (!keep) StartRadioControl();
    } else if (connectedHere) {
      StartRadioControl();  // back to the settings kept
    }
  });
}
