// The stepping clock of text tracking and the values of one step, without
// the window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "store/satellite.h"
#include "store/site.h"
#include "tests/texttrack/track_fixture.h"
#include "texttrack/text_tracker.h"
#include "texttrack/track_readout.h"
#include "texttrack/track_texts.h"
#include "platform/dos/clock.h"

namespace tracktest {
namespace {

constexpr double kSecond = 1.0 / 86400;

struct TrackerParts {
  TSatellite sat{TestElements(), 145.8, 437.8, false};
  TSite site{"S", TVector{0, 0, 0}, 0, false};
};

TEST(Tracker, RealTimeRefreshesOncePerClockSecondWithoutSkippingAny) {
  // Day numbers of whole seconds plus a zone offset are not exact: a
  // second must still count as one however the sums round.
  struct TZoneGuard {
    std::int32_t saved = dos::ZoneOffset;
    ~TZoneGuard() { dos::ZoneOffset = saved; }
  } zoneGuard;
  // Day numbers from 8192 to 16384 (1992 to 2014) round the sum low for
  // about one second in four.
  for (std::int64_t startMs : {1104537600000LL, 1717171717000LL}) {
    for (std::int32_t zone : {0, 18000, -3600, 19800}) {
      dos::ZoneOffset = zone;
      TrackerParts p;
      TMilliClock clock(startMs);
      dos::TScopedClock scoped(clock);
      TTextTracker tracker(p.sat, &p.site, nullptr, TTextTracker::ClockNow(), kSecond);
      std::vector<std::int32_t> shown;
      for (int tick = 0; tick < 20 * 120; ++tick) {  // two minutes at 20 ticks a second
        if (tracker.Step(true)) shown.push_back(DaysToSeconds(tracker.sat.time));
        clock.ms += 50;
      }
      ASSERT_EQ(shown.size(), 119u) << "zone " << zone;
      for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_EQ(shown[i] - shown[i - 1], 1) << "zone " << zone;
    }
  }
}

TEST(Tracker, ShowsTheStateOfThePreviousTimeAndHoldsTheNext) {
  TrackerParts p;
  TTextTracker tracker(p.sat, &p.site, nullptr, kT0, 30 * kSecond);
  ASSERT_TRUE(tracker.Step(false));
  EXPECT_DOUBLE_EQ(tracker.sat.time, kT0);
  EXPECT_DOUBLE_EQ(tracker.elements.Epoch, kT0);
  EXPECT_DOUBLE_EQ(tracker.time, kT0 + 30 * kSecond);
  // The satellite keeps the state shown as its current one.
  EXPECT_EQ(p.sat.StateValid, 1);
  EXPECT_DOUBLE_EQ(p.sat.State.Time, kT0);
}

TEST(Tracker, TimeNeverGoesBelowDayOne) {
  TrackerParts p;
  TTextTracker tracker(p.sat, &p.site, nullptr, 1.5, -1.0);
  EXPECT_TRUE(tracker.Step(false));
  EXPECT_DOUBLE_EQ(tracker.time, 1.0);
  EXPECT_TRUE(tracker.Step(false));
  EXPECT_DOUBLE_EQ(tracker.sat.time, 1.0);
  EXPECT_DOUBLE_EQ(tracker.time, 1.0);
}

TEST(Tracker, NoRefreshBeforeAStateWasComputed) {
  // A start time of 0 (never set) computes nothing on the first step: the
  // display must not show the satellite's stale stored state as current.
  TrackerParts p;
  TTextTracker tracker(p.sat, &p.site, nullptr, 0, kSecond);
  EXPECT_FALSE(tracker.Step(false));
  EXPECT_EQ(p.sat.StateValid, 0);
  EXPECT_TRUE(tracker.Step(false));
  EXPECT_DOUBLE_EQ(tracker.sat.time, 1.0);
}

TEST(Tracker, TurningRoundStepsAwayFromTheTimeShown) {
  TrackerParts p;
  TTextTracker tracker(p.sat, &p.site, nullptr, kT0, 10 * kSecond);
  tracker.Step(false);  // shows kT0
  tracker.SetDirection(false);
  tracker.Step(false);
  EXPECT_DOUBLE_EQ(tracker.sat.time, kT0 - 10 * kSecond);
  tracker.SetDirection(false);  // same way: no change
  tracker.Step(false);
  EXPECT_NEAR(tracker.sat.time, kT0 - 20 * kSecond, 1e-9);
  // A time set from outside (Set Time) is kept when turning.
  tracker.time = kT0 + 1;
  tracker.SetDirection(true);
  tracker.Step(false);
  EXPECT_DOUBLE_EQ(tracker.sat.time, kT0 + 1);
}

// A state by hand: straight above a site on the equator at longitude 0,
// moving away from it at a given speed.
TSatState Overhead(double height, double outwardSpeed) {
  TSatState s;
  s.Time = kT0;
  s.FixedPos = {6378.145 + height, 0, 0};
  s.Pos = FixedToInertial(s.FixedPos, s.Time);
  const double r = VecLen(s.Pos);
  s.Vel = VecScale(s.Pos, outwardSpeed / r);
  return s;
}

TEST(Readout, SiteValuesOfAStateStraightOverhead) {
  const TSite site("EQ", TVector{0, 0, 0}, 0, false);
  const TSiteReadout r = ReadSite(site, Overhead(500, 2.0), 100.0, 400.0);
  EXPECT_TRUE(r.visible);
  EXPECT_NEAR(r.elevation, 90, 1e-6);
  EXPECT_NEAR(r.range, 500, 1e-6);
  EXPECT_NEAR(r.rangeRate, 2.0, 1e-9);
  EXPECT_NEAR(r.freq1, 100.0 * (1 - 2.0 / 299792.5), 1e-12);
  EXPECT_NEAR(r.freq2, 400.0 * (1 - 2.0 / 299792.5), 1e-12);
}

TEST(Readout, ImpossibleRangeRateReadsAsZeroAndLeavesTheFrequencies) {
  const TSite site("EQ", TVector{0, 0, 0}, 0, false);
  const TSiteReadout r = ReadSite(site, Overhead(500, 1500), 145.8, 437.8);
  EXPECT_EQ(r.rangeRate, 0);
  EXPECT_EQ(r.freq1, 145.8);
  EXPECT_EQ(r.freq2, 437.8);
  EXPECT_EQ(SiteTexts(r, true).rangeRate, " 0.00");
  EXPECT_EQ(SiteTexts(r, true).freq1, " 145.800000");
}

TEST(Readout, BelowTheMinimumElevationOnlySunlightIsKept) {
  const TSite site("EQ", TVector{0, 0, 0}, 89.999 * hand::kRad, false);
  TSatState s = Overhead(500, 2.0);
  s.FixedPos.y = 50;  // a little off the zenith
  const TSiteReadout r = ReadSite(site, s, 145.8, 437.8);
  EXPECT_FALSE(r.visible);
  EXPECT_EQ(r.azimuth, 0);
  EXPECT_EQ(r.range, 0);
  EXPECT_EQ(r.freq1, 0);
  const TSite lowSite("EQ", TVector{0, 0, 0}, 0, false);
  EXPECT_EQ(ReadSite(lowSite, s, 145.8, 437.8).sunlit, r.sunlit);
}

TEST(Texts, IntervalTexts) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {10, "+00:00:10"}, {0, "+00:00:00"}, {-3723, "-01:02:03"}, {86399, "+23:59:59"},
      {90000, "+01:00:00"},  // hours within a day
      {59.6, "+00:01:00"},   // rounded to seconds
  };
  for (const Case& c : cases) EXPECT_EQ(IntervalText(c.seconds / 86400), c.text) << c.seconds;
}

