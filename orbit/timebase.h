#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "orbit/numeric.h"

// The time base. Every instant is a day number: an 8-byte real counting days
// since 1970-01-01 00:00 UTC. Unix seconds are whole seconds since then, in a
// signed 32-bit count (1970 through 2037).

// Broken-down time; field order and widths are those of the stored record.
struct TTimeRec {
  std::int16_t Sec = 0;      // 0..59
  std::int16_t Min = 0;      // 0..59
  std::int16_t Hour = 0;     // 0..23
  std::int16_t Day = 0;      // day of month, 1..31
  std::int16_t Month = 0;    // 0 = January .. 11
  std::int16_t Year = 0;     // years since 1900, 70..137
  std::int16_t WeekDay = 0;  // 0 = Sunday .. 6
  std::int16_t YearDay = 0;  // 0 = 1 January
  std::int16_t IsDst = 0;    // always 0

  friend bool operator==(const TTimeRec&, const TTimeRec&) = default;
};

// Days per month and days before each month of a common year.
extern const std::array<std::int16_t, 12> kMonthDays;
extern const std::array<std::int16_t, 12> kDaysBeforeMonth;

// Date orders of FormatDateTime (the DATEFORMAT setting).
enum : int { kDateMDY = 0, kDateDMY = 1, kDateYMD = 2 };

// The day constants, once: a day's seconds and minutes, and a second in days.
inline constexpr double kSecondsPerDay = 86400;
inline constexpr double kMinutesPerDay = 1440;
inline constexpr double kSecondDays = 1 / kSecondsPerDay;
// A second, a minute and an hour in days as the program writes them, a few
// digits short of the exact values: the graphics time box steps by them and
// the scan's resolution counts minutes in kWrittenMinute, so their sums keep
// those bits.
inline constexpr double kWrittenSecond = 1.1574074074e-05;
inline constexpr double kWrittenMinute = 0.00069444444445;
inline constexpr double kWrittenHour = 0.041666666667;

double SecondsToDays(std::int32_t seconds);
// Rounded to the nearest whole second, ties to even.
std::int32_t DaysToSeconds(double days);

// Negative seconds are taken as 0.
void UnixToTimeRec(std::int32_t seconds, TTimeRec& rec);
// Normalises the record (carries out-of-range fields, fills WeekDay and
// YearDay) and returns its Unix seconds; -1 when it cannot be converted
// (year outside 70..137, or not after 1970-01-01 00:00:00), leaving the
// record as it was.
std::int32_t TimeRecToUnix(TTimeRec& rec);

// Days month (1..12) of year has; 31 for a month that is none, so the
// month's own check names the fault.
int DaysInMonth(int year, int month);

// The record of a UTC time as the local clock of a zone shows it
// (zoneOffset seconds west of Greenwich). The zone in force is the
// platform's (platform/dos/clock.h).
void LocalTimeRec(const TTimeRec& utc, std::int32_t zoneOffset, TTimeRec& local);

// "MM/DD/YY"-style date (by order) and "HH:MM:SS" time of day number t. An
// unknown order leaves the date text as it was.
void FormatDateTime(double t, int order, std::string& date, std::string& time);

// Whole-day part of t (toward zero); jd0 = Julian date of the preceding 0h,
// fraction = the part of t after the whole days.
std::int32_t JulianDay0(double t, double& jd0, double& fraction);

// Seconds of sidereal time the sidereal angle turns through per solar day,
// and the angle's turn in radians per day.
inline constexpr double kSiderealSecondsPerDay = 86636.55456;
inline constexpr double kSiderealRate = kTwoPi * (kSiderealSecondsPerDay / 86400);

// Greenwich mean sidereal angle of UTC day number t, radians in [0, 2pi).
double SiderealAngle(double t);

// Two-digit years as typed and as element files write them: 70..99 are
// 1970..1999 and 00..37 are 2000..2037, the years the time base holds.
// YearFromTwoDigits gives years since 1900, or -1 for 38..69 and for
// anything outside 0..99; TwoDigitsFromYear is its inverse.
int YearFromTwoDigits(int twoDigits);
int TwoDigitsFromYear(int yearsSince1900);

// Element-set epoch: two-digit year (years since 1900) and fractional day of
// year (1.0 = 1 January 00:00) to a day number, and back.
double EpochFromYearDay(int year, double dayOfYear);
void EpochToYearDay(double epoch, int& year, double& dayOfYear);
