/*
 * Checks the classic orbit model in two ways: against a slow, plain version of the same formulas,
 * and against laws that hold for an ellipse, such as constant angular momentum and energy. Element
 * sets are built by one helper, advanced to a time, solved for position and velocity, and then
 * given a heading, either in one call or step by step. The steps have an order: the heading is
 * derived from a state that has already been solved. Distances are in kilometres, times in days
 * and mean motion in turns per day.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/propagators.h"
#include "orbit/timebase.h"
#include "tests/support/element_set.h"

namespace {

// Only the inclination is in degrees; node, perigee and anomaly are in radians. Eccentricity comes
// before mean motion, and swapping the two still compiles.
TSatElements Elements(double e, double n, double inclDeg, double node = 1.2, double perigee = 4.5,
                      double anomaly = 0.3, double decay = 0) {
  return owttest::ElementSet({.inclinationDeg = inclDeg, .node = node, .eccentricity = e, .perigee = perigee,
                              .anomaly = anomaly, .meanMotion = n, .decay = decay, .revolution = 100});
}

// The model written out plainly, one library call per formula, with no
// iteration bound: the fast path must give the same results.
TSatState Reference(const TSatElements& src, double t) {
  double dt = t - src.Epoch, n0 = src.MeanMotion, e = src.Eccentricity;
  double period = 86400 / n0;
  // Kepler's third law gives the semi-major axis from the period in seconds: 15.5 turns a day is
  // about 5574 s and 6795 km.
  double ad = std::pow(period * period * kMu / (4 * kPi * kPi), 1.0 / 3);
  // Common drift rate of node and perigee in radians a day. For 15.5 turns a day and a nearly
  // circular orbit it is about 7.97 degrees; times cos 51.6 degrees, the node moves back about
  // 4.95 degrees a day.
  double k = std::pow(6378.145 / ad, 3.5) * 9.95 / std::pow(1 - e * e, 2) * (kPi / 180);
  double c = std::cos(src.Inclination);
  double n = n0 + src.Decay * dt;
  double node = src.AscNode - dt * k * c;
  double w = src.ArgPerigee + dt * k * (2.5 * c * c - 0.5);
  double M = NormAngle(2 * kPi * (n0 * dt + src.Decay * dt * dt) + src.MeanAnomaly);
  // The orbit's size follows the mean motion at t, whereas the drift rates above keep the axis
  // found at the epoch.
  double a = std::pow(7.5369793e13 / (n * n), 1.0 / 3), q = 1 - e * e, s = std::sqrt(q);
  double i = src.Inclination;
  // P is the unit vector towards perigee and Q the one a quarter turn ahead in the orbital plane,
  // both in inertial axes.
  TVector P{std::cos(w) * std::cos(node) - std::sin(w) * std::sin(node) * std::cos(i),
            std::cos(w) * std::sin(node) + std::sin(w) * std::cos(node) * std::cos(i), std::sin(w) * std::sin(i)};
  TVector Q{-std::sin(w) * std::cos(node) - std::cos(w) * std::sin(node) * std::cos(i),
            -std::sin(w) * std::sin(node) + std::cos(w) * std::cos(node) * std::cos(i), std::cos(w) * std::sin(i)};
  // Starting from the series in e up to its second-order term leaves Newton's method little to do
  // when the eccentricity is small.
  double E = M + e * std::sin(M) + e * e / 2 * std::sin(2 * M), cE, sE, D;
  // The residual is tested after the step, and the sine, cosine and D of that last pass are used
  // below. A NaN never meets the test, so only valid ellipses may be passed in.
  for (;;) {
    cE = std::cos(E);
    sE = std::sin(E);
    D = 1 - e * cE;
    double g = E - e * sE - M;
    E -= g / D;
    if (std::fabs(g) <= 1e-8) break;
  }
  TSatState st;
  st.Time = t;
  st.Pos = VecAdd(VecScale(P, a * (cE - e)), VecScale(Q, a * s * sE));
  // This is sqrt(mu / p) with p = a(1 - e^2), the factor common to both velocity components.
  double speed = std::sqrt(kMu / (a * q));
  double cosNu = (cE - e) / D, sinNu = s * sE / D;
  st.Vel = VecAdd(VecScale(P, -speed * sinNu), VecScale(Q, speed * (e + cosNu)));
  st.FixedPos = RotateZ(st.Pos, -SiderealAngle(t));
  // North and east are taken at the inertial position and applied to the inertial velocity, so the
  // heading leaves out the Earth's rotation.
  double lat = std::atan(st.Pos.z / std::hypot(st.Pos.x, st.Pos.y) / (1 - kEarthE2));
  double lon = std::atan2(st.Pos.y, st.Pos.x);
  double north = -std::sin(lat) * std::cos(lon) * st.Vel.x - std::sin(lat) * std::sin(lon) * st.Vel.y +
                 std::cos(lat) * st.Vel.z;
  double east = -std::sin(lon) * st.Vel.x + std::cos(lon) * st.Vel.y;
  st.Heading = NormAngle(std::atan2(east, north));
  return st;
}

void ExpectNear(const TVector& a, const TVector& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The sets run from circular to an eccentricity of 0.95, with near-equatorial, retrograde and
// decaying orbits among them, and the times include one before the epoch and one a year after it.
TEST(ComputeState, MatchesThePlainModelAcrossOrbitsAndTimes) {
  TSatElements cases[] = {
      Elements(0, 15.5, 51.6), Elements(0.001, 15.5, 51.6, 0, 0, 6.28), Elements(0.0123, 14.2, 98.7, 5, 2, 3.1),
      Elements(0.3, 11, 28.5, 2, 1, 0.01), Elements(0.7, 2.006, 63.4), Elements(0.74, 2.0, 63.4, 4, 4.7, 3.14159),
      Elements(0.95, 1.5, 10, 1, 1, 0.05), Elements(0.0002, 1.0027, 0.05), Elements(0.001, 15.9, 51.6, 1, 1, 1, 2e-4),
  };
  for (const TSatElements& el : cases) {
    for (double dt : {0.0, 0.013, 1.7, -3.2, 45.0, 365.0}) {
      TSatState st;
      TSatElements adv;
      ComputeState(el, el.Epoch + dt, st, adv);
      TSatState ref = Reference(el, el.Epoch + dt);
      SCOPED_TRACE(testing::Message() << "e=" << el.Eccentricity << " dt=" << dt);
      ExpectNear(st.Pos, ref.Pos, 1e-8);
      ExpectNear(st.FixedPos, ref.FixedPos, 1e-8);
      ExpectNear(st.Vel, ref.Vel, 1e-11);
      EXPECT_NEAR(st.Heading, ref.Heading, 1e-11);
      EXPECT_EQ(st.Time, el.Epoch + dt);
      EXPECT_EQ(adv.Epoch, el.Epoch + dt);
      // The single steps give what ComputeState gives.
      TSatState parts = SolveKepler(UpdateElements(el.Epoch + dt, el));
      ComputeHeading(parts);
      // Separate steps may round differently from the combined path, so this allows 1e-7 km where
      // the reference comparison allows 1e-8.
      ExpectNear(parts.Pos, st.Pos, 1e-7);
      EXPECT_NEAR(parts.Heading, st.Heading, 1e-9);
    }
  }
}

TEST(UpdateElements, AdvancesMeanMotionAnomalyNodeAndPerigee) {
  TSatElements el = Elements(0.001, 15.5, 51.6, 1.0, 2.0, 0.5, 1e-4);
  TSatElements adv = UpdateElements(el.Epoch + 2, el);
  // Two days at a decay of 1e-4 add 2e-4 turns a day.
  EXPECT_NEAR(adv.MeanMotion, 15.5 + 2e-4, 1e-12);
  EXPECT_LT(adv.AscNode, el.AscNode);    // a prograde orbit's node regresses
  EXPECT_GT(adv.ArgPerigee, el.ArgPerigee);  // below the critical inclination perigee advances
  EXPECT_EQ(adv.Name, el.Name);
  EXPECT_EQ(adv.Catalog, el.Catalog);
  EXPECT_EQ(adv.Inclination, el.Inclination);
  EXPECT_EQ(adv.Decay, el.Decay);
  // About 5 degrees a day of nodal regression for a station-like orbit.
  EXPECT_NEAR((el.AscNode - adv.AscNode) / 2 * kRadToDeg, 5.0, 0.3);
}

TEST(UpdateElements, BeforeTheEpochTheMeanAnomalyStaysInOneTurn) {
  TSatElements el = Elements(0.01, 13.7, 70);
  for (double dt : {-0.01, -1.0, -333.3}) {
    TSatElements adv = UpdateElements(el.Epoch + dt, el);
    EXPECT_GE(adv.MeanAnomaly, 0);
    // The upper limit is inclusive because NormAngle gives a full turn for an exact negative
    // multiple.
    EXPECT_LE(adv.MeanAnomaly, kTwoPi);
  }
}

TEST(UpdateElements, NoPerigeeDriftAtTheCriticalInclination) {
  // With cos^2 i = 0.2 the perigee factor 2.5 cos^2 i - 0.5 is zero, at about 63.43 degrees. The
  // node must still move, which shows that the drift as a whole has not been switched off.
  TSatElements el = Elements(0.7, 2.006, std::acos(std::sqrt(0.2)) * kRadToDeg);
  TSatElements adv = UpdateElements(el.Epoch + 100, el);
  EXPECT_NEAR(adv.ArgPerigee, el.ArgPerigee, 1e-12);
  EXPECT_NE(adv.AscNode, el.AscNode);
}

TEST(UpdateElements, TheAdvancedCopyMayBeTheSource) {
  TSatElements el = Elements(0.1, 12, 40, 1, 1, 1, 1e-5);
  TSatState expected, st;
  TSatElements adv;
  ComputeState(el, el.Epoch + 3, expected, adv);
  TSatElements same = el;
  // Source and output are one object here, so writing an output field before its old value has
  // been used would change the result.
  ComputeState(same, el.Epoch + 3, st, same);
  EXPECT_EQ(st, expected);
  EXPECT_EQ(same.MeanAnomaly, adv.MeanAnomaly);
}

// After one period the satellite is back where it was, apart from the turn
// of node and perigee in between.
TEST(SolveKepler, PositionRepeatsAfterOnePeriod) {
  for (double e : {0.0, 0.001, 0.7}) {
    // At 2.006 turns a day an eccentricity of 0.7 leaves perigee about 7970 km from the Earth's
    // centre; at 15.5 it would be about 2040 km, inside the Earth.
    TSatElements el = Elements(e, e > 0.5 ? 2.006 : 15.5, 51.6);
    double t = el.Epoch + 1 / el.MeanMotion;
    TSatElements adv = UpdateElements(t, el);
    // The signed form keeps two anomalies on either side of zero from appearing a full turn apart.
    EXPECT_NEAR(NormAngleSigned(adv.MeanAnomaly - el.MeanAnomaly), 0, 1e-9);
    TSatElements turned = el;
    turned.AscNode = adv.AscNode;
    turned.ArgPerigee = adv.ArgPerigee;
    ExpectNear(SolveKepler(adv).Pos, SolveKepler(turned).Pos, 1e-5);
  }
}

// Angular momentum |r x v| is the same all round the orbit and matches the
// ellipse; the energy follows the vis-viva law.
TEST(SolveKepler, AngularMomentumAndEnergyAreConstant) {
  for (double e : {0.001, 0.3, 0.7}) {
    TSatElements el = Elements(e, e > 0.5 ? 2.006 : 14.0, 63.4);
    TSatState first = SolveKepler(el);
    double h0 = VecLen(VecCross(first.Pos, first.Vel));
    double a = std::cbrt(kSemiMajorFactor / (el.MeanMotion * el.MeanMotion));
    EXPECT_NEAR(h0, std::sqrt(kMu * a * (1 - e * e)), 1e-9 * h0);
    for (int i = 0; i < 40; ++i) {
      TSatElements at = el;
      at.MeanAnomaly = i * kTwoPi / 40;
      TSatState st = SolveKepler(at);
      double r = VecLen(st.Pos), v = VecLen(st.Vel);
      ASSERT_NEAR(VecLen(VecCross(st.Pos, st.Vel)), h0, 1e-9 * h0) << "e=" << e << " i=" << i;
      ASSERT_NEAR(v * v / 2 - kMu / r, -kMu / (2 * a), 1e-9 * kMu / a);
      // Step 0 is perigee and step 20 apogee, so the radius reaches both limits and needs slack
      // for rounding.
      ASSERT_GE(r, a * (1 - e) - 1e-6);
      ASSERT_LE(r, a * (1 + e) + 1e-6);
    }
  }
}

// With inclination, node and perigee all zero, the orbital axes are the x and y axes, and the
// position angle is the mean anomaly itself. The divisor 225 is 15 squared.
TEST(SolveKepler, CircularOrbitStartsAtTheMeanAnomaly) {
  TSatElements el = Elements(0, 15, 0, 0, 0, 1.0);
  TSatState st = SolveKepler(el);
  double a = std::cbrt(kSemiMajorFactor / 225);
  EXPECT_NEAR(st.Pos.x, a * std::cos(1.0), 1e-9);
  EXPECT_NEAR(st.Pos.y, a * std::sin(1.0), 1e-9);
  EXPECT_NEAR(st.Pos.z, 0, 1e-9);
}

TEST(SolveKepler, EndsForEccentricitiesNearOneAndInvalidElements) {
  // Close to perigee 1 - e cos E is nearly zero, so Newton steps can be huge; only a finite answer
  // is asked for.
  TSatElements nearOne = Elements(0.9999999, 1.0, 30, 0, 0, 1e-6);
  TSatState st = SolveKepler(nearOne);
  EXPECT_TRUE(std::isfinite(st.Pos.x) && std::isfinite(st.Pos.y) && std::isfinite(st.Pos.z));
  // Elements that are no ellipse end (no endless Newton loop) and the
  // propagator says they are no orbit rather than giving numbers for them.
  struct Case {
    const char* what;
    TSatElements elements;
  } cases[] = {
      {"hyperbolic", Elements(1.5, 0, 30)},
      {"parabolic", Elements(1.0, 14, 30)},
      {"no mean motion", Elements(0.2, 0, 30)},
      {"mean motion decayed through zero", Elements(0.2, -3, 30, 1, 1, 1, 0.5)},
      {"no anomaly", [] {
         TSatElements e = Elements(0.5, 14, 30);
         e.MeanAnomaly = NAN;
         return e;
       }()},
  };
  for (const Case& c : cases) {
    // The result is dropped on purpose: returning at all is the check.
    SolveKepler(c.elements);
    TSatState out;
    TSatElements adv;
    ComputeState(c.elements, 10960, out, adv);
    TSatElements block;
    EXPECT_NE(MakeClassicPropagator(c.elements)->StateAt(10960, out, block), TOrbitFault::None) << c.what;
  }
}

TEST(ComputeState, FixedPositionIsTheInertialOneTurnedBySiderealTime) {
  TSatElements el = Elements(0.001, 15.5, 51.6);
  TSatState st;
  TSatElements adv;
  ComputeState(el, el.Epoch + 0.37, st, adv);
  EXPECT_NEAR(VecLen(st.FixedPos), VecLen(st.Pos), 1e-9);
  // A turn about the z axis leaves z untouched, so equality is exact.
  EXPECT_EQ(st.FixedPos.z, st.Pos.z);
  ExpectNear(FixedToInertial(st.FixedPos, st.Time), st.Pos, 1e-8);
}

TEST(ComputeHeading, NorthboundProgradeEquatorCrossing) {
  // At the ascending node of a 51.6 degree orbit the track heads about 38
  // degrees east of north.
  TSatElements el = Elements(0, 15.5, 51.6, 0.7, 0, 0);
  TSatState st = SolveKepler(el);
  ComputeHeading(st);
  EXPECT_GT(st.Heading, 0);
  EXPECT_LT(st.Heading, kHalfPi);
  // On the equator the heading of a northbound crossing is 90 degrees minus the inclination, here
  // 38.4; at 98.7 degrees that is -8.7, which wraps to 351.3.
  EXPECT_NEAR(st.Heading * kRadToDeg, 90 - 51.6, 0.5);
  // Half a turn later it crosses southbound, heading south-east.
  el.MeanAnomaly = kPi;
  st = SolveKepler(el);
  ComputeHeading(st);
  EXPECT_NEAR(st.Heading * kRadToDeg, 90 + 51.6, 0.5);
  // A retrograde orbit heads north-west.
  el = Elements(0, 14.3, 98.7, 0.7, 0, 0);
  st = SolveKepler(el);
  ComputeHeading(st);
  EXPECT_NEAR(st.Heading * kRadToDeg, 360 - 8.7, 0.5);
}

}  // namespace
