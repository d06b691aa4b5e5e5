// The track screen drives the radio in real time only.
#include <chrono>
#include <cmath>

#include "graphics/controlbox.h"
#include "orbit/timebase.h"
#include "radio/radio_control.h"
#include "radio/satellite_look.h"
#include "tests/graphics/track_fixture.h"
#include "tests/support/hamlib_daemon.h"

namespace {

using namespace std::chrono_literals;

// Fixture that puts a real radio control, connected to its own rigctld daemon, behind the track
// screen. Each test calls Run once and then looks at what the devices were sent.
class TrackRadio : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    // The host's zone must not shift the time the box takes from the fixed clock; TearDown puts
    // the old offset back.
    zone = dos::ZoneOffset;
    dos::ZoneOffset = 0;
    sat = AddSat("ISS", 51.6, 30, 0, 15.5);
    sat->Freq1 = 145.8;
    Track("ISS");
    site = AddSite("Darmstadt", 49.87, 8.65);
    params.PrimarySatName = "ISS";
    params.PrimarySiteName = "Darmstadt";
    SelectTracked();
    TRadioSettings s;
    s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
    s.freqStep = 0;
    RadioControl = std::make_unique<TRadioControl>(s);
  }
  void TearDown() override {
    // RadioControl is global and would outlive the fixture, so it goes first, while the daemon it
    // talks to still exists.
    RadioControl.reset();
    dos::ZoneOffset = zone;
    TrackTest::TearDown();
  }
  // Steps the screen a few clock seconds; the time of the last step.
  double Run(bool realTime) {
    params.TrackRealTime = realTime ? 1 : 0;
    dos::TFixedClock clock(DaysToSeconds(kStartTime));
    // In force before the box is built, so its constructor already reads the fixed clock.
    dos::TScopedClock scoped(clock);
    TControlBox box(inputs);
    for (int i = 0; i < 4; ++i) {
      clock.Advance(1);
      box.Step();
      // Devices are handled apart from Step; waiting here lets the caller read a settled result.
      RadioControl->Devices().WaitHandled(2s);
    }
    return box.Time;
  }
  radiotest::TDaemon rigctld{"rigctld"};
  TSatellite* sat = nullptr;
  TSite* site = nullptr;
  std::int32_t zone = 0;
};

TEST_F(TrackRadio, RealTimeTunesTheRadioForThePrimarySatelliteFromThePrimarySite) {
  ASSERT_TRUE(rigctld.Ready());
  const double t = Run(true);
  const TDeviceSent sent = RadioControl->Devices().Sent();
  ASSERT_TRUE(sent.downlink);
  // Worked out for the time of the last step, since the range rate changes from second to second.
  const TLook look = SatelliteLook(*sat, site->FixedPos, site->MinElevation)(t);
  const TTuning expected = Tune(TTuningPlan{}, 145.8, 0, look.visible, look.rangeRate);
  EXPECT_NEAR(sent.downlinkHz, expected.downlinkHz, 1);
}

TEST_F(TrackRadio, SteppedTrackingSendsNothing) {
  ASSERT_TRUE(rigctld.Ready());
  Run(false);
  EXPECT_EQ(RadioControl->Devices().Status().posted, 0u);
}

}  // namespace