TEST(Texts, PhaseIsTheMeanAnomalyIn256thsOfATurn) {
  EXPECT_EQ(Phase(0), 0);
  EXPECT_EQ(Phase(hand::kPi), 128);
  EXPECT_EQ(Phase(2 * hand::kPi - 1e-4), 256);  // just before the wrap
  EXPECT_EQ(Phase(2 * hand::kPi * 10.4 / 256), 10);
  EXPECT_EQ(Phase(2 * hand::kPi * 10.6 / 256), 11);
}

TEST(Texts, DistancesInMilesAndSunlight) {
  TSatReadout s;
  s.latitude = -12.345;
  s.longitude = 170.5;
  s.altitude = 400;
  s.phase = 7;
  s.sunlit = true;
  const TSatTexts km = SatTexts(s, true), mi = SatTexts(s, false);
  EXPECT_EQ(km.latitude, "-12.35");
  EXPECT_EQ(km.longitude, " 170.50");
  EXPECT_EQ(km.altitude, " 400.00");
  EXPECT_EQ(mi.altitude, " 248.55");
  EXPECT_EQ(km.phase, " 7");
  EXPECT_EQ(km.inSun, " YES");
  s.sunlit = false;
  EXPECT_EQ(SatTexts(s, true).inSun, " NO ");
  TSiteReadout v;
  v.range = 1000;
  v.rangeRate = -5;
  v.freq1 = 145.8;
  EXPECT_EQ(SiteTexts(v, false).range, " 621.4");
  EXPECT_EQ(SiteTexts(v, false).rangeRate, "-3.11");
  EXPECT_EQ(SiteTexts(v, false).freq1, " 145.800000");
}

}  // namespace
}  // namespace tracktest
