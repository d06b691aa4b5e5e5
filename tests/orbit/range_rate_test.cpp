// The range rate is the derivative of the range in the turning Earth's
// frame, and the sub-point is the exact geodetic one, for every kind of
// orbit under both models.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagator.h"

namespace {

struct TOrbitKind {
  // Inclination is in degrees, the other angles are in radians and the mean motion is in
  // revolutions a day; Elements converts only the inclination.
  const char* name;
  double inclDeg, node, ecc, perigee, anomaly, meanMotion;
};

// A low orbit, a 12-hour one, a Molniya and a stationary one.
const TOrbitKind kKinds[] = {
    {"low", 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49},
    {"12-hour", 55.0, 3.0, 0.01, 0.7, 1.0, 2.0056},
    {"Molniya", 63.64, 0.256, 0.7156, 4.695, 0.259, 2.00614},
    {"stationary", 0.05, 1.66, 0.0001, 4.59, 3.35, 1.0027135},
};

constexpr double kEpoch = 20805.5;  // mid-December 2026
// One second in days, the unit of the times passed to StateAt.
constexpr double kSecond = 1.0 / 86400;

TSatElements Elements(const TOrbitKind& k) {
  TSatElements e;
  e.Name = k.name;
  e.Catalog = "12345";
  e.Epoch = kEpoch;
  e.Inclination = k.inclDeg * kDegToRad;
  e.AscNode = k.node;
  e.Eccentricity = k.ecc;
  e.ArgPerigee = k.perigee;
  e.MeanAnomaly = k.anomaly;
  e.MeanMotion = k.meanMotion;
  return e;
}

TSatState At(const TPropagator& p, double t) {
  TSatState st;
  TSatElements block;
  // A fault is recorded as a test failure but does not stop the run, so the state is still
  // returned.
  EXPECT_EQ(p.StateAt(t, st, block), TOrbitFault::None);
  return st;
}

// Latitude and height by plain fixed-point iteration on the normal, run
// until nothing moves: slow, but independent of the program's method.
TVector IteratedGeodetic(const TVector& v) {
  const long double a = kEarthRadius, e2 = kEarthE2;
  const long double p = std::hypot(static_cast<long double>(v.x), static_cast<long double>(v.y));
  // This start is already exact for a point on the surface, where h is 0; the loop corrects it for
  // height.
  long double lat = std::atan2(static_cast<long double>(v.z), p * (1 - e2)), h = 0;
  for (int i = 0; i < 200; ++i) {
    long double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    // Measures the height along the normal instead of dividing by cos(lat), so it also holds at
    // the poles, where p is 0.
    h = p * std::cos(lat) + v.z * std::sin(lat) - a * std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    lat = std::atan2(static_cast<long double>(v.z), p * (1 - e2 * n / (n + h)));
  }
  // The result holds latitude, longitude and height in x, y and z. Longitude needs no iteration
  // because the ellipsoid is symmetric about its axis.
  return {static_cast<double>(lat), std::atan2(v.y, v.x), static_cast<double>(h)};
}

class RangeRateAndSubPoint : public ::testing::TestWithParam<TOrbitModel> {};

TEST_P(RangeRateAndSubPoint, EqualTheRangesDerivativeAndTheIteratedGeodeticValues) {
  const TVector sites[] = {GeodeticToFixed({51.5 * kDegToRad, -0.13 * kDegToRad, 0.02}),
                           GeodeticToFixed({-33.9 * kDegToRad, 18.4 * kDegToRad, 0}),
                           GeodeticToFixed({0, -75.2 * kDegToRad, 0})};
  for (const TOrbitKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto p = TPropagatorFactory::Make(GetParam(), Elements(kind));
    double worstRate = 0, worstLat = 0, worstHeight = 0;
    for (double t = kEpoch; t < kEpoch + 1; t += 0.0173) {
      TSatState now = At(*p, t), before = At(*p, t - kSecond), after = At(*p, t + kSecond);
      // The range to a site on the turning Earth changes with the Earth-fixed position, so the
      // velocity is replaced by that position's rate before RangeRate sees it. A stationary
      // satellite shows the difference: about 3 km/s in the inertial frame, almost nothing in this
      // one.
      now.Vel = p->PositionRate(now);
      for (const TVector& site : sites) {
        // The two ranges lie two seconds apart, so half their difference is the rate in km/s at
        // the middle time.
        double centred = (VecLen(VecSub(after.FixedPos, site)) - VecLen(VecSub(before.FixedPos, site))) / 2;
        worstRate = std::max(worstRate, std::fabs(RangeRate(site, now) - centred));
        if (std::string(kind.name) == "stationary") {
          EXPECT_LT(std::fabs(RangeRate(site, now)), 0.001);
        }
      }
      TVector exact = SatelliteGeodetic(now.FixedPos), iterated = IteratedGeodetic(now.FixedPos);
      // Only the worst error of the day is kept, so a failure is reported once per orbit and not
      // for each sample.
      worstLat = std::max(worstLat, std::fabs(exact.x - iterated.x) * kRadToDeg);
      worstHeight = std::max(worstHeight, std::fabs(exact.z - iterated.z));
      EXPECT_DOUBLE_EQ(exact.y, FixedToGeodetic(now.FixedPos).y);
    }
    EXPECT_LT(worstRate, 0.001) << "km/s";
    EXPECT_LT(worstLat, 1e-7) << "degrees";
    EXPECT_LT(worstHeight, 1e-6) << "km";
  }
}

// The name function has just two outcomes, so a third model in the list would be called Sgp4 as
// well, and googletest needs distinct names.
INSTANTIATE_TEST_SUITE_P(BothModels, RangeRateAndSubPoint, ::testing::Values(TOrbitModel::Classic, TOrbitModel::Sgp4),
                         [](const auto& p) { return p.param == TOrbitModel::Classic ? "Classic" : "Sgp4"; });

// The one-step latitude is off at height; the exact one is not, and on the
// surface the two agree.
TEST(SatelliteGeodetic, DiffersFromTheSurfaceFormulaAtHeightOnlyAndHandlesThePoles) {
  TVector surface = GeodeticToFixed({45 * kDegToRad, 10 * kDegToRad, 0});
  EXPECT_NEAR(SatelliteGeodetic(surface).x, FixedToGeodetic(surface).x, 1e-12);
  EXPECT_NEAR(SatelliteGeodetic(surface).z, 0, 1e-9);
  // Moves the point out along the line from the Earth's centre, which keeps its direction. The gap
  // between geodetic and geocentric latitude is about 0.19 degree at the surface but only about
  // 0.05 at 26000 km, so a formula that sees only the direction is off by about 0.14 degree.
  TVector high = VecScale(surface, 26000 / VecLen(surface));
  EXPECT_GT(std::fabs(SatelliteGeodetic(high).x - FixedToGeodetic(high).x) * kRadToDeg, 0.1);
  TVector north = SatelliteGeodetic({0, 0, 7000});
  EXPECT_EQ(north.x, kHalfPi);
  // Above the pole the height is measured from the polar radius, about 6356.8 km, which leaves
  // about 643 km. Longitude has no meaning there and is not checked.
  EXPECT_NEAR(north.z, 7000 - kEarthRadius * std::sqrt(1 - kEarthE2), 1e-9);
  EXPECT_EQ(SatelliteGeodetic({0, 0, -7000}).x, -kHalfPi);
}

}  // namespace
