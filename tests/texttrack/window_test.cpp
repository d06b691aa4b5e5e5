// The text track window on a headless screen, driven tick by tick.

#include <cmath>
#include <string>

#include "common/text/text.h"
#include "platform/tv/keys.h"
#include "tests/texttrack/track_fixture.h"
#include "platform/dos/clock.h"

namespace tracktest {
namespace {

using hand::kRad;

// Column where the value fields of a site block start. Both blocks use the same rows, 9 to 15, so
// the column is what tells them apart.
struct SiteRows {
  int valueX;
};
// Labels start at columns 3 and 40 and the values 23 columns further on, at 26 and 63.
constexpr SiteRows kPrimary{26}, kSecondary{63};

// Reads the window's cells back as numbers and compares them with the hand computation for a time
// t. The caller must know which time the screen shows at that pass, because the tracker already
// holds the next one.
class WindowTest : public TrackTest {
protected:
  // Checks one site block against the hand computation for the state at t.
  void ExpectSite(const SiteRows& rows, double latDeg, double lonDeg, double t, bool km = true) {
    const hand::State s = hand::Propagate(TestElements(), t);
    const hand::Look look = hand::LookFrom(latDeg, lonDeg, s);
    // A block below its minimum elevation shows zeros, so the comparisons below mean something
    // only with the satellite up. The assertion leaves this helper, not the step that called it.
    ASSERT_GT(look.elevation, 0) << "the fixture's sites see the satellite";
    const double unit = km ? 1 : 0.62137;
    const int x = rows.valueX;
    // The tolerances follow the printed decimals: one unit in the last place plus a little for
    // rounding, so 0.011 for two decimals, 0.11 for the range's single one and 2e-6 for the six of
    // the frequencies.
    EXPECT_NEAR(WinNumber(x, 9, 12), look.azimuth, 0.011);
    EXPECT_NEAR(WinNumber(x, 10, 12), look.elevation, 0.011);
    EXPECT_NEAR(WinNumber(x, 11, 12), look.range * unit, 0.11);
    EXPECT_NEAR(WinNumber(x, 12, 12), look.rate * unit, 0.011);
    // Doppler shift with the rate in km/s whatever unit the window shows, hence no factor here. A
    // satellite receding at 2 km/s lowers 145.8 by about 0.00097.
    EXPECT_NEAR(WinNumber(x, 13, 12), 145.8 - look.rate * 145.8 / 299792.5, 2e-6);
    EXPECT_NEAR(WinNumber(x, 14, 12), 437.8 - look.rate * 437.8 / 299792.5, 2e-6);
  }
  void ExpectSatellite(double t, bool km = true) {
    const hand::State s = hand::Propagate(TestElements(), t);
    double lat, lon, h;
    hand::SubPoint(s.fixed, lat, lon, h);
    EXPECT_NEAR(WinNumber(8, 4, 7), lat, 0.011);
    EXPECT_NEAR(WinNumber(22, 4, 8), lon, 0.011);
    EXPECT_NEAR(WinNumber(42, 4, 10), km ? h : h * 0.62137, 0.011);
    // The phase is a whole number, so it must match exactly.
    EXPECT_EQ(WinNumber(59, 4, 4), hand::Phase(s.meanAnomaly));
  }
  std::string ShownTime() const { return Win(13, 2, 8); }
  static std::string TimeOf(double t) {
    // The call fills both strings; the date is dropped.
    std::string date, time;
    FormatDateTime(t, 0, date, time);
    return time;
  }
};

TEST_F(WindowTest, ShowsTheSatelliteAndBothSitesAtTheStartTime) {
  bool checked = false;
  // A step runs before the tick of its pass. The empty first step lets one tick go by, so that the
  // second one reads the values of kT0 instead of the opening zeros.
  Script({[] {},
          [&] {
            EXPECT_EQ(Win(3, 2, 8), "01/01/24");
            EXPECT_EQ(ShownTime(), "06:00:17");
            EXPECT_EQ(Win(23, 2, 9), "+00:00:10");
            ExpectSatellite(kT0);
            ExpectSite(kPrimary, nearLat, nearLon, kT0);
            ExpectSite(kSecondary, farLat, farLon, kT0);
            EXPECT_TRUE(screen->Contains("Text Track Mode [TESTSAT-1]"));
            // The expectations sit inside a step, and without this flag the test would also pass
            // if that step had not run.
            checked = true;
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
  EXPECT_TRUE(checked);
}

TEST_F(WindowTest, LabelsAndFixedTexts) {
  // No empty step in front here: the cells are read before the first tick, while the values still
  // stand at their opening zeros.
  Script({[&] {
    EXPECT_EQ(Win(3, 1, 8), "Date    ");
    EXPECT_EQ(Win(13, 1, 8), "Time [U]");
    EXPECT_EQ(Win(23, 1, 8), "Interval");
    EXPECT_EQ(Win(33, 4, 9), "Alt [KM]:");
    EXPECT_EQ(Win(3, 6, 25), "Primary Site: NEAR SITE  ");
    EXPECT_EQ(Win(40, 6, 25), "Secondary Site: FAR SITE ");
    // One byte per cell: 0xC4 is the horizontal line of code page 437.
    EXPECT_EQ(Win(3, 8, 35), std::string(35, '\xC4'));
    EXPECT_EQ(Win(3, 11, 12), "Range [KM]: ");
    EXPECT_EQ(Win(40, 11, 12), "Range [KM] :");
    EXPECT_EQ(Win(3, 12, 21), "Range Rate [KM/SEC] :");
    // Zeros in their formats until the first refresh, blank sunlight.
    EXPECT_EQ(Win(8, 4, 7), " 0.00  ");
    EXPECT_EQ(Win(26, 13, 12), " 0.000000   ");
    EXPECT_EQ(Win(72, 4, 4), "    ");
    EXPECT_EQ(Win(26, 15, 4), "    ");
    screen->FeedKey(tv::kbEsc);
  }});
  ExecTextTrack();
}

TEST_F(WindowTest, SitePositionLines) {
  Script({[&] {
    // The expected line is built with FormatReal and compared over its full length, so a change in
    // padding shows up as well. The height is 0 because AddSite places its sites on the ground.
    const std::string expected = "Lat: " + FormatReal(nearLat, 5, 1) + " Lon: " + FormatReal(nearLon, 6, 1) +
                                 " Ht [M]: 0";
    EXPECT_EQ(Win(3, 7, static_cast<int>(expected.size())), expected);
    screen->FeedKey(tv::kbEsc);
  }});
  ExecTextTrack();
}

TEST_F(WindowTest, EnglishUnitsAndLocalTime) {
  Params.DistKm = 0;
  Params.TimeUtc = 0;
  // The offset counts seconds west of UTC, so 06:00:17 UTC reads 01:00:17. TearDown puts the old
  // offset back.
  dos::ZoneOffset = 5 * 3600;  // five hours west
  // Heights are in kilometres: 0.1 is 100 m, or 328 feet. The site has to be changed before the
  // window opens.
  MasterSiteList->FindName("NEAR SITE")->FixedPos = GeodeticToFixed({nearLat * kRad, nearLon * kRad, 0.1});
  Script({[] {},
          [&] {
            EXPECT_EQ(Win(13, 1, 8), "Time [L]");
            EXPECT_EQ(ShownTime(), "01:00:17");
            EXPECT_EQ(Win(33, 4, 9), "Alt [MI]:");
            EXPECT_EQ(Win(3, 11, 12), "Range [MI]: ");
            EXPECT_EQ(Win(40, 11, 12), "Range [MI] :");
            EXPECT_EQ(Win(3, 12, 21), "Range Rate [MI/SEC] :");
            // 100 m up, in feet.
            EXPECT_NE(Win(3, 7, 35).find(" Ht [F]: 328"), std::string::npos) << Win(3, 7, 35);
            ExpectSatellite(kT0, false);
            // Only the far site is compared, since the near one was raised and the hand
            // computation takes no height.
            ExpectSite(kSecondary, farLat, farLon, kT0, false);
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
}

TEST_F(WindowTest, EachTickStepsByTheIntervalForwardsOrBackwards) {
  for (double sign : {1.0, -1.0}) {
    // Closing the window writes the tracker's time into the settings, so the second round would
    // otherwise start where the first one ended.
    Params.TrackStartTime = kT0;
    Params.TrackInterval = sign * 10.0 / 86400;
    std::vector<std::string> shown;
    Script({[] {}, [&] { shown.push_back(ShownTime()); }, [&] { shown.push_back(ShownTime()); },
            [&] {
              shown.push_back(ShownTime());
              // Two intervals after the start are on screen here while the tracker already holds
              // the third, which is the time found in the settings after closing.
              ExpectSatellite(kT0 + sign * 20.0 / 86400);
              screen->FeedKey(tv::kbEsc);
            }});
    ExecTextTrack();
    const std::vector<std::string> expected = {TimeOf(kT0), TimeOf(kT0 + sign * 10.0 / 86400),
                                               TimeOf(kT0 + sign * 20.0 / 86400)};
    EXPECT_EQ(shown, expected);
    // Closing keeps the next step's time.
    EXPECT_DOUBLE_EQ(Params.TrackStartTime, kT0 + sign * 30.0 / 86400);
  }
}

TEST_F(WindowTest, PauseHoldsAndTheStepButtonsMoveOneIntervalEachWay) {
  std::vector<std::string> shown;
  // Steps may capture locals by reference because ExecTextTrack runs them before it returns.
  auto look = [&] { shown.push_back(ShownTime()); };
  Script({[] {},
          [&] {
            look();  // kT0
            screen->FeedKey(tv::kbAltP);
          },
          [] {}, [] {},
          [&] {
            look();  // still kT0 while paused
            // The keys step from the time shown, not from the time held for the next tick: with
            // kT0 + 20 s on screen, a minus leads to kT0 + 10 s.
            screen->FeedText("+");
          },
          [&] {
            look();
            screen->FeedText("+");
          },
          [&] {
            look();
            screen->FeedText("-");
          },
          [&] {
            look();
            screen->FeedText("-");
          },
          [&] {
            look();
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
  const double s = 10.0 / 86400;
  const std::vector<std::string> expected = {TimeOf(kT0),         TimeOf(kT0),         TimeOf(kT0 + s),
                                             TimeOf(kT0 + 2 * s), TimeOf(kT0 + s), TimeOf(kT0)};
  EXPECT_EQ(shown, expected);
}

TEST_F(WindowTest, StepButtonsIgnoreTheSignOfTheInterval) {
  Params.TrackInterval = -10.0 / 86400;
  std::vector<std::string> shown;
  Script({[] {},
          [&] {
            shown.push_back(ShownTime());
            screen->FeedKey(tv::kbAltP);
            // Both keys are handled before the next tick. Were the pause or the sign handled
            // otherwise, the window would show kT0 - 10 s instead of kT0 + 10 s.
            screen->FeedText("+");
          },
          [&] {
            shown.push_back(ShownTime());
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
  EXPECT_EQ(shown, (std::vector<std::string>{TimeOf(kT0), TimeOf(kT0 + 10.0 / 86400)}));
}

TEST_F(WindowTest, BelowTheMinimumElevationTheBlockShowsZerosWhileTheOtherSiteIsLive) {
  // The fixture puts this site 3 degrees of latitude and 2 of longitude off the track, so the
  // satellite stays well below 89.9 degrees.
  MasterSiteList->FindName("NEAR SITE")->MinElevation = 89.9 * kRad;
  Script({[] {},
          [&] {
            EXPECT_EQ(Win(26, 9, 12), " 0.00       ");
            EXPECT_EQ(Win(26, 10, 6), " 0.00 ");
            EXPECT_EQ(Win(26, 11, 6), " 0.0  ");
            EXPECT_EQ(Win(26, 13, 11), " 0.000000  ");
            // Sunlight of the site is shown whether it sees the satellite or not.
            const std::string sun = Win(26, 15, 4);
            EXPECT_TRUE(sun == " YES" || sun == " NO ") << sun;
            ExpectSite(kSecondary, farLat, farLon, kT0);
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
}

TEST_F(WindowTest, AMissingSiteKeepsItsBlankBlock) {
  // No such site is in the master list. The window still opens because the primary site is found,
  // and the name is shown as set. Unlike a site that merely sees no satellite, this block gets no
  // sunlight text either.
  Params.SecondarySiteName = "NOWHERE";
  Script({[] {},
          [&] {
            EXPECT_EQ(Win(40, 6, 23), "Secondary Site: NOWHERE");
            EXPECT_EQ(Win(40, 7, 17), "Lat:  Lon:   Ht: ");
            EXPECT_EQ(Win(63, 9, 6), " 0.00 ");
            EXPECT_EQ(Win(63, 15, 4), "    ");
            ExpectSite(kPrimary, nearLat, nearLon, kT0);
            screen->FeedKey(tv::kbEsc);
          }});
  ExecTextTrack();
}

TEST_F(WindowTest, SunlightOfSatelliteAndSitesAgreesWithTheSunsDirection) {
  // Steps of ten minutes around the orbit meet day and night.
  Params.TrackInterval = 600.0 / 86400;
  int compared = 0, lit = 0;
  std::vector<std::function<void()>> steps = {[] {}};
  // Twelve readings ten minutes apart span 110 minutes, more than the 93 or so that one orbit
  // takes at 15.5 revolutions a day.
  for (int i = 0; i < 12; ++i) {
    // The index is captured by value, as the steps run after this loop has ended.
    steps.push_back([&, i] {
      const double t = kT0 + i * 600.0 / 86400;
      const hand::State s = hand::Propagate(TestElements(), t);
      double margin;
      const bool sunlit = hand::Sunlit(s.inertial, t, margin);
      // Readings with a smaller margin are left out, since two slightly different computations may
      // disagree there.
      if (margin > 300) {
        EXPECT_EQ(Win(72, 4, 4), sunlit ? " YES" : " NO ") << "step " << i;
        ++compared;
        lit += sunlit;
      }
      // The site is on the ground: lit when it faces the sun.
      const hand::V3 site = hand::Turn(hand::Surface(farLat, farLon), hand::Gmst(t));
      const double facing = hand::Dot(site, hand::SunDirection(t)) / hand::Len(site);
      // With a sun direction of length 1 this is the sine of the sun's height at the site, so
      // about 3 degrees either side of the horizon are skipped.
      if (std::fabs(facing) > 0.05) {
        EXPECT_EQ(Win(63, 15, 4), facing > 0 ? " YES" : " NO ") << "step " << i;
      }
      if (i == 11) screen->FeedKey(tv::kbEsc);
    });
  }
  Script(steps);
  ExecTextTrack();
  EXPECT_GT(lit, 0);
  // Together with the line above this demands both a lit and a dark reading, so a window showing
  // one fixed text could not pass.
  EXPECT_LT(lit, compared);
}

TEST_F(WindowTest, WarnsWithoutSitesOrSatellite) {
  struct Case {
    const char* sat;
    const char* primary;
    const char* secondary;
    const char* line;
  } cases[] = {
      {"TESTSAT-1", "NONE", "NOTHING", "No primary or secondary"},
      {"NOSAT", "NEAR SITE", "", "Use Edit | Satellites to do so."},
      {"NOSAT", "", "", "site has been selected!"},
  };
  for (const Case& c : cases) {
    Params.PrimarySatName = c.sat;
    Params.PrimarySiteName = c.primary;
    Params.SecondarySiteName = c.secondary;
    bool seen = false;
    Script({[&] {
      // The warning must come instead of the track window, not on top of it.
      seen = screen->Contains(c.line) && !screen->Contains("Text Track Mode");
      screen->FeedKey(tv::kbEnter);
    }});
    ExecTextTrack();
    EXPECT_TRUE(seen) << c.line;
    EXPECT_EQ(tv::ClockTickSubscribers(), 0u);  // the window is gone, so is its tick
  }
}

TEST_F(WindowTest, FindsNamesWithoutSpacesOrCase) {
  Params.PrimarySatName = " testsat-1";
  Params.PrimarySiteName = "near site";
  bool open = false;
  Script({[&] {
    // The title carries the name from the settings without its leading space, not the spelling of
    // the master list.
    open = screen->Contains("Text Track Mode [testsat-1]");
    screen->FeedKey(tv::kbEsc);
  }});
  ExecTextTrack();
  EXPECT_TRUE(open);
}

}  // namespace
}  // namespace tracktest

namespace tracktest {
namespace {

// Adds nothing to WindowTest but a suite name of its own.
class RealTimeTest : public WindowTest {};

TEST_F(RealTimeTest, FollowsTheClockOnceASecondAndSetTimeDoesNothing) {
  Params.TrackRealTime = 1;
  dos::ZoneOffset = -3600;  // the PC clock shows local time, an hour east
  // 2024-01-01 06:00:17 UTC, ticked in quarter seconds.
  TMilliClock clock(static_cast<std::int64_t>(std::llround(kT0 * 86400)) * 1000);
  dos::TScopedClock scoped(clock);
  std::vector<std::string> shown;
  std::vector<std::function<void()>> steps;
  // Sixteen quarter seconds carry the clock from 06:00:17 to 06:00:21. The last advance follows
  // the last reading, so 06:00:20 is not recorded.
  for (int i = 0; i < 16; ++i)
    steps.push_back([&] {
      // Repeats are dropped but changes are kept in order, so a skipped or returning second would
      // alter the list.
      if (shown.empty() || shown.back() != ShownTime()) shown.push_back(ShownTime());
      clock.ms += 250;
    });
  steps.push_back([&] { screen->FeedKey(tv::kbAltS); });
  steps.push_back([&] {
    EXPECT_FALSE(screen->Contains("Track Time"));
    EXPECT_EQ(Win(13, 1, 8), "Time [U]");
    screen->FeedKey(tv::kbEsc);
  });
  Script(steps);
  ExecTextTrack();
  // Each clock second shown in turn, a second behind the clock: the window
  // shows the state of the time before the step.
  EXPECT_EQ(shown, (std::vector<std::string>{"06:00:17", "06:00:18", "06:00:19"}));
  EXPECT_EQ(Params.TrackRealTime, 1);
}

TEST_F(WindowTest, SetTimeMovesTheNextStepAndClosingWritesTheSettingsBack) {
  Params.DateFormat = 0;
  std::vector<std::string> shown;
  Script({[] {},
          [&] {
            shown.push_back(ShownTime());
            screen->FeedKey(tv::kbAltS);
          },
          [&] {
            ASSERT_TRUE(screen->Contains("Track Time"));
            // MM/DD/YY, start time, sign and interval.
            for (const char* text : {"01", "02", "24", "12", "30", "00", " ", "00", "01", "00"}) {
              screen->FeedText(text);
              // The space typed into the seventh field switches the sign box to minus, and the tab
              // moves on to the hours of the interval.
              screen->FeedKey(tv::kbTab);
            }
            screen->FeedKey(tv::kbAltD);
          },
          [] {},
          [&] { shown.push_back(ShownTime()); },
          [&] {
            shown.push_back(ShownTime());
            screen->FeedKey(tv::kbAltR);  // real time on: kept for the next opening
          },
          [&] { screen->FeedKey(tv::kbEsc); }});
  ExecTextTrack();
  EXPECT_EQ(shown, (std::vector<std::string>{"06:00:17", "12:30:00", "12:29:00"}));
  // Switching real time on leaves the typed interval of minus one minute in the settings.
  EXPECT_DOUBLE_EQ(Params.TrackInterval, -60.0 / 86400);
  EXPECT_EQ(Params.TrackRealTime, 1);
  EXPECT_FALSE(screen->Contains("Text Track Mode"));
  EXPECT_EQ(tv::ClockTickSubscribers(), 0u);  // the window is gone, so is its tick
}

}  // namespace
}  // namespace tracktest
