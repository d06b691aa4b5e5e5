/*
 * Runs the modal window in which a span and a step are typed, passes are scanned for and the
 * resulting list is shown, thinned out and printed. ExecScanWindow checks what a scan needs, loads
 * the span from Params, opens the dialog and stores the typed span again when it closes. Inside,
 * commands arrive in HandleEvent; Scan validates and reads the fields, then hands RunScan pointers
 * to the dialog's passes and offsets, with TWindowDisplay carrying progress back to the window.
 * The list box draws straight from passes, so a change to that list has to be followed by a count
 * and a focus message.
 */
#include "scan/ui/scandialog.h"

#include "scan/ui/scanwindow.h"

#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/numberlines.h"
#include "common/timerow.h"
#include "platform/dos/clock.h"
#include "orbit/timebase.h"
#include "platform/tv/button.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "platform/dos/system.h"
#include "platform/tv/program.h"
#include "print/printjob.h"
#include "scan/printouts.h"
#include "scan/runscan.h"
#include "scan/ui/passpoints.h"
#include "scan/ui/printrun.h"
#include "scan/ui/scanids.h"
#include "scan/ui/scanmessages.h"
#include "store/memory.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "store/site.h"

std::string TPassListBox::GetText(int item, int maxLen) {
  auto* l = static_cast<TPassList*>(List());
  // A box without a list, or an index outside it, gives an empty line instead of reaching into the
  // list.
  if (l == nullptr || item < 0 || item >= l->Count() || maxLen <= 0) return {};
  return l->EntryAt(item)->line.substr(0, static_cast<std::size_t>(maxLen));
}

namespace {

// Date and time lines at a row: the date in the order of the settings, then
// hour, minute and second.
TTimeLines InsertTimeLines(tv::TDialog& d, int row, int dateFormat) {
  TTimeLines t;
  // The three date lines are all made at column 0 and moved to their places below, once the order
  // is known. The month and year must exist before the day line is told to follow them.
  t.month = new TLongInputLine(tv::TRect(0, row, 4, row + 1), 2, 1, 12);
  auto* day = new TDayInputLine(tv::TRect(0, row, 4, row + 1), 2);
  t.day = day;
  t.year = new TYearInputLine(tv::TRect(0, row, 4, row + 1), kYearRangeMessage);
  day->Follow(t.month, t.year);
  // Month, day, year is the order for a format that is neither of the two tested below.
  TLongInputLine* order[3] = {t.month, t.day, t.year};
  if (dateFormat == kDateDMY) {
    order[0] = t.day;
    order[1] = t.month;
  } else if (dateFormat == kDateYMD) {
    order[0] = t.year;
    order[1] = t.month;
    order[2] = t.day;
  }
  // The constructor gives this line the focus, so it has to be taken after the order is settled.
  t.first = order[0];
  for (int i = 0; i < 3; ++i) {
    // The lines start at columns 3, 8 and 13, with slashes at 7 and 12. For kDateYMD that puts the
    // year at 3, the month at 8 and the day at 13.
    order[i]->MoveTo(3 + 5 * i, row);
    d.Insert(order[i]);
    if (i < 2) d.Insert(new tv::TStaticText(tv::TRect(7 + 5 * i, row, 8 + 5 * i, row + 1), "/"));
  }
  const auto time = InsertTimeRow<TLongInputLine>(
      d, 20, row, [](tv::TRect r, int highest) { return new TLongInputLine(r, 2, 0, highest); });
  t.hour = time[0];
  t.minute = time[1];
  t.second = time[2];
  return t;
}

void SetTime(const TTimeLines& l, const TTimeFields& f) {
  l.year->SetValue(f.year);
  l.month->SetValue(f.month);
  l.day->SetValue(f.day);
  l.hour->SetValue(f.hour);
  l.minute->SetValue(f.minute);
  l.second->SetValue(f.second);
}

TTimeFields GetTime(const TTimeLines& l) {
  return {l.year->Value(), l.month->Value(), l.day->Value(), l.hour->Value(), l.minute->Value(), l.second->Value()};
}

std::string SiteText(const char* prefix, const TSite* site) {
  // Without a site only the prefix is shown. The five characters of "Pri: " and at most 25 of the
  // name just fill the 30 columns of the text.
  return site == nullptr ? std::string(prefix) : prefix + site->Name.Str().substr(0, 25);
}

// What the scan shows in the window while it runs.
class TWindowDisplay : public TScanDisplay {
public:
  TWindowDisplay(TPassListBox& list, TDynamicText& status) : list_(list), status_(status) {}
  void ShowProgress(const std::string& line) override { status_.SetText(line); }
  bool EscPressed() override { return tv::EscPressed(); }
  void ListChanged(int count, int focus) override {
    // The box learns the new count before the new focus, because a focus has meaning only within
    // the count. Both travel as pointers to the parameters, which live only for this call.
    tv::Message(&list_, tv::evBroadcast, cmListCount, &count);
    tv::Message(&list_, tv::evBroadcast, cmListFocus, &focus);
    list_.DrawView();
  }
  void Warning(const std::vector<std::string>& lines) override { ScanWarning(lines); }
  void Information(const std::vector<std::string>& lines) override { ScanInformation(lines); }

private:
  TPassListBox& list_;
  TDynamicText& status_;
};

}  // namespace

