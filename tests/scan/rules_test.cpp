// The scan's rules on satellites whose visibility is known: a site straight
// under the ground track at a chosen time, a stationary satellite over a
// site.
#include "scanfixture.h"

namespace scantest {
namespace {

const double kT0 = kEpoch + 0.5;  // 2024-03-01 12:00 UTC
const double kSecond = 1.0 / 86400;

TSatElements Low() { return MixedSatellites()[0]; }
TSatElements Stationary() { return MixedSatellites()[2]; }

struct TCase {
  const char* what;
  TSatElements sat;
  double minElevation;   // of the site under the satellite at kT0, degrees
  double start, stop;    // minutes from kT0
  double resolution;     // seconds
  bool siteAsPrimary;    // false: the site is the secondary and there is no primary
  std::size_t passes;
  std::size_t firstPoints;
  double firstAos;       // minutes from kT0
  double lastLos;        // minutes from kT0
};

const TCase kCases[] = {
    // Only the step at kT0 is within 10 degrees of the zenith.
    {"single step", Low(), 80, -10, 10, 120, true, 1, 1, 0, 0},
    // Already in view at the start: the pass begins there.
    {"open at start", Low(), 0, 0, 20, 30, true, 1, 0, 0, -1},
    // Still in view at the stop: stored, ending at the last step before it.
    {"open at stop", Low(), 0, -20, 0.25, 30, true, 1, 0, -1, 0},
    // Stop before start: the one step at start.
    {"stop before start", Low(), 0, 0, -1440, 60, true, 1, 1, 0, 0},
    // A stationary satellite over the site: 7 steps, one pass.
    {"seven steps", Stationary(), 0, 0, 6.5, 60, true, 1, 7, 0, 6},
    {"secondary site only", Stationary(), 0, 0, 6.5, 60, false, 1, 7, 0, 6},
};

TEST(ScanRules, PassesOfKnownVisibility) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TSite site = SiteUnder("UNDER", c.sat, kT0, c.minElevation);
    TScanSites sites = c.siteAsPrimary ? TScanSites{&site, nullptr} : TScanSites{nullptr, &site};
    TScanSpan span{kT0 + c.start * kMinute, kT0 + c.stop * kMinute, c.resolution * kSecond};
    TCollect got;
    TScanOutcome outcome = RunScanCore({c.sat}, sites, span, TTimeStyle{}, TScanOptions{}, got);
    EXPECT_EQ(TScanEnd::Completed, outcome.end);
    ASSERT_EQ(c.passes, got.found.size());
    const TPass& first = got.found.front().pass;
    const TPass& last = got.found.back().pass;
    if (c.firstPoints > 0) {
      EXPECT_EQ(c.firstPoints, first.points.size());
    }
    if (c.firstAos >= 0) {
      EXPECT_NEAR(kT0 + c.firstAos * kMinute, first.points.front().Time, 1e-9);
      // The element block is the one of the first step, its epoch the AOS.
      EXPECT_TRUE(SameBits(UpdateElements(first.points.front().Time, c.sat), first.elements));
    }
    if (c.lastLos >= 0) {
      EXPECT_NEAR(kT0 + c.lastLos * kMinute, last.points.back().Time, 1e-9);
    }
    if (c.start == 0) {
      EXPECT_TRUE(SameBits(span.start, first.points.front().Time));
    }
    EXPECT_LE(last.points.back().Time, std::max(span.stop, span.start));
    // Every point is a step in view, one resolution after the one before.
    for (const TFoundPass& f : got.found) {
      for (std::size_t k = 0; k < f.pass.points.size(); ++k) {
        const TSatState& p = f.pass.points[k];
        EXPECT_GE(LookAngles(LookVector(site.FixedPos, p.FixedPos)).elevation, site.MinElevation);
        if (k > 0) {
          EXPECT_NEAR(span.resolution, p.Time - f.pass.points[k - 1].Time, 1e-9);
        }
      }
    }
  }
}

TEST(ScanRules, OnePassLineShowsItsColumns) {
  // Seven steps of a stationary satellite from 12:00: AOS 12:00:00, LOS
  // 12:06:00, in range 6 minutes, straight overhead; the missing site's
  // column is blank.
  TSatElements sat = Stationary();
  TSite site = SiteUnder("UNDER", sat, kT0, 0);
  TScanSpan span{kT0, kT0 + 6.5 * kMinute, 60 * kSecond};
  for (bool primary : {true, false}) {
    TScanSites sites = primary ? TScanSites{&site, nullptr} : TScanSites{nullptr, &site};
    TCollect got;
    RunScanCore({sat}, sites, span, TTimeStyle{}, TScanOptions{}, got);
    ASSERT_EQ(1u, got.found.size());
    const std::string& line = got.found[0].line;
    ASSERT_EQ(74u, line.size());
    EXPECT_EQ("STATIONARY      03/01/24  12:00:00  12:06:00  00:06:00  ", line.substr(4, 56));
    EXPECT_EQ(primary ? " 90.0         " : "          90.0", line.substr(60));
    // Each number ends under the last letter of its heading.
    std::string heading = kPassHeading;
    std::size_t end = heading.find(primary ? "PRI:ME" : "SEC:ME") + 5;
    EXPECT_EQ('0', line[end]);
    EXPECT_EQ('.', line[end - 1]);
  }
}

