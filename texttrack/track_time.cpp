/*
 * Edits the track's start time and interval as separate number fields. The UTC day number and
 * signed interval are split into a field record, loaded into the dialog, read back and recombined,
 * and they reach the settings only when the dialog ends with cmOK. Splitting and recombining must
 * use the same time base, or the start would shift by the local offset.
 */
#include "texttrack/track_time.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/commands.h"
#include "common/modal.h"
#include "common/numberlines.h"
#include "common/timerow.h"
#include "orbit/timebase.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "texttrack/track_commands.h"
#include "platform/dos/clock.h"

namespace {

// A number field shown with a leading zero, as times are written.
template <class Line>
class TLeadingZero : public Line {
public:
  using Line::Line;
  void SetData(const void* rec) override {
    Line::SetData(rec);
    // Only a single character is padded, so 5 shows as "05" while an empty or two-digit text stays
    // as it is.
    if (this->data.size() == 1) this->SetText("0" + this->data);
    // Only the focused field keeps its text selected for typing over; the
    // others show their digits from the first.
    this->SelectAll((this->state & tv::sfFocused) != 0);
  }
};

class TTwoDigitLine : public TLeadingZero<TLongInputLine> {
public:
  TTwoDigitLine(const tv::TRect& bounds, std::int32_t aMin, std::int32_t aMax) : TLeadingZero(bounds, 2, aMin, aMax) {}
};

using TYearLine = TLeadingZero<TYearInputLine>;

class TTwoDigitDayLine : public TLeadingZero<TDayInputLine> {
public:
  explicit TTwoDigitDayLine(const tv::TRect& bounds) : TLeadingZero(bounds, 2) {}
};

// The interval's sign: a one-item check box showing "+" off and "-" on.
class TSignBox : public tv::TCheckBoxes {
public:
  explicit TSignBox(const tv::TRect& bounds) : TCheckBoxes(bounds, {""}) {}
  void Draw() override { DrawBox(" [+] ", '-'); }
};

}  // namespace

TTrackTimeData TrackTimeFields(double startTime, double interval, bool timeUtc) {
  TTrackTimeData d;
  TTimeRec rec;
  UnixToTimeRec(DaysToSeconds(timeUtc ? startTime : dos::UtcToLocal(startTime)), rec);
  // The time record counts months from 0, the field from 1; ApplyTrackTimeFields takes the 1 off
  // again.
  d.month = rec.Month + 1;
  d.day = rec.Day;
  d.year = TwoDigitsFromYear(rec.Year);
  d.hour = rec.Hour;
  d.minute = rec.Min;
  d.second = rec.Sec;
  d.sign = interval < 0 ? 1 : 0;
  // The sign is kept apart, so the split works on the magnitude: 5425 seconds give 1 hour, 30
  // minutes and 25 seconds. Whole days drop out, so 25 hours show as 1.
  const std::int32_t s = DaysToSeconds(std::fabs(interval));
  d.intervalHours = s / 3600 % 24;
  d.intervalMinutes = s / 60 % 60;
  d.intervalSeconds = s % 60;
  return d;
}

void ApplyTrackTimeFields(const TTrackTimeData& d, bool timeUtc, double& startTime, double& interval) {
  TTimeRec rec;
  // A year the time base does not hold gives -1, which it refuses as well.
  rec.Year = static_cast<std::int16_t>(YearFromTwoDigits(d.year));
  rec.Month = static_cast<std::int16_t>(d.month - 1);
  rec.Day = static_cast<std::int16_t>(d.day);
  rec.Hour = static_cast<std::int16_t>(d.hour);
  rec.Min = static_cast<std::int16_t>(d.minute);
  rec.Sec = static_cast<std::int16_t>(d.second);
  double t = SecondsToDays(TimeRecToUnix(rec));
  if (!timeUtc) t = dos::LocalToUtc(t);
  // The floor is applied after the conversion to UTC, so it holds for the stored value in either
  // time base.
  startTime = t < 1 ? 1 : t;
  const double seconds = d.intervalHours * 3600.0 + d.intervalMinutes * 60.0 + d.intervalSeconds;
  // Sign 1 with 1 minute 30 seconds gives -90 seconds, as a fraction of a day. With all three
  // fields 0 the sign has no effect, and TrackTimeFields shows "+" again.
  interval = (d.sign ? -seconds : seconds) / kSecondsPerDay;
}