// Builds the controls only: the lines hold no times until the owner has set start, stop and
// resolution and called FillFields.
TScanDialog::TScanDialog(const TScanSites& sites, const TTimeStyle& style, bool distKm)
    : tv::TDialog(tv::TRect(0, 0, 80, 23), "Mutual Visibility Pass Scan"), sites_(sites), style_(style),
      distKm_(distKm), destination_(DefaultDestination()) {
  helpCtx = hcScanWindow;
  const char* timeHeading = style.utc ? "Time [UTC]" : "Time [LOCAL]";
  Insert(new tv::TStaticText(tv::TRect(3, 1, 17, 2), "Start Date"));
  Insert(new tv::TStaticText(tv::TRect(20, 1, 34, 2), timeHeading));
  startLines_ = InsertTimeLines(*this, 2, style.dateFormat);
  resMinutes_ = new TLongInputLine(tv::TRect(40, 2, 44, 3), 2, 0, 59);
  Insert(resMinutes_);
  Insert(new tv::TLabel(tv::TRect(40, 1, 52, 2), "Reso~l~ution", resMinutes_));
  Insert(new tv::TStaticText(tv::TRect(44, 2, 45, 3), ":"));
  resSeconds_ = new TLongInputLine(tv::TRect(45, 2, 49, 3), 2, 0, 59);
  Insert(resSeconds_);
  Insert(new tv::TButton(tv::TRect(60, 2, 70, 4), "~R~ESET", cmResetTimes, tv::bfNormal));
  Insert(new tv::TStaticText(tv::TRect(3, 3, 17, 4), "Stop Date"));
  Insert(new tv::TStaticText(tv::TRect(20, 3, 34, 4), timeHeading));
  stopLines_ = InsertTimeLines(*this, 4, style.dateFormat);
  status = new TDynamicText(tv::TRect(36, 4, 79, 5), " ");
  Insert(status);
  auto* sb = new tv::TScrollBar(tv::TRect(77, 6, 78, 19));
  Insert(sb);
  list = new TPassListBox(tv::TRect(2, 6, 77, 19), 1, sb, cmDisplayPass);
  Insert(list);
  Insert(new tv::TLabel(tv::TRect(2, 5, 77, 6),
                        "DIR Sa~t~ellite       AOS Date  AOS Time  LOS Time   T.I.R   PRI:ME   SEC:ME", list));
  Insert(new tv::TStaticText(tv::TRect(2, 19, 32, 20), SiteText("Pri: ", sites.primary)));
  Insert(new tv::TStaticText(tv::TRect(34, 19, 64, 20), SiteText("Sec: ", sites.secondary)));
  Insert(new tv::TButton(tv::TRect(2, 20, 12, 22), "~S~can", cmScan, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(14, 20, 24, 22), "D~i~splay", cmDisplayPass, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(26, 20, 36, 22), "D~e~lete", cmDeleteEntry, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(38, 20, 48, 22), "~P~rint", cmPrintList, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(68, 20, 78, 22), "~D~one", tv::cmOK, tv::bfNormal));
  // From here on the box reads the dialog's own list. Scan and Delete change that same object in
  // place, so the pointer stays good until the destructor takes it back.
  list->NewList(&passes);
  startLines_.first->Select();
}

