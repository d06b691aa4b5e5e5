// The classic model's motion bound, which lets the scan pass over steps:
// the located positions never move faster than it says, no step it covers
// faults, and it is refused where it could not hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "orbit/numeric.h"
#include "orbit/placeframe.h"
#include "orbit/propagator.h"
#include "orbit/scanstep.h"
#include "tests/support/element_set.h"

namespace {

constexpr double kEpoch = 19783.25;

TSatElements Orbit(const char* name, double ecc, double meanMotion, double inclDeg, double decay) {
  return owttest::ElementSet({.name = name, .epoch = kEpoch, .inclinationDeg = inclDeg, .node = 1.1,
                              .eccentricity = ecc, .perigee = 2.2, .anomaly = 0.4, .meanMotion = meanMotion,
                              .decay = decay});
}

double Distance(const TVector& a, const TVector& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TVector Located(TPropagator& prop, double t) {
  TSatState st;
  EXPECT_EQ(TOrbitFault::None, prop.Locate(t, EarthTurn(t), st)) << "t " << t;
  return st.FixedPos;
}

double AngleBetween(const TVector& a, const TVector& b) {
  return std::atan2(VecLen(VecCross(a, b)), VecDot(a, b));
}

// A located position against the rest of the bound: its distance from the
// centre, and, where the model has a plane, its direction's angle from the
// plane of its time, whose normal turns no faster than the bound says.
class TShellCheck {
public:
  TShellCheck(const TPropagator& prop, const TMotionBound& bound) : prop_(prop), bound_(bound) {}
  void Check(double t, const TVector& fixedPos) {
    const double r = VecLen(fixedPos);
    ASSERT_GE(r, bound_.low - bound_.slack) << "t " << t;
    ASSERT_LE(r, bound_.high + bound_.slack) << "t " << t;
    TVector normal;
    if (!(bound_.planeRate > 0) || !prop_.PlaneAt(t, EarthTurn(t), normal)) return;
    ASSERT_NEAR(1, VecLen(normal), 1e-12);
    ASSERT_LE(std::fabs(kHalfPi - AngleBetween(fixedPos, normal)), bound_.planeSlack) << "t " << t;
    if (hasLast_) {
      ASSERT_LE(AngleBetween(normal, lastNormal_), bound_.planeRate * (t - lastT_) + 1e-6) << "t " << t;
    }
    lastNormal_ = normal, lastT_ = t, hasLast_ = true;
    CheckTurn(t, fixedPos);
  }

private:
  // The direction's angle round the plane's normal, from the node, in the
  // inertial frame: from one sample to the next it turns forward at a rate
  // within the bound's, less what the positions' slack can move it.
  void CheckTurn(double t, const TVector& fixedPos) {
    TVector n;
    if (!(bound_.turnLo > 0) || !prop_.PlaneAt(t, TEarthTurn{}, n)) return;
    const TVector toNode{-n.y, n.x, 0};
    // Too near the equator for the node to be worked out again here.
    if (!(VecLen(toNode) > 1e-3)) return;
    const TVector e1 = VecScale(toNode, 1 / VecLen(toNode)), e2 = VecCross(n, e1);
    const TVector p = FixedToInertial(fixedPos, EarthTurn(t));
    const double phi = std::atan2(VecDot(p, e2), VecDot(p, e1));
    if (hasTurn_) {
      const double turned = std::remainder(phi - lastPhi_, kTwoPi), dt = t - lastTurnT_;
      const double blur = 2 * kPi * bound_.slack / bound_.low + 1e-9;
      ASSERT_GE(turned, bound_.turnLo * dt - blur) << "t " << t;
      ASSERT_LE(turned, bound_.turnHi * dt + blur) << "t " << t;
    }
    lastPhi_ = phi, lastTurnT_ = t, hasTurn_ = true;
  }

  double lastPhi_ = 0, lastTurnT_ = 0;
  bool hasTurn_ = false;

  const TPropagator& prop_;
  const TMotionBound& bound_;
  TVector lastNormal_{};
  double lastT_ = 0;
  bool hasLast_ = false;
};

TEST(MotionBound, LocatedPositionsKeepToIt) {
  // Fast decay, an eccentric orbit shrinking back, stationary, polar, and
  // the most eccentric orbit a bound is given for; windows before the
  // epoch, across it and days after, each over a midnight.
  const TSatElements orbits[] = {Orbit("DECAYING", 0.0008, 15.9, 51.6, 8e-4), Orbit("MOLNIYA", 0.72, 2.006, 63.4, -1e-6),
                                 Orbit("STATIONARY", 0.0002, 1.0027, 0.05, 0), Orbit("POLAR", 0.001, 14.2, 98.7, 0),
                                 Orbit("ECCENTRIC", 0.9, 0.5, 30, 0)};
  for (const TSatElements& e : orbits) {
    auto prop = TPropagatorFactory::Make(TOrbitModel::Classic, e);
    for (double start : {kEpoch - 2.6, kEpoch - 0.4, kEpoch + 5.3}) {
      SCOPED_TRACE(std::string(e.Name.Str()) + " from " + std::to_string(start));
      TMotionBound bound;
      ASSERT_TRUE(prop->BoundMotion(start, start + 1, bound));
      ASSERT_GT(bound.speed, 0);
      // Ten-second steps for the speed; steps of a tenth of a millisecond,
      // where Newton's stopping point can jump, for the slack.
      const double step = 10.0 / 86400, tiny = 1e-9;
      ASSERT_GT(bound.low, 0);
      ASSERT_GT(bound.planeRate, 0);
      TShellCheck shell(*prop, bound);
      TVector before = Located(*prop, start);
      for (double t = start + step; t <= start + 1; t += step) {
        TVector now = Located(*prop, t);
        ASSERT_LE(Distance(before, now), bound.speed * step + 2 * bound.slack) << "t " << t;
        ASSERT_NO_FATAL_FAILURE(shell.Check(t, now));
        // The rough look is far nearer than the slack.
        ASSERT_LE(Distance(now, prop->LocateNear(t, EarthTurn(t))), 1e-6) << "t " << t;
        ASSERT_LE(Distance(now, Located(*prop, t + tiny)), bound.speed * tiny + 2 * bound.slack) << "t " << t;
        before = now;
      }
    }
  }
}

TEST(MotionBound, RefusedWhereItCouldNotHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TSatElements badNode = Orbit("NAN", 0.001, 15, 51.6, 0);
  badNode.AscNode = nan;
  struct TCase {
    const char* what;
    TSatElements elements;
    double t0, t1;
  } cases[] = {
      {"too eccentric for Newton's bound", Orbit("E", 0.95, 0.5, 30, 0), kEpoch, kEpoch + 1},
      {"elements no model carries", badNode, kEpoch, kEpoch + 1},
      {"mean motion gone by the end", Orbit("DOWN", 0.001, 15, 51.6, -2), kEpoch, kEpoch + 10},
      {"perigee inside the Earth", Orbit("LOW", 0.03, 16.5, 51.6, 0), kEpoch, kEpoch + 1},
      {"decays into the Earth in the span", Orbit("FALL", 0.0005, 15.9, 51.6, 0.1), kEpoch, kEpoch + 20},
      {"span backwards", Orbit("OK", 0.001, 15, 51.6, 0), kEpoch + 1, kEpoch},
      {"span without end", Orbit("OK", 0.001, 15, 51.6, 0), kEpoch, nan},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TMotionBound bound;
    EXPECT_FALSE(TPropagatorFactory::Make(TOrbitModel::Classic, c.elements)->BoundMotion(c.t0, c.t1, bound));
  }
  // The same falling orbit is bounded while it is still up.
  TMotionBound bound;
  EXPECT_TRUE(TPropagatorFactory::Make(TOrbitModel::Classic, cases[4].elements)->BoundMotion(kEpoch, kEpoch + 1, bound));
}

std::unique_ptr<TPropagator> Sgp4(const char* name, double ecc, double meanMotion, double inclDeg, double bstar) {
  TMeanSetTerms terms;
  terms.bstar = bstar;
  return TPropagatorFactory::Make(TOrbitModel::Sgp4, Orbit(name, ecc, meanMotion, inclDeg, 0), &terms);
}

// The same check for SGP4/SDP4: low orbits with light and heavy drag, a
// Molniya, a twelve-hour and a stationary orbit (both resonant), and a
// highly eccentric one, each over windows a day long before and well after
// the epoch.
TEST(MotionBound, Sgp4LocatedPositionsKeepToIt) {
  struct TCase {
    const char* name;
    double ecc, meanMotion, inclDeg, bstar;
  } cases[] = {{"LOW", 0.0007, 15.5, 51.6, 1e-4},    {"DRAG", 0.001, 15.9, 97.5, 8e-4},
               {"MOLNIYA", 0.72, 2.006, 63.4, 1e-5}, {"TWELVE HOURS", 0.01, 2.0056, 55, 0},
               {"STATIONARY", 0.0002, 1.0027, 0.05, 0}, {"ECCENTRIC", 0.7, 1.5, 27, 1e-5},
               // Near earth with a plane: heavy drag, equatorial both ways,
               // polar, eccentric, and a negative drag term.
               {"HEAVY DRAG", 0.002, 15.6, 51.6, 2e-3}, {"EQUATORIAL", 0.001, 14.8, 0.2, 1e-4},
               {"RETROGRADE", 0.001, 14.8, 179.5, 1e-4}, {"POLAR", 0.0015, 14.3, 90, 3e-4},
               {"ELLIPSE", 0.15, 11.5, 63, 1e-4}, {"RISING", 0.001, 15.2, 45, -1e-4},
               // A perigee 120 km up, as typed-in sets may have.
               {"LOW PERIGEE", 0.02, 16, 51.6, 0}, {"LOW PERIGEE DRAG", 0.02, 16, 51.6, 2e-5}};
  for (const TCase& c : cases) {
    auto prop = Sgp4(c.name, c.ecc, c.meanMotion, c.inclDeg, c.bstar);
    for (double start : {kEpoch - 2.6, kEpoch + 0.2, kEpoch + 9.3}) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start));
      TMotionBound bound;
      ASSERT_TRUE(prop->BoundMotion(start, start + 1, bound));
      ASSERT_GT(bound.low, 0);
      // A plane near earth only: 225 minutes a turn and more is deep space.
      ASSERT_EQ(c.meanMotion > 1440.0 / 225, bound.planeRate > 0);
      // A turn round the plane where there is one; not slower than the
      // ellipse's at apogee by more than a few per cent.
      ASSERT_EQ(bound.planeRate > 0, bound.turnLo > 0);
      if (bound.turnLo > 0) {
        const double e = c.ecc + 0.01, slowest = std::sqrt(1 - e) / std::pow(1 + e, 1.5);
        EXPECT_GT(bound.turnLo, 0.9 * slowest * c.meanMotion * kTwoPi);
        EXPECT_LT(bound.turnHi, 1.5 * c.meanMotion * kTwoPi / (slowest * slowest));
      }
      TShellCheck shell(*prop, bound);
      const double step = 10.0 / 86400;
      TVector before = Located(*prop, start);
      for (double t = start + step; t <= start + 1; t += step) {
        TVector now = Located(*prop, t);
        ASSERT_LE(Distance(before, now), bound.speed * step + 2 * bound.slack) << "t " << t;
        ASSERT_NO_FATAL_FAILURE(shell.Check(t, now));
        before = now;
      }
    }
  }
}

