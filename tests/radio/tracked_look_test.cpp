// The radio's look of a tracking step reuses the state the view computed
// instead of propagating the same moment again.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "radio/satellite_look.h"
#include "tests/radio/pass_fixture.h"

namespace radiotest {
namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(TrackedLook, GivesTheOwnLooksBitsAndAtTheStepsTimeTheViewsState) {
  TPassScene scene;
  const double t = (scene.pass.rise + scene.pass.set) / 2;
  const TLookAt own = scene.Look();
  // The view's step: the satellite's state at t.
  scene.sat.ComputeState(t);
  for (double at : {t, t + 30 * kSecond, scene.pass.rise, scene.pass.set + kMinute}) {
    const TLook a = own(at);
    const TLook b = TrackedSatelliteLook(scene.sat, scene.site.FixedPos, scene.site.MinElevation)(at);
    EXPECT_TRUE(Same(a.azimuth, b.azimuth) && Same(a.elevation, b.elevation) && Same(a.rangeRate, b.rangeRate) &&
                a.visible == b.visible)
        << (at - t) * 86400;
  }
  // The state itself is what the look at t reads: moved, the look moves
  // with it; a moment later the satellite is propagated as before.
  const TLook before = own(t);
  scene.sat.State.FixedPos = VecScale(scene.sat.State.FixedPos, 0.5);
  const TLookAt tracked = TrackedSatelliteLook(scene.sat, scene.site.FixedPos, scene.site.MinElevation);
  EXPECT_FALSE(Same(tracked(t).elevation, before.elevation));
  EXPECT_TRUE(Same(tracked(t + kSecond).elevation, own(t + kSecond).elevation));
  // A state that is not valid is not read.
  scene.sat.StateValid = 0;
  EXPECT_TRUE(Same(TrackedSatelliteLook(scene.sat, scene.site.FixedPos, scene.site.MinElevation)(t).elevation,
                   before.elevation));
}

}  // namespace
}  // namespace radiotest