// Members are destroyed before the base class's destructor runs, so a box still holding the
// address of passes would outlive the list it points to.
TScanDialog::~TScanDialog() {
  // The list box goes with the dialog; it must not look at the list after.
  if (list != nullptr) list->NewList(nullptr);
}

void TScanDialog::FillFields() {
  // The times are split by style_, the same style ReadFields uses to put them together again, so
  // the two must not come to differ.
  SetTime(startLines_, TimeToFields(start, style_));
  SetTime(stopLines_, TimeToFields(stop, style_));
  TResolutionFields r = ResolutionToFields(resolution);
  resMinutes_->SetValue(r.minutes);
  resSeconds_->SetValue(r.seconds);
}

void TScanDialog::ReadFields() {
  // The old start and stop go into the conversion along with the fields, so they are input here as
  // well as result. Ranges are not checked at this point; Scan does that before it calls.
  start = FieldsToTime(GetTime(startLines_), style_, start);
  stop = FieldsToTime(GetTime(stopLines_), style_, stop);
  resolution = FieldsToResolution({resMinutes_->Value(), resSeconds_->Value()});
}

void TScanDialog::HandleEvent(tv::TEvent& event) {
  // The dialog and its controls get the event first; only what they leave over is handled below.
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand) {
    switch (event.message.command) {
      case cmScan: Scan(); break;
      case cmDisplayPass: Display(); break;
      case cmDeleteEntry: Delete(); break;
      case cmPrintList: Print(); break;
      case cmResetTimes: ResetTimes(); break;
      case cmScanNothing: break;
      // Returning here skips ClearEvent, so a command this window does not know stays alive for
      // others.
      default: return;
    }
    ClearEvent(event);
  } else if (event.what == tv::evKeyDown) {
    // Del does the same as the Delete button, while Ins is swallowed without effect. Other keys go
    // on uncleared.
    if (event.keyDown.keyCode == tv::kbDel) Delete();
    else if (event.keyDown.keyCode != tv::kbIns) return;
    ClearEvent(event);
  }
}

void TScanDialog::Refresh(int focus) {
  int n = passes.Count();
  tv::Message(list, tv::evBroadcast, cmListCount, &n);
  tv::Message(list, tv::evBroadcast, cmListFocus, &focus);
  list->DrawView();
}

void TScanDialog::Scan() {
  // Fields out of their ranges get their message before anything is scanned.
  for (TLongInputLine* l : {startLines_.year, startLines_.month, startLines_.day, startLines_.hour,
                            startLines_.minute, startLines_.second, resMinutes_, resSeconds_, stopLines_.year,
                            stopLines_.month, stopLines_.day, stopLines_.hour, stopLines_.minute, stopLines_.second})
    if (!l->Valid(tv::cmOK)) return;
  ReadFields();
  // A span that is turned down returns before the job is made, so the passes of the last scan stay
  // listed.
  switch (CheckScanSpan({start, stop, resolution})) {
    case TSpanProblem::Resolution:
      ScanWarning({"The resolution must be", "more than 0 seconds!"});
      return;
    case TSpanProblem::TooManySteps:
      ScanWarning({"Too many scan steps!", "Choose a shorter span", "or a coarser resolution."});
      return;
    case TSpanProblem::None: break;
  }
  TScanJob job;
  // Without a satellite list the job simply has no satellites set.
  if (MasterSatList) SetScanSatellites(job, *MasterSatList, ActiveSatellites(*MasterSatList, ActiveSatNames));
  job.sites = sites_;
  job.span = {start, stop, resolution};
  job.style = style_;
  // The scan fills the dialog's own list and offsets. They belong together: Display passes the
  // offsets on to find an entry's records.
  job.list = &passes;
  job.offsets = &offsets;
  job.threads = threads;
  job.memoryReserve = kMemoryReserve;
  // The display refers to the list box and the status line and lives just for this call of
  // RunScan.
  TWindowDisplay display(*list, *status);
  RunScan(job, display);
  status->SetText(" ");
  list->DrawView();
  if (passes.Count() == 0) ScanInformation({"No Passes Found!"});
}

