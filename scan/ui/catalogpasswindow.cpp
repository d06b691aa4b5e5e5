/*
 * Asks for a time span, scans catalog objects over it and shows the passes found in a modal list.
 * ScanCatalogPasses leads the way: it looks up the sites, gets a checked span from AskSpan, lets
 * TListSink put the passes into a TCatalogPassList and opens the dialog on that list. The list
 * holds lines and start times but no points, so choosing a pass scans its object again from the
 * pass's start. That works only with the same sites and step as the first scan, which
 * TCatalogPassSource carries along.
 */
#include "scan/ui/catalogpasswindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/dynamictext.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "common/statuswindow.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "platform/tv/button.h"
#include "platform/tv/inputline.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "scan/catalogscan.h"
#include "scan/passline.h"
#include "scan/ui/passpoints.h"
#include "scan/ui/scanmessages.h"
#include "store/params.h"
#include "store/sitedb.h"

namespace {

// The first pass of one object from a time on: the pass a list line
// stands for, made again with its points.
class TFirstPass : public TCatalogPassSink {
public:
  // The pass is copied because it is only lent for the call. False asks the scan to end here; a
  // later pass would replace the one found.
  bool Pass(std::uint32_t, const TPass& pass, const std::string&) override {
    found = std::make_unique<TPass>(pass);
    return false;
  }
  std::unique_ptr<TPass> found;
};

class TCatalogPassDialog : public tv::TDialog {
public:
  // The scroll bar is made before the list because the list takes it in its constructor. The count
  // is written once, so the pass list must be finished by now. Selecting the list last gives it
  // the keys instead of the button.
  TCatalogPassDialog(TCatalogPassList& passes, const TCatalogPassSource* source)
      : TDialog(tv::TRect(0, 0, 80, 23), "Catalog Passes"), passes_(passes), source_(source) {
    helpCtx = hcCatalog;
    Insert(new tv::TStaticText(tv::TRect(3, 1, 78, 2), kPassHeading));
    auto* sb = new tv::TScrollBar(tv::TRect(77, 2, 78, 19));
    Insert(sb);
    list = new TCatalogPassView(tv::TRect(2, 2, 77, 19), sb, passes);
    Insert(list);
    Insert(new TDynamicText(tv::TRect(2, 19, 40, 20), std::to_string(passes.Count()) + " passes"));
    Insert(new tv::TButton(tv::TRect(34, 20, 46, 22), "~D~one", tv::cmOK, tv::bfDefault));
    list->Select();
  }

  void HandleEvent(tv::TEvent& event) override {
    tv::TDialog::HandleEvent(event);
    // The list view announces a chosen pass with this broadcast. Without a source there is nothing
    // to make points from, so the choice does nothing.
    if (event.what == tv::evBroadcast && event.message.command == tv::cmListItemSelected && source_ != nullptr) {
      ShowPoints(static_cast<std::size_t>(list->focused));
      ClearEvent(event);
    }
  }

  TCatalogPassView* list = nullptr;

private:
  void ShowPoints(std::size_t at) {
    // Also catches a negative focus, which the cast to size_t has turned into a huge number.
    if (at >= passes_.Count()) return;
    // The scan again, from the pass's first step over a day at the same
    // step: its first pass is this one.
    const double aos = passes_.Aos(at);
    TFirstPass first;
    // Starting at the stored first step with the same resolution makes the steps fall on the same
    // times as in the pass. A different start or step would give other points than the list line
    // was made from.
    RunCatalogScan(*source_->catalog, {passes_.Entry(at)}, source_->sites, {aos, aos + 1, source_->resolution},
                   source_->style, 1, first);
    if (first.found)
      RunModalDialog(new TPassPointsDialog(std::move(first.found), source_->sites, source_->style, Params.DistKm != 0));
  }

