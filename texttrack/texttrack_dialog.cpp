/*
 * Shows text tracking in a window and drives it. The constructor lays out the fields; from then on
 * each clock tick reads the check boxes and print mode, opens or closes the listing to match, and
 * unless paused lets the tracker take a step. A step that yields a new state is written to the
 * fields and, while printing, to the listing. The commands for stepping, setting the time and
 * choosing a transmitter work on the same tracker, and the busy flag keeps them and the ticks from
 * running inside one another.
 */
#include "texttrack/texttrack_dialog.h"

#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/text/text.h"
#include "common/trackstatus.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "platform/tv/statictext.h"
#include "print/printjob.h"
#include "print/ui/printdialogs.h"
#include "radio/radio_control.h"
#include "radio/ui/transmitter_dialog.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "store/satellite.h"
#include "store/site.h"
#include "texttrack/track_commands.h"
#include "texttrack/track_time.h"

namespace {

using tv::TRect;

std::string Title(const TParams& p) { return "Text Track Mode [" + TrimLeft(p.PrimarySatName).substr(0, 18) + "]"; }

// The single box-drawing line under each site's heading.
const std::string kRule(36, '\xC4');

}  // namespace

// Writes only a text that differs, so a tick that changes nothing leaves the field untouched. A
// null field is passed over.
void SetFieldText(TDynamicText* field, const std::string& text) {
  if (field && field->GetText() != text) field->SetText(text);
}

TTextTrackDialog::TTextTrackDialog(const TParams& aParams, TSatellite& satellite, const TSite* primary,
                                   const TSite* secondary, double time)
    : TDialog(TRect(1, 0, 79, 23), Title(aParams)),
      tracker(satellite, primary, secondary, time, aParams.TrackInterval),
      params(aParams),
      destination(DefaultDestination()) {
  helpCtx = hcTextTrack;
  const bool km = aParams.DistKm != 0;

  Insert(new tv::TStaticText(TRect(3, 1, 15, 2), "Date"));
  Insert(dateText = new TDynamicText(TRect(3, 2, 15, 3), ""));
  Insert(new tv::TStaticText(TRect(13, 1, 25, 2), aParams.TimeUtc ? "Time [U]" : "Time [L]"));
  Insert(timeText = new TDynamicText(TRect(13, 2, 25, 3), ""));
  Insert(new tv::TStaticText(TRect(23, 1, 35, 2), "Interval"));
  Insert(intervalText = new TDynamicText(TRect(23, 2, 35, 3), ""));
  Insert(new tv::TButton(TRect(36, 2, 48, 4), "~S~et Time", cmSetTime, tv::bfNormal));
  Insert(pause = new tv::TCheckBoxes(TRect(55, 1, 69, 2), {"~P~AUSE"}));
  Insert(new tv::TButton(TRect(50, 2, 60, 4), "Step ~+~", cmStepForward, tv::bfNormal));
  Insert(new tv::TButton(TRect(61, 2, 72, 4), "Step ~-~", cmStepBackward, tv::bfNormal));

  // These texts stand until the first step that reports a new state.
  const TSatTexts sat = InitialSatTexts(km);
  Insert(new tv::TStaticText(TRect(3, 4, 8, 5), "Lat:"));
  Insert(satValues[0] = new TDynamicText(TRect(8, 4, 15, 5), sat.latitude));
  Insert(new tv::TStaticText(TRect(17, 4, 22, 5), "Lon:"));
  Insert(satValues[1] = new TDynamicText(TRect(22, 4, 30, 5), sat.longitude));
  Insert(new tv::TStaticText(TRect(33, 4, 42, 5), km ? "Alt [KM]:" : "Alt [MI]:"));
  Insert(satValues[2] = new TDynamicText(TRect(42, 4, 52, 5), sat.altitude));
  Insert(new tv::TStaticText(TRect(53, 4, 59, 5), "Phase:"));
  Insert(satValues[3] = new TDynamicText(TRect(59, 4, 63, 5), sat.phase));
  Insert(new tv::TStaticText(TRect(65, 4, 72, 5), "In Sun:"));
  Insert(satValues[4] = new TDynamicText(TRect(72, 4, 76, 5), sat.inSun));

  // Both blocks are 35 columns wide: the first takes columns 3 to 37, the second 40 to 74.
  BuildSiteBlock(3, "Primary Site: ", aParams.PrimarySiteName, primary, km ? "Range [KM]:" : "Range [MI]:",
                 primaryFields);
  BuildSiteBlock(40, "Secondary Site: ", aParams.SecondarySiteName, secondary, km ? "Range [KM] :" : "Range [MI] :",
                 secondaryFields);

  Insert(realTime = new tv::TCheckBoxes(TRect(3, 17, 18, 18), {"~R~EALTIME"}));
  // The number of the chosen button is the print mode that Tick reads, so the order of these texts
  // must match the mode constants.
  printModes = new tv::TRadioButtons(TRect(23, 18, 43, 21), {"PRINTER ~O~FF", "~V~ISIBLE ONLY", "~C~ONTINUOUS"});
  Insert(printModes);
  Insert(new tv::TLabel(TRect(22, 17, 43, 18), "PRINT ~M~ODE", printModes));
  Insert(new tv::TButton(TRect(2, 20, 12, 22), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(2, 18, 19, 20), "Tr~a~nsmitter", cmChooseTransmitter, tv::bfNormal));
  // The free area: what is wrong with the state shown; what the radio and
  // the rotator are doing; the shared status line (common/trackstatus.h).
  Insert(faultText = new TDynamicText(TRect(45, 16, 77, 17), ""));
  Insert(radioText = new TDynamicText(TRect(45, 17, 77, 18), ""));
  Insert(rotatorText = new TDynamicText(TRect(45, 18, 77, 19), ""));
  Insert(statusText = new TDynamicText(TRect(45, 19, 77, 20), ""));

  // Bit 0 stands for the only box in the cluster. Tick copies the box back to the parameters, so
  // it must start out equal to them.
  const std::uint16_t on = aParams.TrackRealTime ? 1 : 0;
  realTime->SetData(&on);
  ShowTimes(time);
  SelectNext(false);
}

