/*
 * Runs the tracking screen: it holds the track time and the interval, moves them on, and brings
 * the satellites, windows and radio along. Run repeats Turn, which steps the time when that is due
 * and then waits for a key. Step and the arrow keys both end in TimeToParts, ComputeStates and
 * UpdateWindows, in that order, so the time box and the views show the same moment. Choices are
 * read from Inputs.params and changed through the SetTrack functions. The constructor fills the
 * active lists before it makes the windows, and the destructor stores the time and interval and
 * clears those lists.
 */
#include "graphics/controlbox.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "common/trackstatus.h"
#include "graphics/guarded.h"
#include "graphics/keyreader.h"
#include "graphics/layout.h"
#include "graphics/popup.h"
#include "graphics/satname.h"
#include "graphics/tracked.h"
#include "platform/dos/clock.h"
#include "platform/bgi/graph.h"
#include "platform/dos/system.h"
#include "platform/tv/quitrequest.h"
#include "radio/radio_control.h"
#include "radio/tracking_step.h"
#include "store/memory.h"
#include "store/paramchanges.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

// The longest intervals short of a day in whole seconds, minutes and hours: 86399/86400, 1439/1440
// and 23/24 of a day, shown as 23:59:59, 23:59 and 23:00.
constexpr double kSecondLimit = 0.999988425925926;
constexpr double kMinuteLimit = 0.99930555555555;
constexpr double kHourLimit = 0.958333333333;

// Asked before a pop-up is made; when memory is short the key does nothing.
bool EnoughMemory() { return dos::MemAvail() > kMemoryReserve; }

// Stepping a mode moves it one down, CONT wrapping round to OFF.
void StepMode(const TParams& params, std::uint8_t TParams::*mode) {
  const std::uint8_t now = params.*mode;
  SetTrackChoice(mode, now == 0 ? std::uint8_t{kModeOff} : static_cast<std::uint8_t>(now - 1));
}

void Toggle(const TParams& params, std::uint8_t TParams::*flag) { SetTrackChoice(flag, params.*flag ? 0 : 1); }

double ClockTime() { return dos::UtcNowDays(); }

}  // namespace

// The time base counts seconds in a signed 32-bit number, so the last time it can hold is about
// 24855.13 days. Stepping and editing both stop there.
double LatestTrackTime() { return SecondsToDays(std::numeric_limits<std::int32_t>::max()); }

