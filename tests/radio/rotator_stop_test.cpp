// The dummy rotator through passes across its stop, and the limits it
// reports narrowed by those the station typed.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "radio/radio_control.h"
#include "tests/support/hamlib_daemon.h"

namespace radiotest {
namespace {

using namespace std::chrono_literals;

constexpr double kSec = 1.0 / 86400;
constexpr double kMinute = 60 * kSec;
constexpr double kRise = 20000;

struct TCrossing {
  const char* what;
  double a0, sweep, seconds;  // azimuth at the rise, its turn over the pass, the pass's length
  const char* said;           // what the status says while the satellite is beyond the stop
};

TLookAt Sky(const TCrossing& c) {
  return [c](double t) {
    const double f = (t - kRise) / (c.seconds * kSec);
    TLook l;
    l.azimuth = std::fmod(c.a0 + c.sweep * std::fmin(std::fmax(f, 0), 1) + 720, 360.0);
    l.elevation = f < 0 || f > 1 ? -10 : 60 * std::sin(f * M_PI);
    l.visible = l.elevation >= 0;
    return l;
  };
}

TEST(RotatorStop, APassAcrossTheStopIsOffTargetNoLongerThanTheUnwindTakes) {
  TDaemon rotctld("rotctld", {"-C", "min_az=0,max_az=360"});
  ASSERT_TRUE(rotctld.Ready());
  const TCrossing cases[] = {
      {"long beyond the north stop, eastward", 290, 120, 600, "Rotator unwinding "},
      {"long beyond the north stop, westward", 70, -120, 600, "Rotator unwinding "},
      {"just beyond the north stop", 240, 125, 600, "Rotator at stop "},
      {"a short pass over the north", 330, 60, 300, "Rotator unwinding "},
  };
  for (const double rate : {6.0, 4.0}) {
    for (const TCrossing& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(rate) + " deg/s");
      TRadioSettings s;
      s.rotator = {TLinkKind::Network, 0, "", 9600, rotctld.Address()};
      s.angleStep = 0;
      s.turnRate = rate;
      TRadioControl control(s);
      const TLookAt look = Sky(c);
      constexpr double kStep = 2;
      // Planned in the lead time before the rise.
      for (double t : {kRise - 3 * kMinute, kRise - 1 * kMinute}) {
        control.Track(t, 0, 0, look);
        ASSERT_TRUE(control.Devices().WaitHandled(3s));
      }
      double off = 0;
      bool said = false;
      for (double t = kRise + kSec; look(t).visible; t += kStep * kSec) {
        control.Track(t, 0, 0, look);
        ASSERT_TRUE(control.Devices().WaitHandled(3s));
        const TDeviceSent sent = control.Devices().Sent();
        const std::string text = control.RotatorText();
        said |= text.rfind(c.said, 0) == 0;
        const bool unwinding = text.rfind("Rotator unwinding ", 0) == 0;
        ASSERT_GE(sent.aim.azimuth, 0);
        ASSERT_LE(sent.aim.azimuth, 360);
        if (unwinding || std::fabs(AzimuthTurn(sent.aim.azimuth, look(t).azimuth)) > 1) off += kStep;
      }
      EXPECT_TRUE(said);
      EXPECT_LE(off, 360 / rate + kStep);
    }
  }
}

TEST(RotatorStop, TheDaemonsLimitsAreReadAndTypedOnesOnlyNarrowThem) {
  TDaemon rotctld("rotctld");  // the dummy rotator, hamlib's model 1
  ASSERT_TRUE(rotctld.Ready());
  TRadioSettings s;
  s.rotator = {TLinkKind::Network, 0, "", 9600, rotctld.Address()};
  s.angleStep = 0;
  s.park = {352, 0};
  // Narrower azimuth, a higher least elevation, and a maximum elevation
  // beyond the rotator's that is not taken.
  s.typedLimits = {0, 350, 5, 170};
  TRadioControl control(s);
  const TCrossing away{"", 100, 20, 300, ""};
  control.Track(kRise - 30 * kMinute, 0, 0, Sky(away));
  ASSERT_TRUE(control.Devices().WaitHandled(3s));
  control.Track(kRise - 29 * kMinute, 0, 0, Sky(away));
  ASSERT_TRUE(control.Devices().WaitHandled(3s));
  const TDeviceStatus st = control.Devices().Status();
  ASSERT_TRUE(st.limitsKnown);
  EXPECT_EQ(st.limits.minAz, -180);
  EXPECT_EQ(st.limits.maxAz, 450);
  EXPECT_EQ(st.limits.minEl, 0);
  EXPECT_EQ(st.limits.maxEl, 90);
  const TRotatorLimits used = NarrowLimits(st.limits, s.typedLimits);
  EXPECT_EQ(used.maxAz, 350);
  EXPECT_EQ(used.minEl, 5);
  EXPECT_EQ(used.maxEl, 90);
  // Parked within the typed limits: 352 is beyond them, 0 below them.
  const TDeviceSent sent = control.Devices().Sent();
  EXPECT_NEAR(sent.aim.azimuth, 350, 1e-6);
  EXPECT_NEAR(sent.aim.elevation, 5, 1e-6);
}

}  // namespace
}  // namespace radiotest
