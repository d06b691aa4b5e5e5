// Stepping time and editing the time box with the arrow keys.
#include <cmath>
#include <cstdlib>

#include "graphics/controlbox.h"
#include "tests/graphics/track_fixture.h"
#include "platform/dos/clock.h"

namespace {

class TimeBox : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    if (HasFatalFailure()) return;
    AddSat("ISS", 51.6, 30, 0, 15.5);
    Track("ISS");
    SelectTracked();
  }
  // Types the keys, each handled as the track screen handles it.
  static void Type(TControlBox& box, const std::string& keys) {
    bgi::PushKeys(keys);
    while (box.HandleKey()) {
    }
  }
  static std::string Interval(const TControlBox& box) {
    const auto& t = box.timewindow->Texts;
    return t[3] + t[2] + ":" + t[1] + ":" + t[0];
  }
  static std::string DateTime(const TControlBox& box) {
    const auto& t = box.timewindow->Texts;
    return t[9] + "/" + t[8] + "/" + t[7] + " " + t[6] + ":" + t[5] + ":" + t[4];
  }
  static double Seconds(int h, int m, int s) { return (h * 3600 + m * 60 + s) / 86400.0; }
  // Moves the selection from field 0 to the given field.
  static std::string SelectField(int field) {
    std::string keys;
    for (int i = 0; i < field; ++i) keys += Left();
    return keys;
  }
};

TEST_F(TimeBox, IntervalFieldsStepAndStayWithinADay) {
  struct Case {
    double interval;
    int field;
    bool up;
    const char* shown;
  } cases[] = {
      {Seconds(23, 59, 30), 0, true, "+23:59:31"},
      {Seconds(23, 59, 59), 1, true, "+23:59:00"},  // over a day: held at 23:59
      {Seconds(23, 30, 0), 2, true, "+23:00:00"},
      {0, 0, false, "-00:00:01"},
      {Seconds(0, 0, 5), 3, true, "-00:00:05"},
      {-Seconds(23, 30, 0), 2, false, "-23:00:00"},  // backwards as far as forwards
  };
  for (const Case& c : cases) {
    params.TrackInterval = c.interval;
    params.TrackStartTime = kStartTime;
    TControlBox box(inputs);
    Type(box, SelectField(c.field) + (c.up ? Up() : Down()));
    EXPECT_EQ(Interval(box), c.shown) << c.field;
    EXPECT_EQ(box.Backward, c.shown[0] == '-');
  }
  params.TrackInterval = Seconds(23, 59, 59);
  TControlBox box(inputs);
  Type(box, Left() + Up());
  EXPECT_DOUBLE_EQ(box.Interval, 0.99930555555555);
}

TEST_F(TimeBox, DateFieldsFollowTheDateOrder) {
  // From 2024-03-20 12:00:00.
  struct Case {
    int dateFormat;
    int field;
    bool up;
    const char* shown;
  } cases[] = {
      {0, 9, true, "04/20/24 12:00:00"},  // month first
      {0, 8, false, "03/19/24 12:00:00"},
      {0, 7, true, "03/20/25 12:00:00"},
      {1, 9, true, "21/03/24 12:00:00"},  // the leftmost is the day
      {2, 9, false, "23/03/20 12:00:00"},
      {2, 6, true, "24/03/20 13:00:00"},
      {2, 5, false, "24/03/20 11:59:00"},
      {2, 4, true, "24/03/20 12:00:01"},
  };
  for (const Case& c : cases) {
    params.TrackStartTime = kStartTime;  // a closing screen keeps its time
    params.DateFormat = static_cast<std::int16_t>(c.dateFormat);
    TControlBox box(inputs);
    Type(box, SelectField(c.field) + (c.up ? Up() : Down()));
    EXPECT_EQ(DateTime(box), c.shown) << c.dateFormat << " " << c.field;
  }
}

TEST_F(TimeBox, LocalTimeIsShownInTheZoneTheScreenIsGiven) {
  inputs.zoneOffset = 5 * 3600;  // five hours west of Greenwich
  struct Case {
    std::uint8_t utc;
    const char* shown;
  } cases[] = {{0, "03/20/24 07:00:00"}, {1, "03/20/24 12:00:00"}};
  for (const Case& c : cases) {
    params.TimeUtc = c.utc;
    TControlBox box(inputs);
    EXPECT_EQ(DateTime(box), c.shown) << int{c.utc};
  }
}