TControlBox::TControlBox(const TTrackInputs& inputs) : Inputs(inputs) {
  Time = Inputs.params.TrackRealTime ? ClockTime() : Inputs.params.TrackStartTime;
  Interval = Inputs.params.TrackInterval;
  TimeToParts();
  FrameColor = Inputs.params.Colors[kFrameColor];
  BoxColor = Inputs.params.Colors[kTrackTimeBoxColor];
  LabelColor = Inputs.params.Colors[kTrackTimeBoxLabelColor];
  TextColor = Inputs.params.Colors[kTrackTimeBoxTextColor];
  HiliteColor = Inputs.params.Colors[kTrackTimeBoxHiliteColor];

  if (Inputs.masterSats) {
    InvalidateStates(*Inputs.masterSats);
    // The active lists are filled before the windows and name images below are made, and are
    // cleared again in the destructor.
    if (Inputs.activeSats) BuildActive(*Inputs.masterSats, *Inputs.activeSats, Inputs.params.PrimarySatName);
  }
  if (Inputs.masterSites && Inputs.activeSites)
    BuildActive(*Inputs.masterSites, *Inputs.activeSites, Inputs.params.PrimarySiteName,
                Inputs.params.SecondarySiteName);

  const TSite* primary = PrimarySite();
  const TSite* secondary = SecondarySite();
  // With neither site found there is nothing to show beside the track window. The choice is
  // cleared here, before sitesShown is taken from it and picks the wide layout.
  if (!primary && !secondary) SetTrackChoice(&TParams::TrackSiteBoxOk, 0);

  TTrackLayout layout = ComputeTrackLayout(bgi::GetMaxX(), bgi::GetMaxY());
  NarrowRect = layout.narrow;
  WideRect = layout.wide;
  SiteRect1 = layout.site1;
  SiteRect2 = layout.site2;
  BottomRect = layout.bottom;
  const bool sitesShown = Inputs.params.TrackSiteBoxOk != 0;
  CreateGuarded(trackwindow, "trackwindow in ctrlobj", Inputs, sitesShown ? NarrowRect : WideRect);
  // A site's view is made even when the site windows are off, so that SwitchSiteWindows can show
  // it later without building it.
  if (primary)
    CreateGuarded(gview1, "gview1 in ctrlobj", Inputs, primary, SiteRect1, sitesShown,
                  ParamColor(Inputs.params, kTrackPrimarySiteColor));
  if (secondary)
    CreateGuarded(gview2, "gview2 in ctrlobj", Inputs, secondary, SiteRect2, sitesShown,
                  ParamColor(Inputs.params, kTrackSecondarySiteColor));
  // One site alone gets its table in the other site's place.
  if (primary && !secondary)
    aerchart = std::make_unique<TAerChart>(Inputs, primary, SiteRect2, sitesShown, 0,
                                           ParamColor(Inputs.params, kTrackPrimarySiteColor));
  else if (secondary && !primary)
    aerchart = std::make_unique<TAerChart>(Inputs, secondary, SiteRect1, sitesShown, 1,
                                           ParamColor(Inputs.params, kTrackSecondarySiteColor));

  TWindowPlace bottom = WindowPlace(BottomRect);
  CreateGuarded(viewer, "viewer in ctrlobj", kBottomTitle, bottom.x, bottom.y, bottom.width, bottom.height,
                static_cast<std::uint8_t>(BoxColor & 0xFF), Inputs.params);
  // From here on BottomRect is the client area inside the frame; the time box, help lines and
  // status line are placed by it.
  BottomRect = viewer->Client->Rect;
  CreateGuarded(timewindow, "timewindow in ctrlobj", Inputs, BottomRect.x1, BottomRect.y1,
                bgi::GetMaxY() <= 480 ? 2 : 3);

  std::vector<std::string> names;
  for (int i = 0; i < TrackedSatCount(Inputs); ++i) names.push_back(TrackedSat(Inputs, i)->elements.Name.Str());
  CreateNameImages(names, ParamColor(Inputs.params, kTrackSatNameColor));

  if (gview1) gview1->Show();
  if (gview2) gview2->Show();
  if (aerchart) aerchart->Show();
  trackwindow->Show();
  DrawBottom();
  timewindow->SetValues(TimeParts, IntervalParts, Backward);
}

// The time and interval go back to the parameters, from which the next control box takes its
// interval and, outside real time, its start time.
TControlBox::~TControlBox() {
  SetTrackStart(Time, Inputs.params.TrackRealTime != 0);
  SetTrackInterval(Interval);
  FreeNameImages();
  if (Inputs.activeSites) ClearActive(*Inputs.activeSites);
  if (Inputs.activeSats) ClearActive(*Inputs.activeSats);
  // The windows go in the reverse of the order in which they were made.
  timewindow.reset();
  viewer.reset();
  aerchart.reset();
  gview2.reset();
  gview1.reset();
  trackwindow.reset();
}

// Looked up by name on each call, so it follows a change of name or list; null when there is no
// site list.
const TSite* TControlBox::PrimarySite() const {
  return Inputs.masterSites ? Inputs.masterSites->FindName(Inputs.params.PrimarySiteName) : nullptr;
}

const TSite* TControlBox::SecondarySite() const {
  return Inputs.masterSites ? Inputs.masterSites->FindName(Inputs.params.SecondarySiteName) : nullptr;
}

void TControlBox::SelectBottomClient() { viewer->SelectClient(); }

void TControlBox::DrawBottomWindow() {
  viewer->DrawWindow();
  viewer->DrawClient();
}

void TControlBox::DrawHelpBox() {
  SelectBottomClient();
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, 1);
  const int h = bgi::TextHeight("C");
  const int right = BottomRect.x2 - BottomRect.x1 - 5;
  // With a text height of 8 the lines start at 2, 11 and 22, and DrawStatusLine continues the same
  // spacing with its row at 33.
  const struct {
    const char* text;
    int y;
    std::int32_t color;
  } lines[] = {{kHelpLine1, 2, LabelColor}, {kHelpLine2, h + 3, LabelColor}, {kHelpKeyLine, 2 * h + 6, HiliteColor}};
  for (const auto& line : lines) {
    bgi::SetColor(line.color & 0xFF);
    bgi::OutTextXY(right - bgi::TextWidth(line.text), line.y, line.text);
  }
}

