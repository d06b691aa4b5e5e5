// The radio's frequencies from a satellite's Frequency 1 and 2.

#include <gtest/gtest.h>

#include "orbit/observer.h"
#include "radio/doppler.h"

namespace {

// Checks the Doppler arithmetic from the single shift up to the decision to send. DownlinkHz and
// UplinkHz shift one frequency by the range rate, Tune applies them to a satellite's two
// frequencies according to a plan, and WorthSending compares a new value with the last one sent.
TEST(Doppler, DownlinkFallsAndUplinkRisesWhileTheSatelliteRecedes) {
  // At 6.5 km/s the shift on 145.8 MHz is about 3161 Hz, down for the downlink and up for the
  // uplink.
  const double f = 145.8e6, rr = 6.5;  // km/s, receding
  EXPECT_DOUBLE_EQ(DownlinkHz(f, rr), f * (1 - rr / kSpeedOfLight));
  EXPECT_DOUBLE_EQ(UplinkHz(f, rr), f * (1 + rr / kSpeedOfLight));
  EXPECT_LT(DownlinkHz(f, rr), f);
  EXPECT_GT(UplinkHz(f, rr), f);
  EXPECT_GT(DownlinkHz(f, -rr), f);  // approaching
  EXPECT_LT(UplinkHz(f, -rr), f);
}

TEST(Doppler, TuneTakesTheUnitTheMappingAndThePass) {
  // Negative means approaching, so during a pass the downlink lies above nominal and the uplink
  // below it.
  const double rr = -4;
  // f1 and f2 are in the plan's unit, the expected results in Hz: 145800 with kHz gives 145.8e6.
  struct Case {
    TTuningPlan plan;
    double f1, f2;
    bool inPass;
    bool down, up;
    double downHz, upHz;
  } cases[] = {
      {{TFreqUnit::MHz, TFreqSource::Freq1, TFreqSource::Freq2}, 145.8, 437.8, true, true, true,
       DownlinkHz(145.8e6, rr), UplinkHz(437.8e6, rr)},
      {{TFreqUnit::kHz, TFreqSource::Freq2, TFreqSource::Freq1}, 145800, 437800, true, true, true,
       DownlinkHz(437.8e6, rr), UplinkHz(145.8e6, rr)},
      {{TFreqUnit::Hz, TFreqSource::Freq1, TFreqSource::None}, 145.8e6, 437.8e6, true, true, false,
       DownlinkHz(145.8e6, rr), 0},
      // Without a pass the radio sits on the nominal frequencies.
      {{TFreqUnit::MHz, TFreqSource::Freq1, TFreqSource::Freq2}, 145.8, 437.8, false, true, true, 145.8e6, 437.8e6},
      // A frequency of 0 is a satellite without one: that channel is left alone.
      {{TFreqUnit::MHz, TFreqSource::Freq1, TFreqSource::Freq2}, 145.8, 0, true, true, false,
       DownlinkHz(145.8e6, rr), 0},
      {{TFreqUnit::MHz, TFreqSource::None, TFreqSource::None}, 145.8, 437.8, true, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.f1 << " " << c.f2 << " unit " << static_cast<int>(c.plan.unit));
    const TTuning t = Tune(c.plan, c.f1, c.f2, c.inPass, rr);
    EXPECT_EQ(t.downlink, c.down);
    EXPECT_EQ(t.uplink, c.up);
    // The frequency is compared only for a channel in use; the table's 0 for an unused one is not
    // checked.
    if (c.down) {
      EXPECT_NEAR(t.downlinkHz, c.downHz, 1e-3);
    }
    if (c.up) {
      EXPECT_NEAR(t.uplinkHz, c.upHz, 1e-3);
    }
  }
}

// The size of the change counts, not its direction: with a step of 10, going from 100 to 109 is
// held back, while 110 and 90 both reach the step.
TEST(Doppler, OnlyChangesOfAtLeastTheStepAreWorthSending) {
  EXPECT_TRUE(WorthSending(false, 0, 100, 10));  // nothing sent yet
  EXPECT_FALSE(WorthSending(true, 100, 109, 10));
  EXPECT_TRUE(WorthSending(true, 100, 110, 10));
  EXPECT_TRUE(WorthSending(true, 100, 90, 10));
}

}  // namespace