// Near earth the bound is the model's own, tight to a few per cent: many
// orbits drawn at random, from low to the edge of deep space, eccentric,
// with drag either way, each over a day somewhere in the month around its
// epoch, in five-second steps.
TEST(MotionBound, Sgp4NearEarthBoundHoldsForOrbitsDrawnAtRandom) {
  unsigned seed = 11;
  auto unit = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>(seed >> 8) / (1u << 24);
  };
  int bounded = 0;
  for (int k = 0; k < 150; ++k) {
    const double meanMotion = 6.5 + 10 * unit(), ecc = 0.25 * unit() * unit(), incl = 180 * unit();
    const double bstar = (unit() - 0.2) * 1e-3;
    TMeanSetTerms terms;
    terms.bstar = bstar;
    TSatElements e = Orbit("RANDOM", ecc, meanMotion, incl, 0);
    e.AscNode = kTwoPi * unit(), e.ArgPerigee = kTwoPi * unit(), e.MeanAnomaly = kTwoPi * unit();
    auto prop = TPropagatorFactory::Make(TOrbitModel::Sgp4, e, &terms);
    const double start = kEpoch - 15 + 30 * unit();
    TMotionBound bound;
    if (!prop->BoundMotion(start, start + 1, bound)) continue;
    ++bounded;
    SCOPED_TRACE("orbit " + std::to_string(k) + " n " + std::to_string(meanMotion) + " e " + std::to_string(ecc) +
                 " i " + std::to_string(incl) + " bstar " + std::to_string(bstar));
    TShellCheck shell(*prop, bound);
    const double step = 5.0 / 86400;
    TVector before = Located(*prop, start);
    for (double t = start + step; t <= start + 1; t += step) {
      TVector now = Located(*prop, t);
      ASSERT_LE(Distance(before, now), bound.speed * step + 2 * bound.slack) << "t " << t;
      ASSERT_NO_FATAL_FAILURE(shell.Check(t, now));
      before = now;
    }
  }
  // Most of them: those whose perigee is under the surface are not.
  EXPECT_GT(bounded, 100) << bounded;
}

