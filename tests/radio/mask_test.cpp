// The rotator and the site's horizon mask: never pointed under it, and a
// pass begins for it where the satellite clears the mask.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "orbit/numeric.h"
#include "radio/mask_aim.h"
#include "radio/radio_control.h"
#include "store/extsettings.h"
#include "store/horizonmasks.h"
#include "tests/radio/pass_fixture.h"
#include "tests/support/hamlib_daemon.h"

namespace radiotest {
namespace {

using namespace std::chrono_literals;

THorizonMask Mask(const char* text) { return *ParseHorizonMask(text); }

TEST(RotatorMask, APositionUnderTheHorizonIsRaisedWhereItReallyPoints) {
  const TSiteHorizon horizon(GeodeticToFixed({0.9, 0.1, 0.05}), 2 * kDegToRad, Mask("0:5 90:12 180:3 270:8"));
  struct TCase {
    TAim aim, want;
  } cases[] = {
      {{45, 1}, {45, 8.5}},      // under the mask
      {{45, 30}, {45, 30}},      // over it
      {{180, 0}, {180, 3}},      // the mask over the minimum
      {{170, -5}, {170, 4}},     // below the ground
      {{405, 0}, {405, 8.5}},    // past the north stop
      {{-45, 0}, {-45, 6.5}},
      {{225, 175}, {225, 171.5}},  // over the top: it points at 45, 5 high
      {{225, 100}, {225, 100}},
  };
  for (const TCase& c : cases) {
    TAim got = HoldAboveHorizon(c.aim, horizon);
    EXPECT_NEAR(got.azimuth, c.want.azimuth, 1e-9) << c.aim.azimuth << " " << c.aim.elevation;
    EXPECT_NEAR(got.elevation, c.want.elevation, 1e-9) << c.aim.azimuth << " " << c.aim.elevation;
  }
}

class RotatorMaskDevices : public testing::Test {
protected:
  void SetUp() override {
    ExtSettings = std::make_unique<TExtSettings>();
    ExtSettings->Parse("MASK NORTH VIEW = 0:4 90:9 180:25 270:9\r\n");
  }
  void TearDown() override { ExtSettings.reset(); }
};

// Parked, waiting and following, the dummy rotator is never told to point
// under the mask, and it follows only once the satellite is over it.
TEST_F(RotatorMaskDevices, TheRotatorIsHeldAboveTheMaskThroughAPass) {
  TDaemon rotctld("rotctld");
  ASSERT_TRUE(rotctld.Ready());
  TPassScene scene;
  TRadioSettings s;
  s.rotator = {TLinkKind::Network, 0, "", 9600, rotctld.Address()};
  s.angleStep = 0;
  s.park = {200, 10};  // under the mask
  TRadioControl control(s);
  const TSiteHorizon horizon(scene.site.FixedPos, scene.site.MinElevation, SiteMask(*ExtSettings, "NORTH VIEW"));
  const TLookAt masked = SatelliteLook(scene.sat, scene.site.FixedPos, scene.site.MinElevation, horizon.Mask());
  const TLookAt bare = scene.Look();
  int under = 0, followed = 0;
  double top = 0;
  for (double t = scene.pass.rise - 6 * kMinute; t < scene.pass.set + 2 * kMinute; t += 10 * kSecond) {
    control.Track(t, scene.sat, scene.site);
    ASSERT_TRUE(control.Devices().WaitHandled(3s));
    TDeviceSent sent = control.Devices().Sent();
    if (!sent.position) continue;
    const double least = horizon.HorizonAt(sent.aim.azimuth * kDegToRad) * kRadToDeg;
    EXPECT_GE(sent.aim.elevation, least - 1e-9) << "at " << sent.aim.azimuth << " minute "
                                                 << (t - scene.pass.rise) * 1440;
    const TLook look = bare(t);
    top = std::max(top, look.elevation);
    if (look.visible && !masked(t).visible) ++under;
    if (masked(t).visible) {
      ++followed;
      EXPECT_NEAR(sent.aim.elevation, look.elevation, 0.1);
    }
  }
  // The pass is partly under the mask, and the parked position was raised.
  EXPECT_GT(under, 0);
  EXPECT_GT(followed, 0) << "top " << top;
  control.Track(scene.pass.set + 3 * kMinute, scene.sat, scene.site);
  ASSERT_TRUE(control.Devices().WaitHandled(3s));
  EXPECT_NEAR(control.Devices().Sent().aim.elevation, horizon.HorizonAt(200 * kDegToRad) * kRadToDeg, 0.1);
}

}  // namespace
}  // namespace radiotest
