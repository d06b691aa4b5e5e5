// The next passes' lines: the window's countdowns and the printout's
// refined times to the tenth of a second.
#include "scan/nextpassrows.h"

#include <cmath>
#include <sstream>

#include "orbit/numeric.h"
#include "platform/dos/clock.h"
#include "print/printerdef.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "scanfixture.h"
#include "tests/support/quiet_prompts.h"
#include "store/site.h"

namespace scantest {
namespace {

// Times are in days, so a number of seconds times this gives an offset that can be added to
// kEpoch.
constexpr double kSecond = 1.0 / 86400;

TEST(NextPassRows, TimesSpansAndCountdowns) {
  // 2024-03-01 00:00:00 UTC is kEpoch.
  struct {
    double t;
    bool utc;
    const char* tenths;
    const char* iso;
  } times[] = {
      {kEpoch + 3723.04 * kSecond, true, "01:02:03.0", "2024-03-01T01:02:03.0Z"},
      {kEpoch + 3723.96 * kSecond, true, "01:02:04.0", "2024-03-01T01:02:04.0Z"},
      {kEpoch + 59.95 * kSecond, true, "00:01:00.0", "2024-03-01T00:01:00.0Z"},
      {kEpoch + 86399.94 * kSecond, true, "23:59:59.9", "2024-03-01T23:59:59.9Z"},
      {kEpoch + 3723.36 * kSecond, false, "02:02:03.4", "2024-03-01T01:02:03.4Z"},
  };
  std::int32_t zone = dos::ZoneOffset;
  // The offset counts seconds west, so -3600 turns 01:02:03.4 UTC into 02:02:03.4 local, while the
  // ISO text stays in UTC.
  dos::ZoneOffset = -3600;  // an hour east
  for (const auto& c : times) {
    EXPECT_EQ(TenthsText(c.t, {c.utc, 0}), c.tenths);
    EXPECT_EQ(IsoTenths(c.t), c.iso);
  }
  // The offset is global. A failed EXPECT does not leave the test, so this restore is still
  // reached.
  dos::ZoneOffset = zone;
  EXPECT_EQ(TenthsText(NAN, {}), "--");
  // Spans round to the whole second before the layout is chosen: 59.6 s becomes 01:00. Hours
  // appear from 3600 s on and do not wrap at a day, so 30 hours stay 30.
  EXPECT_EQ(SpanText(59.6 * kSecond), "01:00");
  EXPECT_EQ(SpanText(3599.4 * kSecond), "59:59");
  EXPECT_EQ(SpanText(3600 * kSecond), "1:00:00");
  EXPECT_EQ(SpanText(30 * 3600 * kSecond + 61 * kSecond), "30:01:01");
  EXPECT_EQ(SpanText(NAN), "--:--");

  TNextPass n;
  n.pass.aos = kEpoch + 100 * kSecond;
  n.pass.los = kEpoch + 700 * kSecond;
  n.pass.maxElevation = 45.26 * kDegToRad;
  n.pass.aosAzimuth = 359.7 * kDegToRad;
  n.pass.losAzimuth = 10.2 * kDegToRad;
  n.seenByEye = true;
  // At 30 s the AOS at 100 s is 70 s off, hence 01:10, and the pass lasts 600 s, hence 10:00. The
  // name is cut to 16 characters, and azimuth 359.7 rounds to 360, which is written as 0.
  const std::string before = NextPassLine(n, "A VERY LONG SATELLITE NAME", kEpoch + 30 * kSecond, {true, 0});
  EXPECT_EQ(before, "A VERY LONG SATE 03/01/24 00:01:40 01:10        10:00   45.3     0    10 *");
  EXPECT_EQ(before.size(), std::string(kNextPassHeading).size());
  EXPECT_EQ(before.find('*'), std::string(kNextPassHeading).find('V'));
  // 400 s lies inside the pass, so the countdown now runs to the LOS: 700 - 400 = 300 s, or 05:00.
  const std::string during = NextPassLine(n, "SAT", kEpoch + 400 * kSecond, {true, 0});
  EXPECT_NE(during.find(" UP 05:00 "), std::string::npos) << during;
  n.pass.aos = NAN;  // on since before anything was searched
  n.pass.los = NAN;
  const std::string always = NextPassLine(n, "GEO", kEpoch, {true, 0});
  EXPECT_NE(always.find("UP --:--"), std::string::npos) << always;
}

class NextPassPrintout : public TScanDirTest {
protected:
  void SetUp() override {
    TScanDirTest::SetUp();
    SetPrintPrompts(&prompts);
    saved = CurrentPrinterDef();
    CurrentPrinterDef() = TPrinterDef{};
  }
  void TearDown() override {
    // The prompts are a member of this fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    SetPrintPrompts(nullptr);
    CurrentPrinterDef() = saved;
    TScanDirTest::TearDown();
  }
  owttest::TQuietPrompts prompts;
  TPrinterDef saved;
};

TEST_F(NextPassPrintout, EachPassWithItsRefinedTimesAndAngles) {
  const TSite home = SiteAt("HOME", 48.0, 11.0, 0);
  TRefineSites sites;
  sites.primary = &home;
  std::vector<std::unique_ptr<TPropagator>> props;
  props.push_back(TPropagatorFactory::Make(TOrbitModel::Sgp4, MixedSatellites()[0]));
  TNextPasses passes(std::move(props), sites);
  // 0.3 of a day is 7.2 hours, the 07:12:00 expected in the printed "From" line.
  passes.Update(kEpoch + 0.3);
  ASSERT_GT(passes.Passes().size(), 2u);
  auto job = OpenPrintJob(kPrintToFile, "nextpass.txt", true);
  ASSERT_NE(job, nullptr);
  BeginPrintJob(*job);
  PrintNextPasses(*job, passes, [](int) { return std::string("LOWORBIT"); }, {true, 0}, nullptr);
  ClosePrintJob(job);
  std::istringstream in(Read("nextpass.txt"));
  std::vector<std::string> lines;
  // Cuts each line at its carriage return; without one, find gives npos and the whole line is
  // kept.
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  // Nine lines come before the first pass, then one line for each pass, so pass i is at lines[9 +
  // i].
  ASSERT_EQ(lines.size(), 9 + passes.Passes().size());
  EXPECT_EQ(lines[1], "                                  Next Passes");
  EXPECT_EQ(lines[3].rfind("Primary Site  : HOME", 0), 0u);
  EXPECT_EQ(lines[5], "From 03/01/24 07:12:00 UTC, 24 hours");
  EXPECT_EQ(lines[7], kNextPassPrintHeading);
  for (std::size_t i = 0; i < passes.Passes().size(); ++i) {
    const TRefinedPass& p = passes.Passes()[i].pass;
    const std::string& l = lines[9 + i];
    SCOPED_TRACE(l);
    EXPECT_EQ(l.substr(2, 8), "LOWORBIT");
    EXPECT_NE(l.find(" " + TenthsText(p.aos, {}) + " " + TenthsText(p.tca, {}) + " " + TenthsText(p.los, {})),
              std::string::npos);
    char top[16];
    std::snprintf(top, sizeof top, "%6.2f", p.maxElevation * kRadToDeg);
    EXPECT_NE(l.find(top), std::string::npos);
  }
}

}  // namespace
}  // namespace scantest