TTrackTimeDialog::TTrackTimeDialog(int dateFormat) : TDialog(tv::TRect(4, 2, 68, 10), "Track Time") {
  helpCtx = hcTrackTime;
  using tv::TRect;
  Insert(new tv::TStaticText(TRect(3, 2, 17, 3), "Date"));
  auto* month = new TTwoDigitLine(TRect(0, 0, 4, 1), 1, 12);
  auto* day = new TTwoDigitDayLine(TRect(0, 0, 4, 1));
  auto* year = new TYearLine(TRect(0, 0, 4, 1), kYearRangeMessage);
  day->Follow(month, year);
  // Insertion order is also the Tab order, so the fields are sorted before they are inserted:
  // month first by default, day first for format 1, year first for format 2.
  tv::TView* order[3] = {month, day, year};
  if (dateFormat == 1) {
    order[0] = day;
    order[1] = month;
  } else if (dateFormat == 2) {
    order[0] = year;
    order[1] = month;
    order[2] = day;
  }
  for (int i = 0; i < 3; ++i) {
    // The three fields are 4 wide and start at columns 3, 8 and 13, leaving columns 7 and 12 for
    // the slashes.
    order[i]->MoveTo(3 + 5 * i, 3);
    Insert(order[i]);
  }
  Insert(new tv::TStaticText(TRect(7, 3, 8, 4), "/"));
  Insert(new tv::TStaticText(TRect(12, 3, 13, 4), "/"));
  auto twoDigits = [](TRect r, int highest) { return new TTwoDigitLine(r, 0, highest); };
  const auto [hour, minute, second] = InsertTimeRow<TTwoDigitLine>(*this, 21, 3, twoDigits);
  Insert(new tv::TLabel(TRect(21, 2, 33, 3), "Start ~T~ime", hour));
  auto* sign = new TSignBox(TRect(39, 3, 44, 4));
  Insert(sign);
  Insert(new tv::TLabel(TRect(39, 2, 49, 3), "~I~nterval", sign));
  const auto [ih, im, is] = InsertTimeRow<TTwoDigitLine>(*this, 44, 3, twoDigits);
  Insert(new tv::TButton(TRect(2, 5, 12, 7), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(15, 5, 25, 7), "Cancel", tv::cmCancel, tv::bfNormal));
  // Kept in the order of TTrackTimeData whatever the date format, since SetFields and Fields
  // address the lines by index.
  tv::TView* lines[10] = {month, day, year, hour, minute, second, sign, ih, im, is};
  for (int i = 0; i < 10; ++i) lines_[i] = lines[i];
  SelectNext(false);
}

void TTrackTimeDialog::SetFields(const TTrackTimeData& d) {
  const std::int32_t values[10] = {d.month, d.day,  d.year,          d.hour,          d.minute,
                                   d.second, d.sign, d.intervalHours, d.intervalMinutes, d.intervalSeconds};
  for (int i = 0; i < 10; ++i) {
    if (i == 6) {
      const std::uint16_t v = values[i] ? 1 : 0;
      lines_[i]->SetData(&v);
    } else {
      lines_[i]->SetData(&values[i]);
    }
  }
}

TTrackTimeData TTrackTimeDialog::Fields() const {
  std::int32_t v[10] = {};
  for (int i = 0; i < 10; ++i) {
    if (i == 6) {
      std::uint16_t s = 0;
      lines_[i]->GetData(&s);
      // The box has one item, so its state is bit 0.
      v[i] = s & 1;
    } else {
      lines_[i]->GetData(&v[i]);
    }
  }
  TTrackTimeData d;
  d.month = v[0];
  d.day = v[1];
  d.year = v[2];
  d.hour = v[3];
  d.minute = v[4];
  d.second = v[5];
  d.sign = v[6];
  d.intervalHours = v[7];
  d.intervalMinutes = v[8];
  d.intervalSeconds = v[9];
  return d;
}

bool ShowTrackTimeDialog() {
  const TParams& params = Params;
  auto* dialog = new TTrackTimeDialog(params.DateFormat);
  dialog->SetFields(TrackTimeFields(params.TrackStartTime, params.TrackInterval, params.TimeUtc != 0));
  return RunModalDialog(dialog, [&](std::uint16_t result) {
           // Any result but cmOK leaves the settings untouched.
           if (result != tv::cmOK) return;
           double start = params.TrackStartTime, interval = params.TrackInterval;
           ApplyTrackTimeFields(dialog->Fields(), params.TimeUtc != 0, start, interval);
           // The real-time choice is passed back unchanged, as this dialog does not edit it.
           SetTrackStart(start, params.TrackRealTime != 0);
           SetTrackInterval(interval);
         }) == tv::cmOK;
}