// Shows the primary satellite's orbit fault, if it has one, followed by its status. force is for
// when the window has just been redrawn: the old line is then gone from the screen although
// StatusShown still holds it.
void TControlBox::DrawStatusLine(bool force) {
  std::string text;
  const TSatellite* sat = Inputs.masterSats ? Inputs.masterSats->FindName(Inputs.params.PrimarySatName) : nullptr;
  // Without a primary satellite or a positive time the text stays empty, which makes the code
  // below erase the line shown before.
  if (sat != nullptr && Time > 0) {
    TTrackStatusContext context;
    context.elements = &sat->elements;
    context.model = sat->Propagator().Model();
    context.time = Time;
    context.fault = sat->Fault;
    text = OrbitFaultText(sat->Fault);
    std::string line = TrackStatusLine(context, 80);
    if (!line.empty()) text += (text.empty() ? "" : "  ") + line;
  }
  // Called after each step, so an unchanged line is left alone.
  if (!force && text == StatusShown) return;
  SelectBottomClient();
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, 1);
  const int h = bgi::TextHeight("C");
  const int right = BottomRect.x2 - BottomRect.x1 - 5;
  // Right of the time box, in the row under the help lines.
  const int left = timewindow ? timewindow->BoxWidth + 8 : 0;
  const int y = 3 * h + 9;
  // A line too long for the 8 x 8 font ("Model: SGP4/SDP4  Old set: 18d",
  // "... Radio lost; retrying: IO error") is written whole in the small
  // stroked font, smaller still if need be; only what even that cannot hold
  // is cut.
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, 4);
  const int smallHeight = bgi::TextHeight("C");
  // The erased strip is as high as the taller font, because the line being replaced may have been
  // written in either.
  const int bottom = y + std::max(h, smallHeight);  // the client's clip keeps it inside
  if (!StatusShown.empty()) {
    bgi::SetFillStyle(bgi::kSolidFill, static_cast<int>(BoxColor & 0xFF));
    bgi::Bar(left, y, right, bottom);
  }
  StatusShown = text;
  if (right <= left || text.empty()) return;
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, 1);
  // Each pass tests the font set before it: first the default font, then the small font at 4. If
  // that is still too wide, the loop ends with size 3 set, and the text is then cut from its end
  // until it fits.
  for (int size : {4, 3}) {
    if (bgi::TextWidth(text) <= right - left) break;
    bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, size);
  }
  while (!text.empty() && bgi::TextWidth(text) > right - left) text.pop_back();
  bgi::SetColor(LabelColor & 0xFF);
  bgi::OutTextXY(right - bgi::TextWidth(text), y, text);
}

// The window goes first because drawing it covers what was inside; the help lines, time box and
// status line are then put back.
void TControlBox::DrawBottom() {
  DrawBottomWindow();
  DrawHelpBox();
  timewindow->DrawAll();
  DrawStatusLine(true);
}

void TControlBox::RedrawBottom() { DrawBottom(); }

// The parts hold no sign, so the direction is kept in Backward: an interval of -0.5 days becomes
// 12:00:00 with Backward set.
void TControlBox::TimeToParts() {
  Backward = Interval < 0;
  UnixToTimeRec(DaysToSeconds(Time), TimeParts);
  UnixToTimeRec(DaysToSeconds(Interval < 0 ? -Interval : Interval), IntervalParts);
}

void TControlBox::PartsToTime() {
  // The interval is not rebuilt from its parts: they hold whole seconds
  // only, and a zero interval would come back as minus one second. A date
  // the time base cannot hold leaves the time as it was.
  TTimeRec parts = TimeParts;
  std::int32_t seconds = TimeRecToUnix(parts);
  if (seconds >= 0) Time = SecondsToDays(seconds);
}

void TControlBox::ComputeStates() {
  // Written as a negation so that a time that is not a number is turned away as well as zero and
  // below.
  if (!(Time > 0)) return;
  for (int i = 0; i < TrackedSatCount(Inputs); ++i) TrackedSat(Inputs, i)->ComputeState(Time);
}

