/*
 * Turns day numbers and step lengths into the whole-number fields a user edits, and back. Local
 * time is applied to the day number itself, in both directions, so the fields hold plain calendar
 * values.
 */
#include "scan/scantimes.h"

#include <cmath>

#include "orbit/timebase.h"
#include "platform/dos/clock.h"

TTimeFields TimeToFields(double t, const TTimeStyle& style) {
  TTimeRec rec;
  UnixToTimeRec(DaysToSeconds(style.utc ? t : dos::UtcToLocal(t)), rec);
  TTimeFields f;
  f.year = TwoDigitsFromYear(rec.Year);
  // TTimeRec counts months from 0, the fields from 1.
  f.month = rec.Month + 1;
  f.day = rec.Day;
  f.hour = rec.Hour;
  f.minute = rec.Min;
  f.second = rec.Sec;
  return f;
}

double FieldsToTime(const TTimeFields& f, const TTimeStyle& style, double fallback) {
  const int year = YearFromTwoDigits(f.year);
  if (year < 0) return fallback;
  TTimeRec rec;
  rec.Year = static_cast<std::int16_t>(year);
  rec.Month = static_cast<std::int16_t>(f.month - 1);
  rec.Day = static_cast<std::int16_t>(f.day);
  rec.Hour = static_cast<std::int16_t>(f.hour);
  rec.Min = static_cast<std::int16_t>(f.minute);
  rec.Sec = static_cast<std::int16_t>(f.second);
  std::int32_t seconds = TimeRecToUnix(rec);
  // The record names no time here, so the fallback goes back as it came, without the local shift
  // below.
  if (seconds == -1) return fallback;
  double t = SecondsToDays(seconds);
  return style.utc ? t : dos::LocalToUtc(t);
}

TResolutionFields ResolutionToFields(double resolution) {
  // Whole seconds first: a resolution of 2 minutes kept as 120/86400 days
  // shows 2 and 0, not 1 and 60.
  double total = std::nearbyint(resolution * 86400);
  // The negated test also turns NaN into 0; the cap keeps the cast within 32 bits.
  if (!(total >= 0)) total = 0;
  if (total > 2e9) total = 2e9;
  auto s = static_cast<std::int32_t>(total);
  // 150 seconds give 2 and 30.
  return {s / 60, s % 60};
}

double FieldsToResolution(const TResolutionFields& f) { return f.minutes * kScanMinute + f.seconds / kSecondsPerDay; }