// Heading, position and rule take rows 6 to 8, the seven values rows 9 to 15. Each row gives 23
// columns to the label and 12 to the value: at x = 3 the values start in column 26. The site may
// be null; its fields are still made, but Refresh then leaves them with their initial texts.
void TTextTrackDialog::BuildSiteBlock(int x, const char* heading, const std::string& name, const TSite* site,
                                      const char* rangeLabel, TSiteFields& fields) {
  Insert(new tv::TStaticText(TRect(x, 6, x + 35, 7), heading + TrimLeft(name).substr(0, 20)));
  Insert(new tv::TStaticText(TRect(x, 7, x + 35, 8), SitePositionLine(site, params.DistKm != 0)));
  Insert(new tv::TStaticText(TRect(x, 8, x + 35, 9), kRule));
  const char* rate = params.DistKm ? "Range Rate [KM/SEC] :" : "Range Rate [MI/SEC] :";
  const char* labels[7] = {"Azimuth:", "Elevation:", rangeLabel, rate, "Frequency 1:", "Frequency 2:", "Site In Sun:"};
  const TSiteTexts t = InitialSiteTexts(params.DistKm != 0);
  // The order must match the labels above and the list in ShowSite, since the fields are told
  // apart by index alone.
  const std::string* values[7] = {&t.azimuth, &t.elevation, &t.range, &t.rangeRate, &t.freq1, &t.freq2, &t.inSun};
  for (int i = 0; i < 7; ++i) {
    Insert(new tv::TStaticText(TRect(x, 9 + i, x + 23, 10 + i), labels[i]));
    Insert(fields.values[i] = new TDynamicText(TRect(x + 23, 9 + i, x + 35, 10 + i), *values[i]));
  }
}