void TControlBox::RefreshTimeBox() { timewindow->SetValues(TimeParts, IntervalParts, Backward); }

// Expects ComputeStates to have run for the same Time. The views are told the time before they
// update; the table needs none, as it reads the satellites' stored states.
void TControlBox::UpdateWindows() {
  trackwindow->SetTime(Time);
  trackwindow->Update();
  if (gview1) {
    gview1->SetTime(Time);
    gview1->Update();
  }
  if (gview2) {
    gview2->SetTime(Time);
    gview2->Update();
  }
  if (aerchart) aerchart->Update();
  RefreshTimeBox();
  DrawStatusLine(false);
}

void TControlBox::Step() {
  Time = NextTrackTime(Time, Interval, Inputs.params.TrackRealTime != 0);
  // A long run or a large interval can carry the time past what the parts can hold.
  if (Time > LatestTrackTime()) Time = LatestTrackTime();
  TimeToParts();
  ComputeStates();
  UpdateWindows();
  // Outside real time the track time is not the present moment, so the radio is left alone.
  if (Inputs.params.TrackRealTime) FeedPrimary();
}

// Does nothing without a radio, a satellite list or the primary satellite. The site may be null
// and is passed on as it is.
void TControlBox::FeedPrimary() {
  if (!RadioControl || !Inputs.masterSats) return;
  const TSatellite* sat = Inputs.masterSats->FindName(Inputs.params.PrimarySatName);
  if (sat) FeedRadio(Time, *sat, PrimarySite());
}

// A value beyond one day either way falls back to the limit for the unit being changed: 23:30 plus
// an hour is about 1.02 days and becomes 23:00. Exactly one day is let through.
void TControlBox::SetInterval(double value, double limit) {
  Interval = value;
  if (Interval > 1) Interval = limit;
  // Backwards as far as forwards: the shown hours would wrap beyond a day.
  if (Interval < -1) Interval = -limit;
}

// Works on the calendar parts, since months and years differ in length, and then rebuilds Time
// from them in whole seconds. Months run from 0 to 11, so going up from December gives month 0 of
// the next year.
void TControlBox::ChangeYearOrMonth(bool year, bool up) {
  TTimeRec parts = TimeParts;
  const int delta = up ? 1 : -1;
  if (year) {
    parts.Year = static_cast<std::int16_t>(parts.Year + delta);
  } else {
    parts.Month = static_cast<std::int16_t>(parts.Month + delta);
    if (parts.Month > 11) {
      parts.Month = 0;
      ++parts.Year;
    } else if (parts.Month < 0) {
      parts.Month = 11;
      --parts.Year;
    }
  }
  // Years count from 1900, so 70 is 1970, where the time base starts. January 2 is day 1, the same
  // lower bound that ChangeTimeField sets.
  if (parts.Year < 70) {
    parts.Year = 70;
    parts.Month = 0;
    parts.Day = 2;
  }
  TimeParts = parts;
  PartsToTime();
}

// Which field is the year or the month depends on the date format; the one left over is the day.
// Going down a day needs a time above 2, so the result stays above 1.
void TControlBox::ChangeDate(int field, bool up) {
  const TDateFields date = DateFields(Inputs.params.DateFormat);
  if (field == date.year) {
    ChangeYearOrMonth(true, up);
  } else if (field == date.month) {
    ChangeYearOrMonth(false, up);
  } else if (up) {
    Time += 1;
  } else if (Time > 2) {
    Time -= 1;
  }
}

// Fields 0 to 2 are the interval's seconds, minutes and hours, 3 its direction, 4 to 6 the same
// units of the time, and the rest the date.
void TControlBox::ChangeTimeField(bool up) {
  const double sign = up ? 1 : -1;
  switch (Selected) {
    case 0: SetInterval(Interval + sign * kWrittenSecond, kSecondLimit); break;
    case 1: SetInterval(Interval + sign * kWrittenMinute, kMinuteLimit); break;
    case 2: SetInterval(Interval + sign * kWrittenHour, kHourLimit); break;
    case 3: Interval = -Interval; break;
    case 4: Time += sign * kWrittenSecond; break;
    case 5: Time += sign * kWrittenMinute; break;
    case 6: Time += sign * kWrittenHour; break;
    default: ChangeDate(Selected, up); break;
  }
  // Applied whichever field was changed, so an hour or a date cannot take the time out of range.
  if (Time < 1) Time = 1;
  if (Time > LatestTrackTime()) Time = LatestTrackTime();
}

