// The text track window drives the radio in real time only.

#include <chrono>
#include <cmath>
#include <string>

#include "orbit/observer.h"
#include "platform/tv/keys.h"
#include "radio/radio_control.h"
#include "store/satellite.h"
#include "store/site.h"
#include "tests/support/hamlib_daemon.h"
#include "tests/texttrack/track_fixture.h"

namespace tracktest {
namespace {

using namespace std::chrono_literals;

class RadioFeedTest : public TrackTest {
protected:
  void SetUp() override {
    TrackTest::SetUp();
    TRadioSettings s;
    s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
    s.freqStep = 0;
    RadioControl = std::make_unique<TRadioControl>(s);
  }
  void TearDown() override {
    RadioControl.reset();
    TrackTest::TearDown();
  }
  // Runs the window for some ticks, a second of the clock apart, pausing it
  // first when asked; returns what the window showed in its free corner.
  std::string Track(bool realTime, bool paused) {
    Params.TrackRealTime = realTime ? 1 : 0;
    TMilliClock clock(static_cast<std::int64_t>(std::llround(kT0 * 86400)) * 1000);
    dos::TScopedClock scoped(clock);
    std::string corner;
    std::vector<std::function<void()>> steps;
    if (paused) steps.push_back([&] { screen->FeedKey(tv::kbAltP); });
    for (int i = 0; i < 6; ++i)
      steps.push_back([&] {
        clock.ms += 1000;
        RadioControl->Devices().WaitHandled(2s);
      });
    steps.push_back([&] {
      corner = Win(45, 17, 32);
      screen->FeedKey(tv::kbEsc);
    });
    Script(steps);
    ExecTextTrack();
    return corner;
  }
  radiotest::TDaemon rigctld{"rigctld"};
};

TEST_F(RadioFeedTest, RealTimeTunesTheRadioToTheDopplerShiftedDownlink) {
  ASSERT_TRUE(rigctld.Ready());
  const std::string corner = Track(true, false);
  ASSERT_TRUE(RadioControl->Devices().WaitHandled(2s));
  const TDeviceSent sent = RadioControl->Devices().Sent();
  ASSERT_TRUE(sent.downlink);
  ASSERT_TRUE(sent.uplink);
  // The radio's uplink is shifted the other way from the window's columns.
  const double f1 = 145.8e6, f2 = 437.8e6;
  const double rr = (1 - sent.downlinkHz / f1) * kSpeedOfLight;
  EXPECT_GT(std::fabs(rr), 0.1);
  EXPECT_NEAR(sent.uplinkHz, f2 * (1 + rr / kSpeedOfLight), 1);
  EXPECT_EQ(corner.rfind("Radio tracking", 0), 0u) << corner;
}

TEST_F(RadioFeedTest, SteppedOrPausedTrackingSendsNothing) {
  ASSERT_TRUE(rigctld.Ready());
  for (bool realTime : {false, true}) {
    SCOPED_TRACE(realTime);
    Track(realTime, realTime);  // stepped, then real time but paused
    EXPECT_EQ(RadioControl->Devices().Status().posted, 0u);
    EXPECT_FALSE(RadioControl->Devices().Sent().downlink);
  }
}

}  // namespace
}  // namespace tracktest