TEST(ScanRules, EscDropsTheOpenPassAndKeepsTheFinishedOnes) {
  // The low satellite over the site at kT0 and again about 1.5 hours
  // later, scanned at 30 s with a low horizon.
  TSatElements sat = Low();
  TSite site = SiteUnder("UNDER", sat, kT0, 0);
  TScanSpan span{kT0 - 2 * kMinute, kT0 + 240 * kMinute, 30 * kSecond};
  TCollect all;
  RunScanCore({sat}, {&site, nullptr}, span, TTimeStyle{}, TScanOptions{}, all);
  ASSERT_GE(all.found.size(), 2u);
  // Steps from the start to the first step of the second pass.
  long firstOfSecond = std::lround((all.found[1].pass.points.front().Time - span.start) / span.resolution) + 1;
  struct {
    long stopAt;
    std::size_t kept;
  } cases[] = {{1, 0}, {3, 0}, {firstOfSecond - 1, 1}, {firstOfSecond + 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stopAt);
    TCollect got;
    got.stopAtCall = c.stopAt;
    TScanOutcome outcome = RunScanCore({sat}, {&site, nullptr}, span, TTimeStyle{}, TScanOptions{}, got);
    EXPECT_EQ(TScanEnd::Stopped, outcome.end);
    EXPECT_EQ(0, outcome.satellite);
    EXPECT_EQ(c.stopAt, got.calls);
    ASSERT_EQ(c.kept, got.found.size());
    if (c.kept == 1) ExpectSamePasses({all.found[0]}, got.found);
  }
}

TEST(ScanRules, LongPassIsStoredInRecordsTheFileCanCount) {
  // A stationary satellite in view for 40000 steps: a record holds at most
  // 32767 points, the rest follows as the next pass from the next step.
  TSatElements sat = Stationary();
  TSite site = SiteUnder("UNDER", sat, kT0, 0);
  TScanSpan span{kT0, kT0 + 39999.5 * 10 * kSecond, 10 * kSecond};
  TCollect got;
  RunScanCore({sat}, {&site, nullptr}, span, TTimeStyle{}, TScanOptions{}, got);
  ASSERT_EQ(2u, got.found.size());
  EXPECT_EQ(static_cast<std::size_t>(kMaxPassPoints), got.found[0].pass.points.size());
  EXPECT_EQ(40000u - kMaxPassPoints, got.found[1].pass.points.size());
  EXPECT_NEAR(got.found[0].pass.points.back().Time + span.resolution, got.found[1].pass.points.front().Time, 1e-9);
}

TEST(ScanRules, ProgressComesAtEveryStepWithItsTimeAndMark) {
  TSatElements sat = Stationary();
  TSite site = SiteUnder("UNDER", sat, kT0, 0);
  // On the other side of the Earth.
  TSite away("AWAY", {0, NormAngleSigned(FixedToGeodetic(site.FixedPos).y + kPi), 0}, 0, false);
  for (const TSite* s : {&site, &away}) {
    TCollect got;
    RunScanCore({sat}, {s, nullptr}, {kT0, kT0 + 9.5 * kMinute, kMinute}, TTimeStyle{}, TScanOptions{}, got);
    EXPECT_EQ(10, got.calls);
    EXPECT_NEAR(kT0 + 9 * kMinute, got.lastT, 1e-9);
    EXPECT_EQ(s == &site, got.lastVisible);
  }
  EXPECT_EQ("STATIONARY  03/01/24 12:00:00 \xFB", ProgressLine("STATIONARY", kT0, true, TTimeStyle{}));
  EXPECT_EQ("A VERY LONG N  01/03/24 12:00:00  ", ProgressLine("A VERY LONG NAME", kT0, false, TTimeStyle{true, 1}));
}

TEST(ScanRules, SpansThatCannotBeScannedAreRefused) {
  struct {
    TScanSpan span;
    TSpanProblem problem;
  } cases[] = {
      {{0, 1, 0}, TSpanProblem::Resolution},
      {{0, 1, -kMinute}, TSpanProblem::Resolution},
      {{0, 1, std::nan("")}, TSpanProblem::Resolution},
      {{0, 1, kMinute}, TSpanProblem::None},
      {{1, 0, kMinute}, TSpanProblem::None},           // one step
      {{0, 10000000 * kSecond, kSecond}, TSpanProblem::None},
      {{0, 10000001 * kSecond, kSecond}, TSpanProblem::TooManySteps},
      {{0, std::nan(""), kMinute}, TSpanProblem::TooManySteps},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, CheckScanSpan(c.span));
}

}  // namespace
}  // namespace scantest