// Hiding the site windows just clears their Shown flags and widens the track window over the
// layout; the objects stay for the next switch.
void TControlBox::SwitchSiteWindows() {
  if (Inputs.params.TrackSiteBoxOk) {
    if (gview1) gview1->Shown = false;
    if (gview2) gview2->Shown = false;
    if (aerchart) aerchart->Shown = false;
    SetTrackChoice(&TParams::TrackSiteBoxOk, 0);
    trackwindow->SetRect(WideRect);
    return;
  }
  // With no site there is nothing to show, so the choice stays off and the track window stays
  // wide.
  if (!PrimarySite() && !SecondarySite()) return;
  for (TSiteView* view : {gview1.get(), gview2.get()})
    if (view) {
      view->Shown = true;
      view->Show();
    }
  if (aerchart) {
    // Show returns at once on a hidden chart, so the flag has to be set first.
    aerchart->Shown = true;
    aerchart->Show();
  }
  SetTrackChoice(&TParams::TrackSiteBoxOk, 1);
  trackwindow->SetRect(NarrowRect);
}

void TControlBox::RedrawScreen() {
  // The whole screen, frames and the gaps between the windows too: a pop-up
  // that could not save what was under it may have covered any of them.
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  bgi::ClearViewPort();
  if (gview1) gview1->Show();
  if (gview2) gview2->Show();
  if (aerchart) aerchart->Show();
  trackwindow->Show();
  DrawBottom();
}

void TControlBox::ShowFunctions() {
  if (!EnoughMemory()) return;
  THelpPopup popup(Inputs.params);
  popup.Run();
}

void TControlBox::ChooseGlobe() {
  if (!EnoughMemory()) return;
  std::string title;
  {
    // The pop-up lives in its own block: its title is copied out and it is destroyed before the
    // track window redraws.
    TGlobePopup popup(Inputs.params, Inputs.params.TrackMapName);
    if (!popup.Run()) return;
    title = popup.ChosenTitle();
  }
  // No title chosen keeps the present map.
  if (title.empty()) return;
  SetTrackMapName(title);
  // The new name has to be stored before the globe is resolved, and the globe resolved before it
  // is drawn.
  trackwindow->ResolveGlobe();
  trackwindow->Redraw();
}

void TControlBox::EditAttributes() {
  if (!EnoughMemory()) return;
  TAttributePopup popup(Inputs.params);
  // Leaving the pop-up with a false result skips Store, so the edits are dropped.
  if (popup.Run()) popup.Store();
}

void TControlBox::EditColors() {
  if (!EnoughMemory()) return;
  {
    TColorPopup popup(Inputs.params);
    if (!popup.Run()) return;
    popup.Store();
  }
  // Read after Store, so these are the new colours.
  const std::uint8_t primary = ParamColor(Inputs.params, kTrackPrimarySiteColor),
                     secondary = ParamColor(Inputs.params, kTrackSecondarySiteColor);
  // A hidden view takes the colour too, but is not drawn until it is shown again.
  auto retitle = [](TSiteView* view, std::uint8_t color) {
    if (!view) return;
    view->SetDiscColor(color);
    if (view->Shown) {
      view->viewer->TitleBar->Draw();
      view->Redraw();
    }
  };
  retitle(gview1.get(), primary);
  retitle(gview2.get(), secondary);
  if (aerchart) {
    // The chart stands in the place of the missing site but wears the colour of the site it
    // belongs to, which Which tells.
    aerchart->SetTitleColor(aerchart->Which == 0 ? primary : secondary);
    if (aerchart->Shown) aerchart->viewer->TitleBar->Draw();
  }
  trackwindow->TakeClientColor();
}