TEST(MotionBound, Sgp4IsRefusedNearDecayAndForFaults) {
  TMotionBound bound;
  // Heavy drag low down: the model gives up half a day after the epoch.
  // The hours before are bounded, a span that reaches it is not.
  auto falling = Sgp4("FALLING", 0.0005, 16.3, 51.6, 0.01);
  EXPECT_FALSE(falling->BoundMotion(kEpoch, kEpoch + 1, bound));
  EXPECT_FALSE(falling->BoundMotion(kEpoch + 0.4, kEpoch + 0.5, bound));
  ASSERT_TRUE(falling->BoundMotion(kEpoch, kEpoch + 0.25, bound));
  for (double t = kEpoch; t <= kEpoch + 0.25; t += 0.001) {
    SCOPED_TRACE(t);
    const double r = VecLen(Located(*falling, t));
    EXPECT_GE(r, bound.low);
    EXPECT_LE(r, bound.high);
  }
  EXPECT_FALSE(Sgp4("TOO ECCENTRIC", 0.92, 1.5, 30, 0)->BoundMotion(kEpoch, kEpoch + 1, bound));
  // Elements the model refuses.
  EXPECT_FALSE(Sgp4("NO MOTION", 0.001, 0, 51.6, 0)->BoundMotion(kEpoch, kEpoch + 1, bound));
  EXPECT_FALSE(Sgp4("LOW", 0.0007, 15.5, 51.6, 1e-4)->BoundMotion(kEpoch + 1, kEpoch, bound));
  EXPECT_TRUE(Sgp4("LOW", 0.0007, 15.5, 51.6, 1e-4)->BoundMotion(kEpoch, kEpoch + 1, bound));
}

