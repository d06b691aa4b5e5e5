// Residual Doppler by simulation: a zenith pass of a low satellite at
// 435 MHz, compared at every instant with the exact Doppler. A radio holds
// each command's frequency until the next, so the least worst error of one
// frequency per interval is half the Doppler's change over the interval;
// tuned for the middle of the interval, the program reaches that.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/radio/zenith_pass.h"
#include "tests/support/hamlib_daemon.h"

namespace radiotest {
namespace {

constexpr double kDown = 435e6;

TEST(ResidualDoppler, OverAZenithPassTheTuningIsOffByHalfAnIntervalsChangeAtMost) {
  const TZenithScene z;
  ASSERT_GT(z.MaxElevation(), 88);
  for (const double interval : {0.2, 0.1}) {
    SCOPED_TRACE(interval);
    const TResidual r =
        SimulateResidual(z, z.pass.rise, z.pass.set, interval, kDown, ProgramTuning(z, interval, kDown));
    ASSERT_GT(r.updates, 1000);
    // Near the zenith the Doppler runs at about 200 Hz/s.
    EXPECT_GT(r.worstRate, 150);
    // At the middle of each interval the tuning is the exact Doppler, to
    // the range rate's own error.
    EXPECT_LT(r.worstMiddle, 1);
    // Elsewhere no further off than half the interval's change: half what
    // a tuning for the interval's start is off by.
    EXPECT_LT(r.worst, r.worstRate * interval / 2 + 1);
    const TLookAt look = z.Look();
    const TResidual atStart = SimulateResidual(z, z.pass.rise, z.pass.set, interval, kDown, [&](double t) {
      return Tune(TTuningPlan{}, kDown / 1e6, 0, true, look(t).rangeRate).downlinkHz;
    });
    EXPECT_GT(atStart.worst, 1.8 * r.worst);
    // 100 ms updates, the shortest, keep within 10 Hz throughout.
    if (interval <= 0.1) {
      EXPECT_LT(r.worst, 10);
    }
    std::printf("interval %.1f s: worst %.2f Hz, at the middle %.2f Hz, fastest %.1f Hz/s\n", interval, r.worst,
                r.worstMiddle, r.worstRate);
  }
}

TEST(ResidualDoppler, TheDummyRadioHoldsItNearTheZenith) {
  TDaemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Ready());
  const TZenithScene z;
  TRadioSettings s;
  s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
  s.freqStep = 0;
  s.interval = 0.2;
  TRadioControl control(s);
  TRigLink reader;
  ASSERT_EQ(reader.Open({TLinkKind::Network, 0, "", 9600, rigctld.Address()}, 1000), "");
  // The dummy radio answers in tens of milliseconds: the fastest minute of
  // the pass, where the worst error lies.
  const TResidual r =
      SimulateResidual(z, z.tca - 30 * kSecond, z.tca + 30 * kSecond, 0.2, kDown, RadioTuning(z, control, reader, kDown));
  ASSERT_GE(r.updates, 300);
  EXPECT_LT(r.worstMiddle, 1.5);  // the radio keeps whole hertz
  EXPECT_LT(r.worst, r.worstRate * 0.2 / 2 + 1.5);
  std::printf("dummy radio, interval 0.2 s: worst %.2f Hz, at the middle %.2f Hz\n", r.worst, r.worstMiddle);
}

}  // namespace
}  // namespace radiotest