bool TTextTrackDialog::RealTimeChecked() const { return (realTime->value & 1) != 0; }
bool TTextTrackDialog::Paused() const { return (pause->value & 1) != 0; }

TListingUnits TTextTrackDialog::Units() const {
  return {params.DistKm != 0, params.TimeUtc != 0, params.DateFormat};
}

// The base class goes first, so the buttons and boxes have handled the event before the window
// looks at it.
void TTextTrackDialog::HandleEvent(tv::TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == tv::evBroadcast && event.message.command == tv::cmClockTick) {
    // The tick's own dialogs run their own idle passes; those ticks wait.
    if (!busy) {
      busy = true;
      Tick();
      busy = false;
    }
    return;  // other windows may count ticks too
  }
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmSetTime:
      ClearEvent(event);
      // In real time the clock sets the time, so there is nothing to choose. The command counts as
      // handled even when it is refused.
      if (params.TrackRealTime || busy) return;
      busy = true;
      // The tracker's time and interval go into the parameters before the dialog opens and are
      // read back after it, so the dialog starts from where tracking stands now.
      SetTrackStart(tracker.time, params.TrackRealTime != 0);
      SetTrackInterval(tracker.interval);
      ShowTrackTimeDialog();
      tracker.time = params.TrackStartTime;
      tracker.interval = params.TrackInterval;
      busy = false;
      break;
    case cmChooseTransmitter:
      ClearEvent(event);
      if (busy) return;
      busy = true;
      // The frequencies shown and tuned are the new transmitter's from the
      // next step on.
      ChooseTransmitterDialog(tracker.satellite, hcTextTrack);
      busy = false;
      break;
    case cmStepForward:
    case cmStepBackward: {
      const bool forward = event.message.command == cmStepForward;
      ClearEvent(event);
      if (busy) return;
      busy = true;  // a printer's retry box may open inside the step
      // Turning must come before the step, as it may move the time about to be computed. With 100
      // shown, an interval of 0.5 and 100.5 due next, a step back makes 99.5 due instead.
      tracker.SetDirection(forward);
      Step();
      busy = false;
      break;
    }
    default:
      break;
  }
}

// The boxes are read before anything else because Step and the choice of time go by the
// parameters, not by the boxes. Printing is settled next, so a listing just opened already gets
// this tick's step.
void TTextTrackDialog::Tick() {
  SetTrackRealTime(RealTimeChecked());
  printMode = static_cast<std::int16_t>(printModes->value);
  if (!printing && printMode != kPrinterOff) {
    if (!SelectOutputDestination(destination, fileName)) {
      // Without this the buttons would still ask for printing, and the next tick would open the
      // selection again.
      SetPrintMode(kPrinterOff);
      return;
    }
    StartPrinting();
  }
  if (printing && printMode == kPrinterOff) StopPrinting();
  if (!Paused()) {
    // An unpaused tick takes the interval from the parameters, so a direction turned by a step
    // command lasts only until then.
    tracker.interval = params.TrackInterval;
    Step();
    // Only real time drives the devices: a stepped clock is not where the
    // satellite is now.
    if (params.TrackRealTime) FeedRadio(tracker.previousTime, tracker.satellite, tracker.primary);
  }
  SetFieldText(radioText, RadioControl ? RadioControl->RadioText() : "");
  SetFieldText(rotatorText, RadioControl ? RadioControl->RotatorText() : "");
}

void TTextTrackDialog::StartPrinting() {
  std::unique_ptr<TPrintJob>& job = PrintJob();
  job = OpenPrintJob(destination, fileName, false);
  if (!job) {
    MessageBox("Not enough memory to for this!", mfWarning | mfOKButton, hcTextTrack);
    return;
  }
  BeginPrintJob(*job);
  // A job can fail or be canceled while it begins. It is closed before the message appears, and
  // the buttons go back to off so that the next tick does not start over.
  if (job->ioResult != 0 || job->Canceled()) {
    ClosePrintJob(job);
    MessageBox("\x03Printing Canceled!", mfWarning | mfOKButton, hcTextTrack);
    SetPrintMode(kPrinterOff);
    return;
  }
  PrintListingHeading(*job, tracker, Units());
  // Set only once the heading is out, so no step is printed above it or into a job that failed to
  // begin.
  printing = true;
}