TEST(SiteClearance, NoPositionCloserThanTheClearanceIsSeen) {
  // Sites with minimums below, at and above the horizon; positions all
  // round them. Every point within the clearance of an unseen position is
  // unseen too, and a seen position has none.
  const TVector sites[] = {{4000, 1000, 4800}, {0, 0, 6356.8}, {6378.2, 0, 0}};
  for (const TVector& s : sites) {
    for (double minDeg : {-3.0, 0.0, 10.0, 45.0}) {
      TSiteSight sight(s, minDeg * kDegToRad);
      unsigned seed = 1;
      auto unit = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
      };
      for (int k = 0; k < 3000; ++k) {
        double r = 6600 + 40000 * (unit() + 1) / 2;
        TVector sat{r * unit(), r * unit(), r * unit()};
        double clear = sight.Clearance(sat);
        ASSERT_GE(clear, 0);
        if (sight.Sees(sat)) {
          ASSERT_EQ(0, clear);
          continue;
        }
        // Up from the site, where the elevation grows fastest, and in a few
        // other directions.
        for (int d = 0; d < 4; ++d) {
          TVector dir = d == 0 ? s : TVector{unit(), unit(), unit()};
          double dl = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
          for (double f : {0.5, 0.9, 0.999}) {
            double m = clear * f / dl;
            ASSERT_FALSE(sight.Sees({sat.x + m * dir.x, sat.y + m * dir.y, sat.z + m * dir.z}))
                << "site " << s.x << " min " << minDeg << " k " << k;
          }
        }
      }
    }
  }
}

