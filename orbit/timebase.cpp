/*
 * Converts between day numbers, 32-bit Unix seconds, broken-down records, year plus day-of-year
 * pairs and the sidereal angle. Day numbers reach the calendar through DaysToSeconds, which rounds
 * and clamps, and then UnixToTimeRec, which splits the count into fields. TimeRecToUnix goes the
 * other way and calls UnixToTimeRec again to rewrite the record it was given. EpochFromYearDay
 * works on days alone, so it also accepts years before 1970. The functions share no state beyond
 * the two constant month tables.
 */
#include "orbit/timebase.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "orbit/numeric.h"

// Both tables are indexed from 0 for January and leave out the leap day, which the code using them
// adds.
const std::array<std::int16_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<std::int16_t, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};


namespace {

// Years since 1900; divisible by 4 is exact over 1901..2099.
bool IsLeap(long year) { return year % 4 == 0; }

constexpr std::int32_t kHoursPerCycle = 35064;  // 1461 days, four years

// Carry with C division: the remainder keeps the dividend's sign.
void Carry(long& low, long& high, long base) {
  high += low / base;
  low %= base;
}

// Months carry with a floor, so a month before January borrows a year
// instead of indexing before the month tables.
void CarryMonth(long& month, long& year) {
  Carry(month, year, 12);
  if (month < 0) {
    month += 12;
    year -= 1;
  }
}

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Days from 1970-01-01 to 1 January of year (years since 1900).
long DaysToYear(long year) {
  // Leap years from 1900 up to but not including y, rounded down for negative n too. 1900 itself
  // is counted, but the subtraction below cancels it: year 73 gives 365 * 3 + 19 - 18 = 1096.
  auto leapsBefore = [](long y) {
    long n = y + 3;
    return n >= 0 ? n / 4 : -((-n + 3) / 4);
  };
  return 365 * (year - 70) + leapsBefore(year) - leapsBefore(70);
}

}  // namespace

double SecondsToDays(std::int32_t seconds) { return seconds / kSecondsPerDay; }

std::int32_t DaysToSeconds(double days) {
  double s = std::nearbyint(days * kSecondsPerDay);
  // NaN and out-of-range values are dealt with before the cast, which is undefined for them.
  if (std::isnan(s)) return 0;
  if (s >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (s <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

void UnixToTimeRec(std::int32_t seconds, TTimeRec& rec) {
  std::int32_t s = seconds < 0 ? 0 : seconds;
  rec.Sec = static_cast<std::int16_t>(s % 60);
  s /= 60;
  rec.Min = static_cast<std::int16_t>(s % 60);
  s /= 60;
  // Whole four-year cycles are removed first, so the loop below steps over three years at most.
  // Each cycle starts like 1970, with its leap year third.
  std::int32_t q = s / kHoursPerCycle;
  std::int32_t year = 70 + 4 * q;
  std::int32_t days = 1461 * q;
  s %= kHoursPerCycle;
  for (;;) {
    std::int32_t hours = IsLeap(year) ? 8784 : 8760;
    if (s < hours) break;
    days += hours / 24;
    year += 1;
    s -= hours;
  }
  rec.IsDst = 0;
  rec.Hour = static_cast<std::int16_t>(s % 24);
  std::int32_t d = s / 24;
  rec.YearDay = static_cast<std::int16_t>(d);
  // Day 0, 1 January 1970, was a Thursday, hence the 4. The sum stays below 25000, so the 16-bit
  // cast loses nothing.
  rec.WeekDay = static_cast<std::int16_t>(static_cast<std::uint16_t>(days + d + 4) % 7);
  rec.Year = static_cast<std::int16_t>(year);
  d += 1;
  // Here d counts from 1, so day 60 of a leap year is 29 February. Later days move back by one to
  // fit the common-year table: 366 becomes 365, 31 December.
  if (IsLeap(year)) {
    if (d == 60) {
      rec.Month = 1;
      rec.Day = 29;
      return;
    }
    if (d > 60) d -= 1;
  }
  int month = 0;
  while (kMonthDays[month] < d) {
    d -= kMonthDays[month];
    ++month;
  }
  rec.Month = static_cast<std::int16_t>(month);
  rec.Day = static_cast<std::int16_t>(d);
}

// The leap test is the same for a year since 1900 and a full calendar year, as 1900 is a multiple
// of 4.
int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 31;
  if (month == 2 && IsLeap(year)) return 29;
  return kMonthDays[static_cast<std::size_t>(month - 1)];
}

std::int32_t TimeRecToUnix(TTimeRec& rec) {
  if (rec.Year < 70 || rec.Year >= 138) return -1;
  // Work wide, so large carries cannot wrap the 16-bit fields.
  long sec = rec.Sec, min = rec.Min, hour = rec.Hour, day = rec.Day - 1, month = rec.Month, year = rec.Year;
  // Negative remainders may stay, because the final sum is linear: a Sec of -1 simply takes one
  // second off. Only the month must end up in 0..11, since it indexes the tables.
  Carry(sec, min, 60);
  Carry(min, hour, 60);
  Carry(hour, day, 24);
  CarryMonth(month, year);
  while (day >= kMonthDays[month]) {
    if (month == 1 && IsLeap(year)) {
      // Here day counts from 0, so 28 is 29 February and 29 is 1 March. Both may stop in February,
      // because the sum below still reaches the right date.
      if (day <= 29) break;
      day -= 29;
    } else {
      day -= kMonthDays[month];
    }
    month += 1;
    CarryMonth(month, year);
  }
  long y = year - 70;
  // Leap days since 1970, including this year's own: 1972 gives (2 + 2) / 4 = 1. The next line
  // takes that one back for January and February.
  long leaps = (y + 2) / 4;
  if (IsLeap(year) && month < 2) leaps -= 1;
  long long days = 365LL * y + leaps + kDaysBeforeMonth[month] + day;
  long long seconds = days * 86400 + hour * 3600LL + min * 60LL + sec;
  // Not after the start of 1970, or past the end of the 32-bit count.
  if (seconds <= 0 || seconds > std::numeric_limits<std::int32_t>::max()) return -1;
  std::int32_t result = static_cast<std::int32_t>(seconds);
  UnixToTimeRec(result, rec);
  return result;
}

void LocalTimeRec(const TTimeRec& utc, std::int32_t zoneOffset, TTimeRec& local) {
  // TimeRecToUnix rewrites its argument, so it works on a copy.
  TTimeRec copy = utc;
  // 32-bit arithmetic that wraps rather than overflowing.
  std::int32_t seconds = TimeRecToUnix(copy);
  UnixToTimeRec(static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds) - static_cast<std::uint32_t>(zoneOffset)),
                local);
}