void TTextTrackDialog::StopPrinting() {
  std::unique_ptr<TPrintJob>& job = PrintJob();
  if (job) {
    // Finishing needs the job still open, so it comes before the close, and only a paged job has a
    // last page to finish.
    if (job->paging) FinishPrintJob(*job);
    ClosePrintJob(job);
  }
  MessageBox("\x03Printer Off!", mfInformation | mfOKButton, hcTextTrack);
  printing = false;
}

// Sets the buttons along with the member: Tick reads the mode from the buttons, so a change to the
// member alone would be lost at the next tick.
void TTextTrackDialog::SetPrintMode(std::int16_t mode) {
  printMode = mode;
  const std::uint16_t v = static_cast<std::uint16_t>(mode);
  printModes->SetData(&v);
}

void TTextTrackDialog::Step() {
  // False means nothing new to show, as when a real-time tick falls within the same clock second.
  // Leaving here also keeps the listing to one entry for each refresh.
  if (!tracker.Step(params.TrackRealTime != 0)) return;
  Refresh();
  if (printing && PrintJob()) PrintListingStep(*PrintJob(), tracker, Units(), printMode);
}

void TTextTrackDialog::ShowTimes(double t) {
  // The texts now shown go in as starting values, and TrackDateTime updates them in place.
  std::string date = dateText->GetText(), time = timeText->GetText();
  TrackDateTime(t, params.TimeUtc != 0, params.DateFormat, date, time);
  SetFieldText(dateText, date);
  SetFieldText(timeText, time);
  SetFieldText(intervalText, IntervalText(tracker.interval));
}

void TTextTrackDialog::ShowSite(const TSiteTexts& t, TSiteFields& f) {
  const std::string* values[7] = {&t.azimuth, &t.elevation, &t.range, &t.rangeRate, &t.freq1, &t.freq2, &t.inSun};
  for (int i = 0; i < 7; ++i) SetFieldText(f.values[i], *values[i]);
}

void TTextTrackDialog::Refresh() {
  const bool km = params.DistKm != 0;
  // The tracker fills in this time even for a faulty state, so the date and time go on while the
  // numbers are blank.
  ShowTimes(tracker.sat.time);
  TTrackStatusContext context;
  context.elements = &tracker.satellite.elements;
  context.model = tracker.satellite.Propagator().Model();
  context.time = tracker.sat.time;
  context.fault = tracker.fault;
  context.omitOrder = kTrackStatusRadio;  // the rows above say it at length
  // 32 is the width of the status field, columns 45 to 76.
  SetFieldText(statusText, TrackStatusLine(context, 32));
  SetFieldText(faultText, OrbitFaultText(tracker.fault));
  if (tracker.fault != TOrbitFault::None) {
    // No numbers of a state that is no orbit.
    for (TDynamicText* field : satValues) SetFieldText(field, "");
    // Only a site that is present is blanked; the block of an absent one keeps its initial texts,
    // as it does below.
    for (TSiteFields* site : {&primaryFields, &secondaryFields})
      if ((site == &primaryFields ? tracker.primary : tracker.secondary) != nullptr)
        for (TDynamicText* field : site->values) SetFieldText(field, "");
    return;
  }
  const TSatTexts s = SatTexts(tracker.sat, km);
  const std::string* values[5] = {&s.latitude, &s.longitude, &s.altitude, &s.phase, &s.inSun};
  for (int i = 0; i < 5; ++i) SetFieldText(satValues[i], *values[i]);
  if (tracker.primary) ShowSite(SiteTexts(tracker.primaryView, km), primaryFields);
  if (tracker.secondary) ShowSite(SiteTexts(tracker.secondaryView, km), secondaryFields);
}
