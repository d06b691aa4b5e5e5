// The Track Time dialog: its fields, its checks and what Done writes back.

#include <string>

#include "platform/tv/keys.h"
#include "tests/texttrack/track_fixture.h"
#include "texttrack/track_time.h"
#include "platform/dos/clock.h"

namespace tracktest {
namespace {

constexpr double kSecond = 1.0 / 86400;

// 2005-12-31 23:59:58 UTC.
const double kNewYearsEve = 13148.0 + (23 * 3600 + 59 * 60 + 58) * kSecond;

class TrackTimeTest : public TrackTest {
protected:
  // The dialog's cells, in its own coordinates (it sits at 4,2 of the desktop).
  std::string Dlg(int x, int y, int width) const { return screen->Text(x + 4, y + 3, width); }
  std::string Fields() const {
    return Dlg(3, 3, 15) + "|" + Dlg(21, 3, 14) + "|" + Dlg(39, 3, 19);
  }
  // Types each text into one field after the other, then presses Enter.
  void TypeFields(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) screen->FeedKey(tv::kbTab);
      screen->FeedText(texts[i]);
    }
    screen->FeedKey(tv::kbEnter);
  }
};

TEST_F(TrackTimeTest, ShowsStartTimeAndSignedIntervalInTheDateOrder) {
  Params.TrackStartTime = 19723.0 + 30 + (6 * 3600 + 17) * kSecond;  // 2024-01-31 06:00:17
  Params.TrackInterval = -3723 * kSecond;
  // The test reads the fields with the focus on the sign box.
  const char* dates[] = {"01 / 31 / 24", "31 / 01 / 24", "24 / 01 / 31"};
  for (int order = 0; order < 3; ++order) {
    Params.DateFormat = static_cast<std::int16_t>(order);
    std::string shown;
    Script({[&] {
      for (int i = 0; i < 6; ++i) screen->FeedKey(tv::kbTab);
    }, [&] {
      shown = Fields();
      screen->FeedKey(tv::kbEsc);
    }});
    EXPECT_FALSE(ShowTrackTimeDialog());
    EXPECT_EQ(shown.substr(1, 12), dates[order]) << shown;
    EXPECT_EQ(shown.substr(16), " 06 : 00 : 17 | [-]  01 : 02 : 03 ");
  }
}

TEST_F(TrackTimeTest, DoneWritesStartAndIntervalBack) {
  Params.DateFormat = 1;  // DD/MM/YY
  TypeFields({"31", "12", "05", "23", "59", "58", " ", "00", "00", "05"});
  EXPECT_TRUE(ShowTrackTimeDialog());
  EXPECT_DOUBLE_EQ(Params.TrackStartTime, kNewYearsEve);
  EXPECT_DOUBLE_EQ(Params.TrackInterval, -5 * kSecond);
}

TEST_F(TrackTimeTest, LocalTimeIsTypedAndShownInLocalTime) {
  Params.TimeUtc = 0;
  dos::ZoneOffset = 5 * 3600;
  Params.TrackStartTime = kT0;  // 06:00:17 UTC, 01:00:17 local
  std::string shown;
  Script({[&] {
    shown = Dlg(21, 3, 14);  // not focused: shows from its first digit
    TypeFields({"12", "31", "05", "18", "59", "58"});
  }});
  EXPECT_TRUE(ShowTrackTimeDialog());
  EXPECT_EQ(shown, " 01 : 00 : 17 ");
  EXPECT_DOUBLE_EQ(Params.TrackStartTime, kNewYearsEve);
}

TEST_F(TrackTimeTest, CancelChangesNothing) {
  const TParams before = Params;
  screen->FeedText("12");
  screen->FeedKey(tv::kbEsc);
  EXPECT_FALSE(ShowTrackTimeDialog());
  EXPECT_EQ(Params, before);
}

TEST_F(TrackTimeTest, RefusesFieldsOutOfRange) {
  struct Case {
    int field;  // fields tabbed over before typing
    const char* text;
    const char* message;
  } cases[] = {
      {0, "13", "Number must be from 1 to 12."},
      {1, "32", "Number must be from 1 to 31."},
      {3, "24", "Number must be from 0 to 23."},
      {5, "60", "Number must be from 0 to 59."},
      {7, "24", "Number must be from 0 to 23."},
      // Years 2038 to 2069 lie beyond the time base.
      {2, "45", "Year must be from 00 to 37 or 70 to 99."},
  };
  for (const Case& c : cases) {
    const TParams before = Params;
    for (int i = 0; i < c.field; ++i) screen->FeedKey(tv::kbTab);
    screen->FeedText(c.text);
    screen->FeedKey(tv::kbEnter);
    bool refused = false;
    Script({[&] {
      refused = screen->Contains(c.message);
      screen->FeedKey(tv::kbEnter);  // the message
      screen->FeedKey(tv::kbEsc);    // the dialog
    }});
    EXPECT_FALSE(ShowTrackTimeDialog()) << c.text;
    EXPECT_TRUE(refused) << c.message;
    EXPECT_EQ(Params, before);
  }
}

TEST(TrackTimeFields, TwoDigitYearsAndTheLimitsOfTheTimeBase) {
  struct Case {
    std::int32_t year, month, day;
    double expected;  // day number of 00:00:01 that day
  } cases[] = {
      {5, 12, 31, 13148.0},  // 2005
      {70, 1, 2, 1.0},       // 1970
      {37, 12, 31, 24836.0},  // 2037
      {99, 3, 1, 10651.0},   // 1999
  };
  for (const Case& c : cases) {
    TTrackTimeData d;
    d.year = c.year;
    d.month = c.month;
    d.day = c.day;
    d.second = 1;
    double start = 0, interval = 0;
    ApplyTrackTimeFields(d, true, start, interval);
    EXPECT_DOUBLE_EQ(start, c.expected + kSecond) << c.year;
    EXPECT_EQ(TrackTimeFields(start, interval, true), d) << c.year;
  }
  // Before 1970-01-02 the start time is raised to day number 1.
  TTrackTimeData early;
  early.year = 70;
  early.day = 1;
  early.hour = 5;
  double start = 0, interval = 0;
  ApplyTrackTimeFields(early, true, start, interval);
  EXPECT_EQ(start, 1.0);
}

TEST(TrackTimeFields, IntervalHoursStayWithinADay) {
  const TTrackTimeData d = TrackTimeFields(kT0, (25 * 3600 + 61) * kSecond, true);
  EXPECT_EQ(d.sign, 0);
  EXPECT_EQ(d.intervalHours, 1);
  EXPECT_EQ(d.intervalMinutes, 1);
  EXPECT_EQ(d.intervalSeconds, 1);
}

}  // namespace
}  // namespace tracktest