void TControlBox::HandleCommand(int code, char ch) {
  switch (code) {
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
      if (code == kKeyUp || code == kKeyDown) {
        ChangeTimeField(code == kKeyUp);
      } else {
        if (code == kKeyLeft)
          Selected = static_cast<std::int16_t>(Selected == 9 ? 0 : Selected + 1);
        else
          Selected = static_cast<std::int16_t>(Selected == 0 ? 9 : Selected - 1);
        timewindow->Select(Selected);
      }
      // Done here and not left to Step, so that a changed time shows at once even while paused.
      TimeToParts();
      ComputeStates();
      UpdateWindows();
      return;
    case kKeyF1: ShowFunctions(); return;
    case kKeyF1 + 1:
      SetTrackRealTime(Inputs.params.TrackRealTime == 0);
      RefreshTimeBox();
      return;
    case kKeyF1 + 2: ChooseGlobe(); return;
    case kKeyF1 + 3:
      Toggle(Inputs.params, &TParams::TrackMercator);
      trackwindow->TakeClientColor();
      trackwindow->TakeTitle(true);
      trackwindow->Show();
      return;
    case kKeyF1 + 4: RedrawScreen(); return;
    case kKeyF1 + 5: SwitchSiteWindows(); return;
    case kKeyF1 + 6: Paused = !Paused; return;
    case kKeyF1 + 7: EditAttributes(); return;
    case kKeyF1 + 8: EditColors(); return;
    case kKeyEsc: Done = true; return;
    default: break;
  }
  // A plain character arrives with kNoCommandKey; a command key not handled above ends here.
  if (code != kNoCommandKey) return;
  // The cast keeps a char with its high bit set from reaching toupper as a negative number, which
  // it does not accept.
  switch (std::toupper(static_cast<unsigned char>(ch))) {
    case '0': Toggle(Inputs.params, &TParams::TrackSunOk); break;
    case '1': StepMode(Inputs.params, &TParams::TrackFootprint); break;
    case '5': StepMode(Inputs.params, &TParams::TrackAltLine); break;
    case '6': StepMode(Inputs.params, &TParams::TrackLosLine); break;
    case '7': StepMode(Inputs.params, &TParams::TrackSpaceTrack); break;
    case '8': StepMode(Inputs.params, &TParams::TrackGroundTrack); break;
    case '9': Toggle(Inputs.params, &TParams::TrackSatNamesOk); break;
    default: break;
  }
}

// Returns false when no key was read in waitMs, which Turn uses to tell whether a key came since
// the last step.
bool TControlBox::HandleKey(int waitMs) {
  int code = kNoCommandKey;
  char ch = 0;
  if (!ReadKeyWithin(code, ch, waitMs)) return false;
  HandleCommand(code, ch);
  return true;
}

namespace {

// Paused, only a key changes the picture; the wait is cut short so that a
// request to end is seen.
constexpr int kPausedWaitMs = 500;

// Until the clock's next whole second, just past it.
int MsToNextSecond() {
  using namespace std::chrono;
  // At 250 ms past the second this gives 751, one more than the 750 that are left, so the wait
  // ends after the second has changed and not right on its edge.
  auto ms = duration_cast<milliseconds>(dos::GetClock().UtcNow().time_since_epoch()).count() % 1000;
  return static_cast<int>(1000 - ms) + 1;
}

}  // namespace

// Paused, it steps nothing and waits for a key. Outside real time it steps on each turn and asks
// for a key without waiting. In real time it steps when the clock has moved and then waits for the
// next second.
void TControlBox::Turn() {
  bool realTime = Inputs.params.TrackRealTime != 0;
  int waitMs = 0;
  if (Paused) {
    waitMs = kPausedWaitMs;
  } else if (!realTime) {
    Step();
  } else {
    double clock = ClockTime();
    // A key cuts the wait short, often before the clock has changed; KeySinceStep then lets the
    // step run anyway, so the key's effect does not wait for the next second.
    if (KeySinceStep || clock != SteppedClock) {
      SteppedClock = clock;
      KeySinceStep = false;
      Step();
    }
    // Taken after the step, so the time spent computing and drawing comes off the wait.
    waitMs = MsToNextSecond();
  }
  if (HandleKey(waitMs)) KeySinceStep = true;
}

void TControlBox::Run() {
  // A quit request leaves graphics mode first; the program then ends as
  // Alt-X ends it.
  while (!Done && !tv::QuitRequested()) Turn();
}
