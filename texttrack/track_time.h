#pragma once

#include <cstdint>

#include "platform/tv/dialog.h"

struct TParams;

// The fields of the Track Time dialog: the start time broken down in the
// time base of the settings (two-digit year), the interval's sign (0 "+",
// 1 "-") and its hours, minutes and seconds.
struct TTrackTimeData {
  std::int32_t month = 1, day = 1, year = 70;
  std::int32_t hour = 0, minute = 0, second = 0;
  std::int32_t sign = 0;
  std::int32_t intervalHours = 0, intervalMinutes = 0, intervalSeconds = 0;

  friend bool operator==(const TTrackTimeData&, const TTrackTimeData&) = default;
};

// Fields for a UTC start time and a signed interval (days).
TTrackTimeData TrackTimeFields(double startTime, double interval, bool timeUtc);
// The UTC start time (at least day number 1) and the interval of fields.
void ApplyTrackTimeFields(const TTrackTimeData& data, bool timeUtc, double& startTime, double& interval);

// "Track Time": start date and time in the order of the date setting and
// the interval with its sign.
class TTrackTimeDialog : public tv::TDialog {
public:
  explicit TTrackTimeDialog(int dateFormat);

  void SetFields(const TTrackTimeData& data);
  TTrackTimeData Fields() const;

private:
  tv::TView* lines_[10] = {};  // in the order of TTrackTimeData
};

// Edits TRACKSTARTTIME and TRACKINTERVAL of the program's settings, through
// the store's setters; true on Done.
bool ShowTrackTimeDialog();