// Going round the orbit: no located position of the time RoundTime gives
// is seen, for low orbits with drag light, heavy and the wrong way, an
// eccentric, a near-equatorial, a retrograde and a polar one, from sites
// at mid latitude, the pole and the equator, with minimums below, at and
// above the horizon. Each day is looked at from every third minute, the
// time after it in twenty-second steps.
TEST(SiteClearance, NothingIsSeenBeforeTheSatelliteComesRound) {
  struct TCase {
    const char* name;
    double ecc, meanMotion, inclDeg, bstar;
  } orbits[] = {{"LOW", 0.0007, 15.5, 51.6, 1e-4},       {"HEAVY DRAG", 0.002, 15.6, 51.6, 2e-3},
                {"RISING", 0.001, 15.2, 45, -1e-4},      {"ELLIPSE", 0.15, 11.5, 63, 1e-4},
                {"EQUATORIAL", 0.001, 14.8, 0.2, 1e-4}, {"RETROGRADE", 0.001, 14.8, 179.5, 1e-4},
                {"POLAR", 0.0015, 14.3, 90, 3e-4},       {"SUN SYNCHRONOUS", 0.001, 14.2, 98.7, 5e-5}};
  const TVector sites[] = {{4000, 1000, 4800}, {0, 0, 6356.8}, {6378.2, 0, 0}};
  const double step = 20.0 / 86400;
  for (const TCase& c : orbits) {
    auto prop = Sgp4(c.name, c.ecc, c.meanMotion, c.inclDeg, c.bstar);
    const double start = kEpoch + 0.3;
    TMotionBound bound;
    ASSERT_TRUE(prop->BoundMotion(start, start + 1, bound)) << c.name;
    ASSERT_GT(bound.turnLo, 0) << c.name;
    for (const TVector& site : sites) {
      for (double minDeg : {-3.0, 0.0, 10.0}) {
        SCOPED_TRACE(std::string(c.name) + " site " + std::to_string(site.x) + " min " + std::to_string(minDeg));
        const TSiteSight sight(site, minDeg * kDegToRad);
        const TSightCap cap = sight.CapOf(bound.high + bound.slack);
        int used = 0, seen = 0;
        double longest = 0;
        for (double t0 = start; t0 < start + 1; t0 += 3.0 / 1440) {
          TVector normal;
          ASSERT_TRUE(prop->PlaneAt(t0, EarthTurn(t0), normal));
          const TVector p0 = Located(*prop, t0);
          const double round = sight.RoundTime(p0, normal, cap, bound, kPi * bound.slack / bound.low);
          ASSERT_GE(round, 0);
          seen += sight.Sees(p0);
          if (!(round > 0)) continue;
          ASSERT_FALSE(sight.Sees(p0)) << "t " << t0;
          ++used;
          longest = std::max(longest, round);
          for (double t = t0 + step; t <= t0 + round && t <= start + 1; t += step)
            ASSERT_FALSE(sight.Sees(Located(*prop, t))) << "from " << t0 << " round " << round << " t " << t;
        }
        // Not a bound that never says anything: where the site sees the
        // satellite at all, most of a turn is passed over in one go
        // somewhere in the day.
        if (seen > 0) {
          EXPECT_GT(used, 20);
          EXPECT_GT(longest * c.meanMotion, 0.4);
        }
      }
    }
  }
}