  TCatalogPassList& passes_;
  const TCatalogPassSource* source_;
};

// Each pass into the list as it comes; the status window tells how far
// the scan is.
class TListSink : public TCatalogPassSink {
public:
  explicit TListSink(TCatalogPassList& passes) : passes_(passes) {}
  bool Pass(std::uint32_t entry, const TPass& pass, const std::string& line) override {
    // The first point's time is what ShowPoints later starts its scan from; a pass without points
    // is kept under time 0. The result of Add goes back to the scan, so a list that takes no more
    // passes can end it.
    return passes_.Add(pass.points.empty() ? 0 : pass.points.front().Time, line, entry);
  }
  bool StopRequested() override {
    SetStatusLine("\x03" + std::to_string(passes_.Count()) + " passes found", 3);
    return tv::EscPressed();
  }
  void Skipped(std::uint32_t) override { ++skipped; }
  std::size_t skipped = 0;

private:
  TCatalogPassList& passes_;
};

// "YYYY-MM-DD HH:MM" (seconds allowed) as a UTC day number; false when the
// text is none or out of the program's years.
bool ParseStart(const std::string& text, double& day) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  const int n = std::sscanf(text.c_str(), " %4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &sec);
  // Five values are enough, and the seconds then stay 0. The month is tested before the day
  // because DaysInMonth is called with it: the chain stops at the first failure, so only months 1
  // to 12 get there.
  if (n < 5 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59 || h < 0 ||
      mi < 0 || sec < 0)
    return false;
  TTimeRec rec;
  // The record counts years from 1900 and months from 0: 2027-01-01 becomes year 127, month 0, day
  // 1.
  rec.Year = static_cast<std::int16_t>(y - 1900);
  rec.Month = static_cast<std::int16_t>(mo - 1);
  rec.Day = static_cast<std::int16_t>(d);
  rec.Hour = static_cast<std::int16_t>(h);
  rec.Min = static_cast<std::int16_t>(mi);
  rec.Sec = static_cast<std::int16_t>(sec);
  const std::int32_t seconds = TimeRecToUnix(rec);
  // Refuses both a failed conversion and a time before 1970; day is left unchanged.
  if (seconds < 0) return false;
  day = SecondsToDays(seconds);
  return true;
}

// The text ends at the minute, so a start at 18:00:45 is shown as 18:00, and that is what
// ParseStart reads back if the user leaves it alone.
std::string StartText(double day) {
  TTimeRec rec;
  UnixToTimeRec(DaysToSeconds(day), rec);
  char t[40];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d", rec.Year + 1900, rec.Month + 1, rec.Day, rec.Hour, rec.Min);
  return t;
}

// The span of a catalog scan: where it starts (UTC), how long, the step.
class TCatalogSpanDialog : public tv::TDialog {
public:
  TCatalogSpanDialog() : TDialog(tv::TRect(0, 0, 50, 12), "Catalog Scan") {
    options |= tv::ofCentered;
    helpCtx = hcCatalog;
    // 19 characters hold a full "2027-01-01 18:00:00".
    start = new tv::TInputLine(tv::TRect(3, 2, 23, 3), 19);
    Insert(new tv::TLabel(tv::TRect(2, 1, 40, 2), "~S~tart, UTC (YYYY-MM-DD HH:MM)", start));
    Insert(start);
    hours = new tv::TInputLine(tv::TRect(3, 5, 13, 6), 6);
    Insert(new tv::TLabel(tv::TRect(2, 4, 12, 5), "~H~ours", hours));
    Insert(hours);
    step = new tv::TInputLine(tv::TRect(20, 5, 30, 6), 6);
    Insert(new tv::TLabel(tv::TRect(19, 4, 36, 5), "S~t~ep, seconds", step));
    Insert(step);
    Insert(new tv::TButton(tv::TRect(10, 8, 22, 10), "~S~can", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(26, 8, 38, 10), "Cancel", tv::cmCancel, tv::bfNormal));
    start->Select();
  }
  tv::TInputLine* start = nullptr;
  tv::TInputLine* hours = nullptr;
  tv::TInputLine* step = nullptr;
};

// Asks for the span, starting from the scan window's last one (or now, for
// twelve hours in minute steps); false when cancelled.
bool AskSpan(TScanSpan& span) {
  TScanSpan proposed{Params.PredictStart, Params.PredictStop, Params.PredictResolution};
  // A stored span with no length is replaced as well, since its hours would show as 0 and be
  // refused below.
  if (CheckScanSpan(proposed) != TSpanProblem::None || proposed.stop <= proposed.start) {
    proposed.start = dos::LocalToUtc(SecondsToDays(dos::CurrentTime()));
    proposed.stop = proposed.start + 0.5;
    proposed.resolution = 60.0 / 86400;
  }
  // Goes round until the input is usable or the dialog is cancelled. Each round makes a new dialog
  // and fills it from proposed, so after a warning the proposal is shown again, not the refused
  // text.
  for (;;) {
    auto* d = new TCatalogSpanDialog;
    d->start->SetText(StartText(proposed.start));
    // Rounded to whole hours, and the step below to whole seconds: a span of 0.5 days shows 12, a
    // step of 60/86400 days shows 60.
    d->hours->SetText(std::to_string(static_cast<long>(std::lround((proposed.stop - proposed.start) * 24))));
    d->step->SetText(std::to_string(static_cast<long>(std::lround(proposed.resolution * 86400))));
    std::string start, hours, step;
    // The texts are copied out in the callback, while the dialog still exists; d is not used after
    // the call.
    const std::uint16_t result = RunModalDialog(d, [&](std::uint16_t) {
      start = d->start->Text();
      hours = d->hours->Text();
      step = d->step->Text();
    });
    if (result != tv::cmOK) return false;
    double from = 0;
    char* end1 = nullptr;
    char* end2 = nullptr;
    const double h = std::strtod(hours.c_str(), &end1);
    const double st = std::strtod(step.c_str(), &end2);
    // strtod leaves its end pointer at the start of the text when it finds no number, and on the
    // first character it could not use otherwise. So an empty field and "12h" are both refused,
    // and the tests against 0 refuse NaN too.
    if (ParseStart(start, from) && end1 != hours.c_str() && *end1 == '\0' && h > 0 && end2 != step.c_str() &&
        *end2 == '\0' && st > 0) {
      // 6 hours and 30 seconds become from + 0.25 and 30/86400. The caller's span is written
      // before the check, so it counts only when true is returned.
      span = {from, from + h / 24, st / 86400};
      if (CheckScanSpan(span) == TSpanProblem::None) return true;
    }
    ScanWarning({"Give a start as 2027-01-01 18:00,", "hours and a step above 0", "(at most ten million steps)."});
  }
}

}  // namespace

