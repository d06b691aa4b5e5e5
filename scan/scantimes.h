#pragma once

#include <cstdint>

#include "orbit/timebase.h"
#include "scan/passline.h"

// The scan window's time fields: a date and a time of day as typed, in the
// time base the settings choose.
struct TTimeFields {
  std::int32_t year = 0;  // two digits: 70..99 for 1970..1999, 0..37 for 2000..2037
  std::int32_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

TTimeFields TimeToFields(double t, const TTimeStyle& style);
// The UTC day number of the fields; fallback when they name no time the
// time base holds.
double FieldsToTime(const TTimeFields& fields, const TTimeStyle& style, double fallback);

// One minute, as the resolution fields count it.
inline constexpr double kScanMinute = kWrittenMinute;

struct TResolutionFields {
  std::int32_t minutes = 0, seconds = 0;
};
TResolutionFields ResolutionToFields(double resolution);
double FieldsToResolution(const TResolutionFields& fields);
