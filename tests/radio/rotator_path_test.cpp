// The way round a pass takes between the rotator's azimuth stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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
// and never more than a small step from the one before but for the one
// whole turn of a planned unwind.
std::vector<TAim> Follow(const std::vector<TAim>& pass, const TRotatorLimits& lim) {
  const TPassPath path = PlanPass(pass, lim);
  TPassFollower f;
  f.Start(path, lim, pass.front());
  std::vector<TAim> out;
  int unwinds = 0;
  for (const TAim& s : pass) {
    const TAim a = f.Aim(s);
    EXPECT_GE(a.azimuth, lim.minAz);
    EXPECT_LE(a.azimuth, lim.maxAz);
    EXPECT_GE(a.elevation, lim.minEl);
    EXPECT_LE(a.elevation, lim.maxEl);
    if (!out.empty()) {
      const double step = std::fabs(a.azimuth - out.back().azimuth);
      if (path.unwind && std::fabs(step - 360) < 20) ++unwinds;
      else EXPECT_LT(step, 20) << "a jump at " << s.azimuth;
    }
    out.push_back(a);
  }
  EXPECT_EQ(unwinds, path.unwind ? 1 : 0);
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

// A pass across a stop it cannot avoid, followed by a rotator that turns at
// its rate: how long it is more than a degree off the satellite.
struct TStopCase {
  const char* what;
  TRotatorLimits lim;
  double a0, sweep;  // the pass, 61 samples 10 s apart
  bool unwind;       // planned with an unwind, not a wait at the stop
};

double SecondsOffTarget(const std::vector<TAim>& pass, const TRotatorLimits& lim, double rate, TPassPath& path) {
  constexpr double kSampleSeconds = 10, kTick = 0.1;
  path = PlanPass(pass, lim, kSampleSeconds, rate);
  TPassFollower f;
  f.Start(path, lim, pass.front());
  double at = path.startAzimuth, off = 0;
  for (std::size_t i = 0; i + 1 < pass.size(); ++i) {
    // The satellite between two samples, as the tracker sees it each tick.
    for (double s = 0; s < kSampleSeconds; s += kTick) {
      const double k = s / kSampleSeconds;
      TAim sat = pass[i];
      sat.azimuth = std::fmod(pass[i].azimuth + AzimuthTurn(pass[i + 1].azimuth, pass[i].azimuth) * k + 360, 360.0);
      sat.elevation = pass[i].elevation + (pass[i + 1].elevation - pass[i].elevation) * k;
      const TAim command = f.Aim(sat);
      const double step = rate * kTick;
      at += std::clamp(command.azimuth - at, -step, step);
      if (std::fabs(AzimuthTurn(at, sat.azimuth)) > 1) off += kTick;
    }
  }
  return off;
}

TEST(RotatorPath, ACrossingOfAStopIsPlannedToLoseNoMoreThanAnUnwindTakes) {
  const TStopCase cases[] = {
      // 0..360 over the north: the far side is long, so it turns round.
      {"0-360, 300 eastward to 40", {0, 360, 0, 90}, 300, 100, true},
      {"0-360, 60 westward to 320", {0, 360, 0, 90}, 60, -100, true},
      {"0-360, across north at the middle", {0, 360, 0, 90}, 310, 100, true},
      // Only a little beyond the stop: waiting there loses less.
      {"0-360, 250 eastward to 365", {0, 360, 0, 90}, 250, 115, false},
      {"0-360, 100 westward to 355", {0, 360, 0, 90}, 100, -105, false},
      // A half-turn-each-way rotator has its stop in the south.
      {"-180..180, 150 eastward to 230", {-180, 180, 0, 90}, 150, 80, true},
  };
  for (const double rate : {6.0, 3.0}) {
    for (const TStopCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(rate) + " deg/s");
      const auto pass = Pass(c.a0, c.sweep, 50);
      TPassPath path;
      const double off = SecondsOffTarget(pass, c.lim, rate, path);
      const double unwindSeconds = 360 / rate;
      // The short excursions beyond the stop take less than an unwind at
      // either rate; the long ones more.
      EXPECT_EQ(path.unwind, c.unwind);
      EXPECT_LE(off, unwindSeconds + 1);
      EXPECT_LE(off, path.lossSeconds + 11);  // as planned, to a sample
      // Followed within the stops throughout.
      Follow(pass, c.lim);
    }
  }
  // Before the unwind was planned, the first case waited at 360 while the
  // satellite went on to 40: 400 s off.
  TPassPath path;
  const auto pass = Pass(300, 100, 50);
  EXPECT_LT(SecondsOffTarget(pass, {0, 360, 0, 90}, 6, path), 61);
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
