/*
 * Checks the conversions between Unix seconds, calendar records, day numbers counted from 1970,
 * date text, Julian dates and the sidereal angle. Calendar records count years from 1900 and
 * months from 0. The seconds-to-record direction is compared with the standard library's calendar
 * and then converted back; the other checks use fixed values, many of them at the edges of the
 * accepted range. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "orbit/numeric.h"
#include "orbit/timebase.h"

namespace {

// Stores the fields as given, without range checks, so a test can ask for month 13 or day 0.
// WeekDay and YearDay are not set here.
TTimeRec Rec(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
  TTimeRec r;
  r.Year = static_cast<std::int16_t>(year);
  r.Month = static_cast<std::int16_t>(month);
  r.Day = static_cast<std::int16_t>(day);
  r.Hour = static_cast<std::int16_t>(hour);
  r.Min = static_cast<std::int16_t>(min);
  r.Sec = static_cast<std::int16_t>(sec);
  return r;
}

TEST(UnixToTimeRec, StartOfTheEpochAndNegativeInput) {
  // Negative seconds give the same record as 0, Thursday 1 January 1970, instead of counting back
  // into 1969.
  for (std::int32_t s : {0, -5}) {
    TTimeRec r;
    UnixToTimeRec(s, r);
    EXPECT_EQ(r.Year, 70);
    EXPECT_EQ(r.Month, 0);
    EXPECT_EQ(r.Day, 1);
    EXPECT_EQ(r.Hour + r.Min + r.Sec, 0);
    EXPECT_EQ(r.WeekDay, 4);
    EXPECT_EQ(r.YearDay, 0);
  }
}

TEST(UnixToTimeRec, LeapDayAndTheDayAfter) {
  TTimeRec r;
  UnixToTimeRec(951782400, r);  // 2000-02-29 00:00:00
  EXPECT_EQ(r.Year, 100);
  EXPECT_EQ(r.Month, 1);
  EXPECT_EQ(r.Day, 29);
  // YearDay counts from 0: 31 days of January and 28 of February come before the 29th, giving 59.
  EXPECT_EQ(r.YearDay, 59);
  EXPECT_EQ(r.WeekDay, 2);
  UnixToTimeRec(951782400 + 86400, r);
  EXPECT_EQ(r.Month, 2);
  EXPECT_EQ(r.Day, 1);
  EXPECT_EQ(r.YearDay, 60);
}

// An independent calendar: every field over the whole range agrees with the
// standard library's civil calendar, and converting back gives the seconds.
TEST(UnixToTimeRec, MatchesTheCivilCalendarOverTheWholeRange) {
  using namespace std::chrono;
  // Starts at 1 because TimeRecToUnix refuses second 0, and stops at the start of 2038, the first
  // year it refuses. The step is 90 days plus 29 min 37 s, so the time of day shifts along with
  // the date.
  for (std::int64_t s = 1; s < 2145916800; s += 7777777) {
    TTimeRec r;
    UnixToTimeRec(static_cast<std::int32_t>(s), r);
    sys_seconds tp{seconds{s}};
    sys_days day = floor<days>(tp);
    year_month_day ymd{day};
    hh_mm_ss hms{tp - day};
    ASSERT_EQ(r.Year + 1900, static_cast<int>(ymd.year())) << s;
    ASSERT_EQ(r.Month + 1, static_cast<int>(static_cast<unsigned>(ymd.month()))) << s;
    ASSERT_EQ(r.Day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << s;
    ASSERT_EQ(r.Hour, hms.hours().count());
    ASSERT_EQ(r.Min, hms.minutes().count());
    ASSERT_EQ(r.Sec, hms.seconds().count());
    ASSERT_EQ(r.WeekDay, static_cast<int>(weekday{day}.c_encoding()));
    ASSERT_EQ(r.YearDay, (day - sys_days{ymd.year() / January / 1}).count());
    // TimeRecToUnix may rewrite its argument, so it works on a copy; a record already in range
    // must come back unchanged.
    TTimeRec copy = r;
    ASSERT_EQ(TimeRecToUnix(copy), s);
    ASSERT_EQ(copy, r);
  }
}

TEST(TimeRecToUnix, RejectsTheEpochItselfAndYearsOutOfRange) {
  TTimeRec r = Rec(70, 0, 1);
  // The epoch would be second 0 but gets the failure value -1; one second later is the first time
  // accepted.
  EXPECT_EQ(TimeRecToUnix(r), -1);
  r = Rec(70, 0, 1, 0, 0, 1);
  EXPECT_EQ(TimeRecToUnix(r), 1);
  // 69 and 138 lie just outside the accepted years 70 to 137. A refused record must keep its
  // fields.
  for (int year : {69, 138, -5}) {
    TTimeRec bad = Rec(year, 3, 4, 5, 6, 7);
    TTimeRec before = bad;
    EXPECT_EQ(TimeRecToUnix(bad), -1);
    EXPECT_EQ(bad, before);
  }
}

TEST(TimeRecToUnix, NormalisesOutOfRangeFields) {
  struct Case {
    TTimeRec in;
    TTimeRec expect;  // Year, Month, Day, Hour, Min, Sec
  } cases[] = {
      {Rec(95, 13, 1), Rec(96, 1, 1)},               // month 13 of 1995 is February 1996
      {Rec(96, 1, 30), Rec(96, 2, 1)},               // "30 February" of a leap year
      {Rec(97, 1, 29), Rec(97, 2, 1)},               // "29 February" of a common year
      {Rec(99, 11, 31, 23, 59, 60), Rec(100, 0, 1)}, // a carried second crosses the year
      {Rec(96, 0, 1, 0, 0, -1), Rec(95, 11, 31, 23, 59, 59)},
      {Rec(96, 0, 0), Rec(95, 11, 31)},              // day 0 is the last of the month before
      {Rec(96, -1, 15), Rec(95, 11, 15)},            // a month before January borrows a year
      {Rec(96, 0, 1, 48), Rec(96, 0, 3)},
  };
  for (Case& c : cases) {
    TTimeRec r = c.in;
    // The call writes the normalised fields back into r, which the checks below read.
    ASSERT_GT(TimeRecToUnix(r), 0);
    EXPECT_EQ(r.Year, c.expect.Year);
    EXPECT_EQ(r.Month, c.expect.Month);
    EXPECT_EQ(r.Day, c.expect.Day);
    EXPECT_EQ(r.Hour, c.expect.Hour);
    EXPECT_EQ(r.Min, c.expect.Min);
    EXPECT_EQ(r.Sec, c.expect.Sec);
  }
}

TEST(TimeRecToUnix, TimesPastTheSignedCountAreRejected) {
  TTimeRec last = Rec(138, 0, 19, 3, 14, 7);  // 2038-01-19 03:14:07
  EXPECT_EQ(TimeRecToUnix(last), -1);                      // year 138 itself is refused
  // Year 137 passes the year check, and month 12 then carries into January 2038. The limit here is
  // therefore the total: 3:14:07 gives 2147483647, the largest signed 32-bit value, and one second
  // more is refused.
  TTimeRec carried = Rec(137, 12, 19, 3, 14, 8);           // the same day reached by carrying
  EXPECT_EQ(TimeRecToUnix(carried), -1);
  TTimeRec fits = Rec(137, 12, 19, 3, 14, 7);
  EXPECT_EQ(TimeRecToUnix(fits), 2147483647);
}

TEST(DaysToSeconds, RoundsHalvesToEven) {
  EXPECT_EQ(DaysToSeconds(0.5 / 86400), 0);
  EXPECT_EQ(DaysToSeconds(1.5 / 86400), 2);
  EXPECT_EQ(DaysToSeconds(2.5 / 86400), 2);
  EXPECT_EQ(DaysToSeconds(1.0), 86400);
  // A day count too large for 32-bit seconds stops at the maximum instead of wrapping.
  EXPECT_EQ(DaysToSeconds(1e9), 2147483647);
  EXPECT_DOUBLE_EQ(SecondsToDays(43200), 0.5);
}

TEST(FormatDateTime, ThreeDateOrders) {
  double t = SecondsToDays(836485509);  // 1996-07-04 13:05:09
  struct Case {
    int order;
    const char* date;
  } cases[] = {{kDateMDY, "07/04/96"}, {kDateDMY, "04/07/96"}, {kDateYMD, "96/07/04"}};
  for (const Case& c : cases) {
    std::string date, time;
    FormatDateTime(t, c.order, date, time);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(time, "13:05:09");
  }
  std::string date = "unchanged", time;
  // An order that is none of the three leaves the date string alone but still writes the time.
  FormatDateTime(t, 7, date, time);
  EXPECT_EQ(date, "unchanged");
  EXPECT_EQ(time, "13:05:09");
}

TEST(TwoDigitYears, TheWindowTheTimeBaseHolds) {
  // 70 to 99 mean the 1900s and 0 to 37 the 2000s. 38 to 69 are refused, which matches the years
  // TimeRecToUnix accepts.
  struct {
    int twoDigits;
    int years;  // since 1900; -1 refused
  } cases[] = {
      {0, 100}, {26, 126}, {37, 137}, {38, -1}, {69, -1}, {70, 70}, {93, 93}, {99, 99}, {-1, -1}, {100, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(YearFromTwoDigits(c.twoDigits), c.years) << c.twoDigits;
  EXPECT_EQ(TwoDigitsFromYear(126), 26);
  EXPECT_EQ(TwoDigitsFromYear(100), 0);
  EXPECT_EQ(TwoDigitsFromYear(95), 95);
}

TEST(FormatDateTime, YearsFrom2000ShowTwoDigits) {
  std::string date, time;
  FormatDateTime(10957.5, kDateYMD, date, time);  // 2000-01-01 12:00
  EXPECT_EQ(date, "00/01/01");
  EXPECT_EQ(time, "12:00:00");
}

TEST(LocalTimeRec, TheRecordOfTheZonesClock) {
  TTimeRec utc = Rec(100, 0, 1, 12), local;
  // The offset is in seconds and is subtracted from UTC: 12:00 less 18000 s is 7:00, while -43200
  // adds twelve hours and reaches midnight of the next day.
  LocalTimeRec(utc, 18000, local);
  EXPECT_EQ(local.Hour, 7);
  EXPECT_EQ(local.Day, 1);
  EXPECT_EQ(utc.Hour, 12);  // the source is left alone
  LocalTimeRec(utc, -43200, local);
  EXPECT_EQ(local.Hour, 0);
  EXPECT_EQ(local.Day, 2);
}

TEST(JulianDay0, WholeDaysAndFraction) {
  double jd0, f;
  EXPECT_EQ(JulianDay0(10957.75, jd0, f), 10957);
  EXPECT_DOUBLE_EQ(f, 0.75);
  // jd0 is the Julian date of the midnight that began the day, hence the half: 2440587.5 + 10957.
  EXPECT_DOUBLE_EQ(jd0, 2451544.5);
}

double Degrees(double radians) { return radians * kRadToDeg; }

// Published values of Greenwich mean sidereal time.
TEST(SiderealAngle, AgreesWithPublishedValues) {
  EXPECT_NEAR(Degrees(SiderealAngle(10957.5)), 280.46061837, 0.01);  // 2000-01-01 12:00 UT
  // 1987-04-10 0h UT: 13h10m46.3668s; 19:21 UT the same day: 8h34m57.0896s.
  double day = EpochFromYearDay(87, 100);
  // An hour of sidereal time is 15 degrees: 195 + 2.5 + 46.3668 / 240 = 197.693195.
  EXPECT_NEAR(Degrees(SiderealAngle(day)), 197.693195, 1e-4);
  EXPECT_NEAR(Degrees(SiderealAngle(day + (19 * 60 + 21) / 1440.0)), 128.7378734, 1e-4);
  // Begins before 1970 so that negative times are also shown to reduce to the range from 0 up to,
  // but not including, a full turn.
  for (double t = -100; t < 30000; t += 123.456) {
    double g = SiderealAngle(t);
    ASSERT_GE(g, 0);
    ASSERT_LT(g, kTwoPi);
  }
}

TEST(Epoch, YearAndDayToDayNumberAndBack) {
  EXPECT_DOUBLE_EQ(EpochFromYearDay(96, 1.5), SecondsToDays(820497600) );  // 1996-01-01 12:00
  // Days of the year count from 1, so day 1.0 is midnight on 1 January.
  EXPECT_DOUBLE_EQ(EpochFromYearDay(70, 1.0), 0);
  EXPECT_DOUBLE_EQ(EpochFromYearDay(93, 100.0), 8500);
  EXPECT_DOUBLE_EQ(EpochFromYearDay(100, 60), 10957 + 59);  // 2000-02-29

  struct Case {
    double epoch;
    int year;
    double day;
  } cases[] = {{8500, 93, 100.0}, {10957.5, 100, 1.5}, {0, 70, 1.0}, {11323.25, 101, 1.25}, {11322.25, 100, 366.25}};
  for (const Case& c : cases) {
    int year;
    double day;
    EpochToYearDay(c.epoch, year, day);
    EXPECT_EQ(year, c.year);
    EXPECT_NEAR(day, c.day, 1e-9);
  }
  // A moment before midnight stays on its own day.
  int year;
  double day;
  // 1e-7 of a day is about 9 ms, so rounding to whole seconds would give day 100.0 and fail the
  // last check.
  EpochToYearDay(8500 - 1e-7, year, day);
  EXPECT_EQ(year, 93);
  EXPECT_NEAR(day, 100.0, 1e-6);
  EXPECT_LT(day, 100.0);
}

}  // namespace