TEST_F(TimeBox, MonthAndYearEditsNormaliseAndKeepTheInterval) {
  params.DateFormat = 2;  // year, month, day from the left
  // 31 January 2023 plus a month is 3 March: February has 28 days.
  params.TrackStartTime = 19388 + Seconds(6, 0, 0);
  params.TrackInterval = 0;
  {
    TControlBox box(inputs);
    Type(box, SelectField(8) + Up());
    EXPECT_EQ(DateTime(box), "23/03/03 06:00:00");
    EXPECT_EQ(box.Interval, 0) << "a date edit leaves the interval alone";
    EXPECT_EQ(Interval(box), "+00:00:00");
    Type(box, Down() + Down() + Down());  // back across the new year
    EXPECT_EQ(DateTime(box), "22/12/03 06:00:00");
  }
  // Below 1970 the date stops at 2 January 1970, same time of day.
  params.TrackStartTime = 19 + Seconds(8, 30, 0);
  {
    TControlBox box(inputs);
    Type(box, SelectField(9) + Down());
    EXPECT_EQ(DateTime(box), "70/01/02 08:30:00");
    EXPECT_DOUBLE_EQ(box.Time, 1 + Seconds(8, 30, 0));
  }
  // A year the time base cannot hold leaves the date as it was.
  params.TrackStartTime = 24800;  // 2037-11-25
  {
    TControlBox box(inputs);
    Type(box, SelectField(9) + Up());
    EXPECT_DOUBLE_EQ(box.Time, 24800);
  }
}

TEST_F(TimeBox, DayDownStopsTwoDaysIntoTheEpoch) {
  params.DateFormat = 2;
  params.TrackStartTime = 2.5;
  TControlBox box(inputs);
  Type(box, SelectField(7) + Down());
  EXPECT_DOUBLE_EQ(box.Time, 1.5);
  Type(box, Down());
  EXPECT_DOUBLE_EQ(box.Time, 1.5);
  Type(box, Up());
  EXPECT_DOUBLE_EQ(box.Time, 2.5);
}

TEST_F(TimeBox, SelectionWrapsAndHighlightsTheField) {
  params.Colors[kTrackTimeBoxHiliteColor] = 1;
  params.Colors[kTrackTimeBoxTextColor] = 0;
  TControlBox box(inputs);
  Type(box, Right());
  EXPECT_EQ(box.Selected, 9);
  EXPECT_EQ(box.timewindow->Panes[9]->TextColor, 1);
  EXPECT_EQ(box.timewindow->Panes[0]->TextColor, 0);
  Type(box, Left());
  EXPECT_EQ(box.Selected, 0);
  // Even a selection change recomputes the satellites and updates the views.
  InvalidateStates(masterSats);
  Type(box, Left());
  TSatState state;
  EXPECT_TRUE(masterSats.SatAt(0)->GetState(state));
  EXPECT_DOUBLE_EQ(state.Time, box.Time);
}

TEST_F(TimeBox, SteppingBackStopsAtTheSecondDayOf1970) {
  params.TrackStartTime = 1 + Seconds(0, 0, 30);
  params.TrackInterval = -Seconds(0, 1, 0);
  TControlBox box(inputs);
  box.Step();
  EXPECT_EQ(box.Time, 1);
  EXPECT_EQ(DateTime(box), "01/02/70 00:00:00");
  box.Step();
  EXPECT_EQ(box.Time, 1);
}

TEST_F(TimeBox, RealTimeFollowsTheClockAndBlanksTheInterval) {
  params.TrackRealTime = 1;
  params.TrackInterval = -Seconds(1, 0, 0);
  const std::int32_t zone = dos::ZoneOffset;
  dos::ZoneOffset = 0;
  dos::TFixedClock clock(1710936000);  // 2024-03-20 12:00:00
  dos::TScopedClock scoped(clock);
  TControlBox box(inputs);
  EXPECT_DOUBLE_EQ(box.Time, kStartTime);
  clock.Advance(90);
  box.Step();
  EXPECT_DOUBLE_EQ(box.Time, kStartTime + Seconds(0, 1, 30));
  EXPECT_EQ(Interval(box), "  : : ");
  // Back to stepping, the interval shows again.
  Type(box, F(2));
  EXPECT_EQ(params.TrackRealTime, 0);
  EXPECT_EQ(Interval(box), "-01:00:00");
  box.Step();
  EXPECT_DOUBLE_EQ(box.Time, kStartTime + Seconds(0, 1, 30) - Seconds(1, 0, 0));
  dos::ZoneOffset = zone;
}

TEST_F(TimeBox, ReopeningContinuesWhereTheScreenWasLeft) {
  double left;
  {
    TControlBox box(inputs);
    box.Step();
    box.Step();
    left = box.Time;
    EXPECT_DOUBLE_EQ(left, kStartTime + 2 * params.TrackInterval);
  }
  EXPECT_EQ(params.TrackStartTime, left);
  TControlBox again(inputs);
  EXPECT_EQ(again.Time, left);
  // The second opening tracks the same satellites again.
  EXPECT_EQ(activeSats.Count(), 1);
}

}  // namespace
