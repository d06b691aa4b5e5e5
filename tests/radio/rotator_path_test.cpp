// The way round a pass takes between the rotator's azimuth stops.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radio/rotator_path.h"

namespace {

// A pass from azimuth a0 turning by sweep degrees (negative: westward),
// elevation rising to peak and falling, in n samples.
std::vector<TAim> Pass(double a0, double sweep, double peak, int n = 61) {
  std::vector<TAim> out;
  for (int i = 0; i < n; ++i) {
    const double f = static_cast<double>(i) / (n - 1);
    double az = std::fmod(a0 + sweep * f, 360.0);
    if (az < 0) az += 360;
    out.push_back({az, peak * std::sin(f * M_PI)});
  }
  return out;
}

// Follows the pass as planned and checks every command: within the limits,
// and never more than a small step from the one before.
std::vector<TAim> Follow(const std::vector<TAim>& pass, const TRotatorLimits& lim) {
  const TPassPath path = PlanPass(pass, lim);
  TPassFollower f;
  f.Start(path, lim, pass.front());
  std::vector<TAim> out;
  for (const TAim& s : pass) {
    const TAim a = f.Aim(s);
    EXPECT_GE(a.azimuth, lim.minAz);
    EXPECT_LE(a.azimuth, lim.maxAz);
    EXPECT_GE(a.elevation, lim.minEl);
    EXPECT_LE(a.elevation, lim.maxEl);
    if (!out.empty()) {
      EXPECT_LT(std::fabs(a.azimuth - out.back().azimuth), 20) << "a jump at " << s.azimuth;
    }
    out.push_back(a);
  }
  return out;
}

double AimError(const TAim& commanded, const TAim& sat, bool flip) {
  const double az = flip ? sat.azimuth + 180 : sat.azimuth;
  const double el = flip ? 180 - sat.elevation : sat.elevation;
  return std::fabs(AzimuthTurn(commanded.azimuth, az)) + std::fabs(commanded.elevation - el);
}

TEST(RotatorPath, APassThatFitsIsFollowedExactlyWhateverTheLimits) {
  struct Case {
    const char* what;
    TRotatorLimits lim;
    double a0, sweep;
  } cases[] = {
      {"0-360 across the south", {0, 360, 0, 90}, 120, 120},
      {"-180..180 across the north", {-180, 180, 0, 90}, 300, 120},
      {"0-450 across the north, eastward", {0, 450, 0, 90}, 320, 80},
      {"-180..450 across the north, westward", {-180, 450, 0, 90}, 40, -90},
      {"0-450 across the north, westward", {0, 450, 0, 90}, 40, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pass = Pass(c.a0, c.sweep, 60);
    const TPassPath path = PlanPass(pass, c.lim);
    EXPECT_FALSE(path.flip);
    EXPECT_EQ(path.excess, 0);
    const auto aims = Follow(pass, c.lim);
    for (size_t i = 0; i < pass.size(); ++i) EXPECT_NEAR(AimError(aims[i], pass[i], false), 0, 1e-9) << i;
  }
}

TEST(RotatorPath, ACrossingOfTheNorthStopUsesTheOverlapBeyondATurn) {
  // 0..450: a pass from 330 eastward over north runs on to 410, not round.
  const auto pass = Pass(330, 80, 40);
  const auto aims = Follow(pass, {0, 450, 0, 90});
  EXPECT_NEAR(aims.front().azimuth, 330, 1e-9);
  EXPECT_NEAR(aims.back().azimuth, 410, 1e-9);
}

TEST(RotatorPath, ACrossingWithoutOverlapFlipsOverTheTopWhenElevationReaches180) {
  const auto pass = Pass(330, 80, 70);
  const TRotatorLimits lim{0, 360, 0, 180};
  const TPassPath path = PlanPass(pass, lim);
  EXPECT_TRUE(path.flip);
  EXPECT_EQ(path.excess, 0);
  const auto aims = Follow(pass, lim);
  for (size_t i = 0; i < pass.size(); ++i) EXPECT_NEAR(AimError(aims[i], pass[i], true), 0, 1e-9) << i;
  // The same pass across the south needs no flip.
  EXPECT_FALSE(PlanPass(Pass(150, 80, 70), lim).flip);
}

TEST(RotatorPath, ACrossingThatCannotBeAvoidedWaitsAtTheStopInsteadOfTurningRound) {
  // 0..360, elevation to 90 only: the pass from 300 to 40 over north. The
  // larger part lies west of north, so the rotator follows that and stays at
  // the stop while the satellite is beyond it.
  const auto pass = Pass(300, 100, 50);
  const auto aims = Follow(pass, {0, 360, 0, 90});
  EXPECT_NEAR(aims.front().azimuth, 300, 1e-9);
  EXPECT_NEAR(aims.back().azimuth, 360, 1e-9);
  // And the mirror image stays on the east side.
  const auto east = Follow(Pass(60, -100, 50), {0, 360, 0, 90});
  EXPECT_NEAR(east.front().azimuth, 60, 1e-9);
  EXPECT_NEAR(east.back().azimuth, 0, 1e-9);
  // A half-turn-each-way rotator has its stop in the south: one end of the
  // pass waits there.
  const auto south = Follow(Pass(150, 60, 50), {-180, 180, 0, 90});
  EXPECT_TRUE(std::fabs(south.front().azimuth) == 180 || std::fabs(south.back().azimuth) == 180);
}

TEST(RotatorPath, ClampBringsParkAndWaitPositionsWithinTheStops) {
  struct Case {
    TAim in;
    TRotatorLimits lim;
    double az, el;
  } cases[] = {
      {{350, 0}, {-180, 180, 0, 90}, -10, 0},
      {{-10, 5}, {0, 360, 0, 90}, 350, 5},
      {{200, 100}, {0, 450, 0, 90}, 200, 90},
      {{30, -5}, {0, 360, 0, 180}, 30, 0},
      {{270, 0}, {-90, 90, 0, 90}, -90, 0},  // in the gap of a half-turn rotator: the nearer stop
  };
  for (const Case& c : cases) {
    const TAim a = Clamp(c.in, c.lim);
    EXPECT_NEAR(a.azimuth, c.az, 1e-9) << c.in.azimuth;
    EXPECT_NEAR(a.elevation, c.el, 1e-9) << c.in.elevation;
  }
}

}  // namespace
