// Following, waiting for and parking after a pass, on a made-up sky.

#include <gtest/gtest.h>

#include <cmath>

#include "radio/pointing.h"

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kRise = 10000;  // day number of the rise
constexpr double kPassLength = 10 * kMinute;

// A pass from azimuth 330 turning 80 degrees eastward, elevation a sine up
// to 50 degrees; below the horizon before and after.
TLook Sky(double t) {
  const double f = (t - kRise) / kPassLength;
  TLook l;
  l.azimuth = std::fmod(330 + 80 * std::fmin(std::fmax(f, 0), 1), 360.0);
  l.elevation = 50 * std::sin(f * M_PI);
  if (f < 0 || f > 1) l.elevation = -10;
  l.visible = l.elevation >= 0;
  return l;
}

TEST(Pointing, ParksWaitsAtTheRiseAzimuthFollowsAndParksAgain) {
  const TPointingSetup setup{{-180, 450, 0, 90}, 2 * kMinute, {180, 10}};
  TPointing p(setup);
  const TLookAt look = Sky;

  TAim a = p.Update(kRise - 5 * kMinute, look);
  EXPECT_EQ(p.Mode(), TPointMode::Parked);
  EXPECT_NEAR(a.azimuth, 180, 1e-9);
  EXPECT_NEAR(a.elevation, 10, 1e-9);

  a = p.Update(kRise - 1.5 * kMinute, look);  // within the lead time
  EXPECT_EQ(p.Mode(), TPointMode::Waiting);
  EXPECT_NEAR(std::fmod(a.azimuth + 720, 360), 330, 0.2);
  EXPECT_NEAR(a.elevation, 0, 0.5);
  const double waitAz = a.azimuth;

  double last = waitAz;
  for (double t = kRise + 1.0 / 86400; t < kRise + kPassLength; t += 1.0 / 86400) {
    a = p.Update(t, look);
    ASSERT_EQ(p.Mode(), TPointMode::Following);
    const TLook s = Sky(t);
    ASSERT_NEAR(std::fmod(a.azimuth + 720, 360), s.azimuth, 1e-6) << (t - kRise) * 86400;
    ASSERT_NEAR(a.elevation, s.elevation, 1e-9);
    ASSERT_LT(std::fabs(a.azimuth - last), 1);  // continuous from the wait on
    last = a.azimuth;
  }

  a = p.Update(kRise + kPassLength + kMinute, look);
  EXPECT_EQ(p.Mode(), TPointMode::Parked);
  EXPECT_NEAR(a.azimuth, 180, 1e-9);
}

TEST(Pointing, StartingInsideAPassFollowsAtOnce) {
  TPointing p({{0, 360, 0, 180}, 2 * kMinute, {0, 0}});
  const double t = kRise + kPassLength / 4;  // at 350, before it crosses north
  const TAim a = p.Update(t, Sky);
  EXPECT_EQ(p.Mode(), TPointMode::Following);
  // The rest of the pass crosses north on a 0..360 rotator: it flips.
  EXPECT_NEAR(std::fmod(a.azimuth, 360), std::fmod(Sky(t).azimuth + 180, 360), 1e-6);
  EXPECT_NEAR(a.elevation, 180 - Sky(t).elevation, 1e-9);
}

TEST(Pointing, FindPassRefinesTheRiseToASecondAndSamplesUntilTheSet) {
  const auto f = FindPass(Sky, kRise - 1.7 * kMinute, 2 * kMinute);
  ASSERT_TRUE(f);
  EXPECT_NEAR((f->rise - kRise) * 86400, 0, 1);
  EXPECT_NEAR((f->set - kRise - kPassLength) * 86400, 0, 10);
  ASSERT_FALSE(f->samples.empty());
  EXPECT_NEAR(f->samples.front().azimuth, 330, 0.2);
  EXPECT_FALSE(FindPass(Sky, kRise - 3 * kMinute, 2 * kMinute));  // beyond the horizon
}

}  // namespace