TCatalogPassView::TCatalogPassView(const tv::TRect& bounds, tv::TScrollBar* bar, TCatalogPassList& passes)
    : TListViewer(bounds, 1, nullptr, bar), passes_(passes) {
  // The viewer counts its items in an int, so a longer list is cut to the largest one.
  SetRange(static_cast<int>(std::min<std::size_t>(passes_.Count(), 0x7FFFFFFF)));
}

void TCatalogPassView::HandleEvent(tv::TEvent& event) {
  // Enter is taken before the base class sees it and becomes the same selection broadcast the
  // dialog listens for. In an empty list it is passed on instead.
  if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter && range > 0) {
    SelectItem(focused);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

std::string TCatalogPassView::GetText(int item, int maxLen) {
  // Both values are cast to size_t below, where a negative one would turn into a huge index or
  // length.
  if (item < 0 || maxLen <= 0) return {};
  return passes_.Line(static_cast<std::size_t>(item)).substr(0, static_cast<std::size_t>(maxLen));
}

void ShowCatalogPasses(TCatalogPassList& passes, const TCatalogPassSource* source) {
  // The modal run returns only when the window is closed, so passes and source need to live no
  // longer than this call.
  RunModalDialog(new TCatalogPassDialog(passes, source));
}

void ScanCatalogPasses(const TCatalog& catalog, const std::vector<std::uint32_t>& entries) {
  TScanSites sites;
  if (MasterSiteList) {
    sites.primary = MasterSiteList->FindName(Params.PrimarySiteName);
    sites.secondary = MasterSiteList->FindName(Params.SecondarySiteName);
  }
  // One site is enough; the scan then takes the other as null.
  if (sites.primary == nullptr && sites.secondary == nullptr) {
    ScanWarning({"No primary or secondary", "site has been selected!", "Use Edit | Sites to do so."});
    return;
  }
  TScanSpan span;
  if (!AskSpan(span)) return;
  TCatalogPassList passes;
  if (int rc = passes.Create(); rc != 0) {
    ScanWarning({"The pass file cannot be made.", "DOS error " + std::to_string(rc)});
    return;
  }
  OpenStatusWindow("\x03" "Scanning " + std::to_string(entries.size()) + " catalog objects", "", "", "",
                   "\x03" "Esc stops the scan");
  TListSink sink(passes);
  const TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
  TCatalogScanResult r = RunCatalogScan(catalog, entries, sites, span, style, 0, sink);
  CloseStatusWindow();
  // The file is finished after a stopped scan too, since its passes are shown as well. A write
  // error is reported in place of the stop message, and the window opens in either case.
  const int rc = passes.Finish();
  if (rc != 0) ScanWarning({"The pass file could not take every pass:", "disk full, DOS error " + std::to_string(rc)});
  else if (r.end == TScanEnd::Stopped) ScanInformation({"Scan stopped.", std::to_string(passes.Count()) + " passes found."});
  // Takes the step of the span just scanned, not the one in Params, which may differ from what the
  // user typed.
  const TCatalogPassSource source{&catalog, sites, span.resolution, style};
  ShowCatalogPasses(passes, &source);
}