int YearFromTwoDigits(int twoDigits) {
  if (twoDigits >= 70 && twoDigits <= 99) return twoDigits;
  if (twoDigits >= 0 && twoDigits <= 37) return twoDigits + 100;
  return -1;
}

int TwoDigitsFromYear(int yearsSince1900) { return yearsSince1900 % 100; }

void FormatDateTime(double t, int order, std::string& date, std::string& time) {
  TTimeRec rec;
  // Rounding to a whole second comes before the split, so 23:59:59.6 prints as 00:00:00 with the
  // next day's date.
  UnixToTimeRec(DaysToSeconds(t), rec);
  std::string yy = TwoDigits(TwoDigitsFromYear(rec.Year)), mm = TwoDigits(rec.Month + 1), dd = TwoDigits(rec.Day);
  switch (order) {
    case kDateMDY: date = mm + "/" + dd + "/" + yy; break;
    case kDateDMY: date = dd + "/" + mm + "/" + yy; break;
    case kDateYMD: date = yy + "/" + mm + "/" + dd; break;
    default: break;
  }
  time = TwoDigits(rec.Hour) + ":" + TwoDigits(rec.Min) + ":" + TwoDigits(rec.Sec);
}

std::int32_t JulianDay0(double t, double& jd0, double& fraction) {
  // For negative t the fraction is negative as well: -0.25 gives whole 0 and fraction -0.25.
  double whole = std::trunc(t);
  fraction = t - whole;
  jd0 = t + 2440587.5 - fraction;
  return static_cast<std::int32_t>(whole);
}

double SiderealAngle(double t) {
  double jd0, f;
  JulianDay0(t, jd0, f);
  // Julian centuries from J2000. The polynomial gives sidereal seconds at 0h, and f adds the turn
  // since then. A full turn is 86400 seconds, so 21600 becomes a quarter turn.
  double T = (jd0 - 2451545) / 36525;
  double g0 = 24110.54841 + T * (8640184.812866 + T * (0.093104 - 6.1e-6 * T));
  double g = FMod(f * kSiderealSecondsPerDay + g0, 86400);
  return g * (kTwoPi / 86400);
}

double EpochFromYearDay(int year, double dayOfYear) {
  return static_cast<double>(DaysToYear(year)) + (dayOfYear - 1);
}

void EpochToYearDay(double epoch, int& year, double& dayOfYear) {
  // Whole days first, so a time just before midnight cannot round into the
  // next day while its fraction is still counted.
  double whole = std::floor(epoch);
  TTimeRec rec;
  // Times before 1970 are taken as day 0 by UnixToTimeRec, so they come back as year 70.
  UnixToTimeRec(DaysToSeconds(whole), rec);
  year = rec.Year;
  dayOfYear = rec.YearDay + (epoch - whole) + 1;
}