// The cap and the plane: no place Sees sees within the radius the cap was
// made for lies outside it, nor in a plane said to keep out of it.
TEST(SiteClearance, TheCapHoldsAllThatIsSeenAndAClearPlaneNone) {
  const TVector sites[] = {{4000, 1000, 4800}, {0, 0, 6356.8}, {6378.2, 0, 0}, {-3000, -2000, 5300}};
  unsigned seed = 7;
  auto unit = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
  };
  auto direction = [&unit] {
    TVector d{unit(), unit(), unit()};
    return VecScale(d, 1 / VecLen(d));
  };
  for (const TVector& s : sites) {
    for (double minDeg : {-3.0, 0.0, 5.0, 45.0}) {
      TSiteSight sight(s, minDeg * kDegToRad);
      for (double high : {6800.0, 7500.0, 27000.0, 43000.0}) {
        SCOPED_TRACE("min " + std::to_string(minDeg) + " high " + std::to_string(high));
        const TSightCap cap = sight.CapOf(high);
        ASSERT_GE(cap.angle, 0);
        // Up the sides of the sight at the minimum elevation, where its
        // places reach furthest round the Earth, and anywhere.
        const TPlaceFrame f = PlaceFrame(s);
        const TVector north{-f.sinLat * f.cosLon, -f.sinLat * f.sinLon, f.cosLat}, east{-f.sinLon, f.cosLon, 0},
            up{f.cosLat * f.cosLon, f.cosLat * f.sinLon, f.sinLat};
        for (int k = 0; k < 720; ++k) {
          const double az = kTwoPi * k / 720, el = minDeg * kDegToRad + 1e-9;
          const TVector w = VecAdd(VecScale(VecAdd(VecScale(north, std::cos(az)), VecScale(east, std::sin(az))),
                                            std::cos(el)),
                                   VecScale(up, std::sin(el)));
          const double pw = VecDot(s, w), out = -pw + std::sqrt(pw * pw - VecDot(s, s) + high * high);
          for (double part : {0.9999999, 0.9, 0.5, 0.1}) {
            const TVector p = VecAdd(s, VecScale(w, out * part));
            if (!sight.Sees(p)) continue;
            ASSERT_EQ(0, sight.ArcClearance(p, cap)) << "az " << az << " part " << part;
          }
        }
        for (int k = 0; k < 4000; ++k) {
          TVector p = VecScale(direction(), high * std::sqrt(std::fabs(unit())));
          if (VecLen(p) > high || !sight.Sees(p)) continue;
          ASSERT_EQ(0, sight.ArcClearance(p, cap)) << "k " << k;
        }
        // A plane that keeps out of the cap holds no place the site sees.
        for (int k = 0; k < 300; ++k) {
          const TVector n = direction();
          const double arc = sight.PlaneClearance(n, cap);
          const double apart = std::asin(std::fabs(VecDot(n, s)) / VecLen(s)) - cap.angle;
          if (!(arc > 0)) {
            // Cutting the cap: by no more than it says.
            ASSERT_LE(apart, arc + 1e-12) << "k " << k;
            continue;
          }
          ASSERT_LE(arc, apart + 1e-12) << "k " << k;
          const TVector a = VecScale(VecCross(n, direction()), 1), b = VecCross(n, a);
          const double la = VecLen(a);
          for (int j = 0; j < 64; ++j) {
            const double phi = kTwoPi * j / 64, r = high * (j % 4 + 1) / 4;
            const TVector p = VecScale(VecAdd(VecScale(a, std::cos(phi)), VecScale(b, std::sin(phi))), r / la);
            ASSERT_FALSE(sight.Sees(p)) << "k " << k << " j " << j;
          }
        }
        // A position the arc clears lies that far out of the cap.
        for (int k = 0; k < 300; ++k) {
          const TVector p = VecScale(direction(), high);
          const double arc = sight.ArcClearance(p, cap);
          ASSERT_LE(arc, std::max(0.0, AngleBetween(p, s) - cap.angle) + 1e-12);
        }
      }
    }
  }
  // A site inside the radius has no cap.
  EXPECT_LT(TSiteSight({6378, 0, 0}, 0).CapOf(6000).angle, 0);
}

}  // namespace