void TScanDialog::Delete() {
  if (passes.Count() == 0) return;
  if (ConfirmDelete() != tv::cmYes) return;
  // The focus is read after the question is answered. The offsets are left alone, so positions in
  // them do not shift for the entries that remain.
  int index = list->focused;
  if (index >= 0 && index < passes.Count()) passes.AtFree(index);
  // Deleting the last of five entries leaves index 4 with a count of 4, so the focus steps back to
  // 3. When the list is now empty the index stays as it was, 0 for the only entry.
  if (index >= passes.Count() && passes.Count() > 0) index = passes.Count() - 1;
  Refresh(index < 0 ? 0 : index);
}

void TScanDialog::Display() {
  if (passes.Count() == 0) return;
  int index = list->focused;
  if (index < 0 || index >= passes.Count()) return;
  ExecPassPoints(*passes.EntryAt(index), sites_, style_, distKm_, &offsets);
}

void TScanDialog::Print() {
  if (passes.Count() == 0) return;
  RunScanPrintout(destination_, "visscan.txt", [this](TPrintJob& job) {
    // The Esc key is asked for through a function, so the printing code needs to know nothing of
    // the window.
    PrintPassSummary(job, passes, sites_, [] { return tv::EscPressed(); });
  });
}

void TScanDialog::ResetTimes() {
  // The fields are read first because FillFields rewrites all of them: a resolution just typed
  // would otherwise be lost. Start and stop are then replaced by now and the same time one day
  // later.
  ReadFields();
  start = dos::UtcNowDays();
  stop = start + 1;
  FillFields();
}

void ExecScanWindow() {
  const TSite* primary = nullptr;
  const TSite* secondary = nullptr;
  if (MasterSiteList) {
    primary = MasterSiteList->FindName(Params.PrimarySiteName);
    secondary = MasterSiteList->FindName(Params.SecondarySiteName);
  }
  // One site is enough to open the window; only when neither name is found in the site list is it
  // refused.
  if (primary == nullptr && secondary == nullptr) {
    ScanWarning({"No primary or secondary", "site has been selected!", "Use Edit | Sites to do so."});
    return;
  }
  if (ActiveSatNames.Count() == 0) {
    ScanWarning({"No active satellites", "have been selected!", "Use Edit | Satellites to do so."});
    return;
  }
  // The same reserve is given to the scan job later, so the window does not open when the memory
  // is already down to it.
  if (dos::MemAvail() <= kMemoryReserve) {
    ScanWarning({"Not enough memory to continue!"});
    return;
  }
  RegisterPassType();
  if (MasterSatList) InvalidateStates(*MasterSatList);
  TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
  auto* d = new TScanDialog({primary, secondary}, style, Params.DistKm != 0);
  // The span has to be set before FillFields, which in turn has to come before the dialog runs.
  d->start = Params.PredictStart;
  d->stop = Params.PredictStop;
  d->resolution = Params.PredictResolution;
  d->FillFields();
  // Becomes true only in the closing callback, so a window that never ran leaves the orbits file
  // alone.
  bool ran = false;
  RunModalDialog(
      d,
      [&](std::uint16_t) {
        ran = true;
        // Done and Esc alike keep what was typed.
        d->ReadFields();
        // The typed span goes back to the parameters whatever command closed the window, and is
        // what the next opening starts from.
        SetPredictSpan(d->start, d->stop, d->resolution);
      },
      [] { ScanWarning({"Not enough memory to continue!"}); });
  if (!ran) return;
  // Display reads the points of a pass from this file, so it can go only after the window has
  // closed.
  DeleteOrbitsFile();
}
