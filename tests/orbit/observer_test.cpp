#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/timebase.h"

namespace {

double Deg(double rad) { return rad * kRadToDeg; }
double Rad(double deg) { return deg * kDegToRad; }

TEST(Geodetic, RoundTripOverTheGlobeIncludingThePoles) {
  for (double lat = -90; lat <= 90; lat += 7.5) {
    for (double lon = -179; lon <= 180; lon += 23) {
      for (double h : {0.0, 0.35, 400.0, 35786.0, -0.2}) {
        TVector g{Rad(lat), Rad(lon), h};
        TVector back = FixedToGeodetic(GeodeticToFixed(g));
        ASSERT_NEAR(back.x, g.x, 1e-9) << lat << " " << lon << " " << h;
        ASSERT_NEAR(back.z, h, 1e-6) << lat << " " << lon << " " << h;
        if (std::fabs(lat) < 90) {
          ASSERT_NEAR(NormAngleSigned(back.y - g.y), 0, 1e-9) << lat << " " << lon;
        }
      }
    }
  }
}

TEST(Geodetic, AxesAndPoles) {
  TVector east = FixedToGeodetic({0, 6378.145, 0});
  EXPECT_NEAR(east.x, 0, 1e-12);
  EXPECT_DOUBLE_EQ(east.y, kHalfPi);
  EXPECT_NEAR(east.z, 0, 1e-9);
  EXPECT_DOUBLE_EQ(FixedToGeodetic({0, -6378.145, 0}).y, -kHalfPi);
  TVector north = FixedToGeodetic({0, 0, 7000});
  EXPECT_EQ(north.x, kHalfPi);
  EXPECT_EQ(north.y, 0);
  EXPECT_NEAR(north.z, 621.855, 1e-9);
  EXPECT_NEAR(SubPoint({0, 0, 7000}).z, 643.215, 1e-9);
  EXPECT_NEAR(SubPoint({0, 0, -7000}).x, -kHalfPi, 0);
  EXPECT_NEAR(SubPoint({0, 0, -7000}).z, 643.215, 1e-9);
  // Surface points lie on the ellipsoid: the poles at the polar radius.
  EXPECT_NEAR(GeodeticToFixed({kHalfPi, 0, 0}).z, 6356.75, 0.05);
  EXPECT_NEAR(VecLen(GeodeticToFixed({0, 1, 0})), 6378.145, 1e-9);
}

TEST(LookAngles, CompassPointsAndTheZenith) {
  TVector site = GeodeticToFixed({Rad(40), Rad(-75), 0.1});
  TVector g = FixedToGeodetic(site);
  // Straight overhead, along the ellipsoid's normal: elevation 90 degrees.
  TVector normal{std::cos(g.x) * std::cos(g.y), std::cos(g.x) * std::sin(g.y), std::sin(g.x)};
  TLookAngles up = LookAngles(LookAt(site, VecAdd(site, VecScale(normal, 900))));
  EXPECT_NEAR(Deg(up.elevation), 90, 1e-6);
  EXPECT_NEAR(up.range, 900, 1e-9);
  EXPECT_DOUBLE_EQ(LookAngles({0, 0, 5}).elevation, kHalfPi);
  EXPECT_DOUBLE_EQ(LookAngles({0, 0, -5}).elevation, -kHalfPi);

  struct Case {
    TVector neu;
    double az, el;
  } cases[] = {
      {{0, 100, 0}, 90, 0},   {{100, 0, 0}, 0, 0},  {{-100, 0, 0}, 180, 0},
      {{0, -100, 0}, 270, 0}, {{1, 1, std::sqrt(2.0)}, 45, 45}, {{-1, -1, -std::sqrt(2.0)}, 225, -45},
  };
  for (const Case& c : cases) {
    TLookAngles a = LookAngles(c.neu);
    EXPECT_NEAR(Deg(a.azimuth), c.az, 1e-6);
    EXPECT_NEAR(Deg(a.elevation), c.el, 1e-6);
    EXPECT_NEAR(a.range, VecLen(c.neu), 1e-9);
  }
  TLookAngles none = LookAngles({0, 0, 0});
  EXPECT_EQ(none.range, 0);
  EXPECT_EQ(none.elevation, 0);
}

TEST(LocalNEU, NorthAndEastAtAPlace) {
  TVector place = GeodeticToFixed({0, 0, 0});
  TVector neu = LocalNEU(place, {0, 0, 1});
  EXPECT_NEAR(neu.x, 1, 1e-12);
  neu = LocalNEU(place, {0, 1, 0});
  EXPECT_NEAR(neu.y, 1, 1e-12);
  neu = LocalNEU(place, {1, 0, 0});
  EXPECT_NEAR(neu.z, 1, 1e-12);
  // The frame is orthonormal anywhere.
  TVector somewhere = GeodeticToFixed({Rad(-33), Rad(151), 0.05});
  TVector v{3, -4, 12};
  EXPECT_NEAR(VecLen(LocalNEU(somewhere, v)), 13, 1e-12);
}

TSatState StateAt(const TVector& fixed, const TVector& vel, double t) {
  TSatState st;
  st.Time = t;
  st.FixedPos = fixed;
  st.Pos = FixedToInertial(fixed, t);
  st.Vel = vel;
  return st;
}

TEST(RangeRate, PositiveWhenRecedingAndNearZeroAcrossTheLine) {
  double t = 10957.3;
  TVector site = GeodeticToFixed({0, 0, 0});
  TVector sat = GeodeticToFixed({0, 0, 1000});
  TVector out = VecScale(FixedToInertial({1, 0, 0}, t), 1.5);
  EXPECT_NEAR(RangeRate(site, StateAt(sat, out, t)), 1.5, 1e-9);
  EXPECT_NEAR(RangeRate(site, StateAt(sat, VecScale(out, -1), t)), -1.5, 1e-9);
  // Across the line of sight the range does not change at that instant.
  TVector across = FixedToInertial({0, 7, 0}, t);
  EXPECT_NEAR(RangeRate(site, StateAt(sat, across, t)), 0, 1e-12);
  // A satellite that turns with the Earth keeps its range.
  double w = kTwoPi * (86636.55456 / 86400) / 86400;
  TVector withEarth = VecScale(FixedToInertial({0, 1, 0}, t), w * VecLen(sat));
  EXPECT_NEAR(RangeRate(GeodeticToFixed({Rad(20), Rad(30), 0}), StateAt(sat, withEarth, t)), 0, 1e-12);
}

TEST(RangeRate, ReceivedFrequencyAndVisibility) {
  EXPECT_NEAR(ReceivedFrequency(145.8, 2.0), 145.8 * (1 - 2.0 / 299792.5), 1e-12);
  EXPECT_TRUE(IsVisible(Rad(5), Rad(5)));
  EXPECT_FALSE(IsVisible(Rad(4.99), Rad(5)));
}

struct TRaDec {
  double ra, dec, distanceAu;
};

TRaDec SunRaDec(double t) {
  TVector s = SunPosition(t);
  double r = VecLen(s);
  return {NormAngle(std::atan2(s.y, s.x)) * kRadToDeg, std::asin(s.z / r) * kRadToDeg, r / kAstronomicalUnit};
}

// Published apparent positions of the sun; the theory is good to about a
// hundredth of a degree.
TEST(SunPosition, AgreesWithPublishedPositions) {
  // 1992 October 13.0 TD: RA 13h13m31.4s, Dec -7 deg 47' 06", R 0.99766 AU.
  TRaDec oct = SunRaDec(EpochFromYearDay(92, 287) - 59.0 / 86400);
  EXPECT_NEAR(oct.ra, 198.38083, 0.01);
  EXPECT_NEAR(oct.dec, -7.78507, 0.01);
  EXPECT_NEAR(oct.distanceAu, 0.99766, 2e-5);
  // The March 2024 equinox, 2024-03-20 03:06 UTC: longitude 0.
  TVector eq = SunPosition(EpochFromYearDay(124, 80) + (3 * 60 + 6) / 1440.0);
  EXPECT_NEAR(std::atan2(eq.y, eq.x) * kRadToDeg, 0, 0.01);
  EXPECT_NEAR(eq.z, 0, 1e-4 * VecLen(eq));
  // The June 2024 solstice, 2024-06-20 20:51 UTC: declination +23.44 degrees.
  TRaDec june = SunRaDec(EpochFromYearDay(124, 172) + (20 * 60 + 51) / 1440.0);
  EXPECT_NEAR(june.ra, 90, 0.01);
  EXPECT_NEAR(june.dec, 23.44, 0.01);
  // Perihelion 2024-01-03 about 0.98331 AU, aphelion 2024-07-05 about 1.01673 AU.
  EXPECT_NEAR(SunRaDec(EpochFromYearDay(124, 3.0)).distanceAu, 0.98331, 1e-4);
  EXPECT_NEAR(SunRaDec(EpochFromYearDay(124, 187.2)).distanceAu, 1.01673, 1e-4);
}

// The solar theory term by term, one library call per formula: the fast
// evaluation must give the same vector.
TVector PlainSun(double t) {
  double d = t + 2440587.5 - 2415020;
  double y = d / 365.25 + 1900;
  double dT = (y - 1950) * 0.747622 + 26.465 + 1.886913 * std::sin(2 * kPi * (y - 1975) / 33);
  double T = (d + dT / 86400) / 36525;
  double M = FMod(FMod(35999.04975 * T, 360) + 358.47583 - (1.5e-4 + 3.3e-6 * T) * T * T, 360);
  double L = FMod(FMod(36000.76892 * T, 360) + 279.69668 + 3.025e-4 * T * T, 360);
  double ecc = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
  double C = (1.91946 - (0.004789 + 1.4e-5 * T) * T) * std::sin(Rad(M)) + (0.020094 - 1e-4 * T) * std::sin(Rad(2 * M)) +
             2.93e-4 * std::sin(Rad(3 * M));
  double node = FMod(259.18 - 1934.142 * T, 360);
  double lambda = FMod(Rad(L + C - (0.00569 - 0.00479 * std::sin(Rad(node)))), 2 * kPi);
  double nu = FMod(Rad(M + C), 2 * kPi);
  double r = (1 - ecc * ecc) * 1.0000002 / (1 + ecc * std::cos(nu)) * 149597870;
  double eps = Rad(23.452294 - (0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * std::cos(Rad(node)));
  return {r * std::cos(lambda), r * std::sin(lambda) * std::cos(eps), r * std::sin(lambda) * std::sin(eps)};
}

TEST(SunPosition, MatchesThePlainTheory) {
  for (double t = -3000; t < 25000; t += 97.3) {
    TVector fast = SunPosition(t), plain = PlainSun(t);
    ASSERT_NEAR(VecLen(VecSub(fast, plain)), 0, 1e-12 * VecLen(plain)) << t;
  }
  // Centuries away, where the longitude is no longer a small turn from its
  // 1900 value.
  for (double t : {-400000.0, -320000.0, -150000.0, 150000.0, 270000.0, 400000.0}) {
    TVector fast = SunPosition(t), plain = PlainSun(t);
    ASSERT_NEAR(VecLen(VecSub(fast, plain)), 0, 1e-11 * VecLen(plain)) << t;
  }
}

TEST(IsSunlit, TheShadowIsBehindTheEarth) {
  double t = EpochFromYearDay(124, 172);
  TVector sun = SunPosition(t);
  TVector toSun = VecScale(sun, 1 / VecLen(sun));
  TVector behind = VecScale(toSun, -7000);
  EXPECT_FALSE(IsSunlit(behind, t));
  EXPECT_TRUE(IsSunlit(VecScale(toSun, 7000), t));
  // Behind the Earth but well off the Earth-sun line: out of the shadow.
  TVector side = VecCross(toSun, {0, 0, 1});
  side = VecScale(side, 1 / VecLen(side));
  EXPECT_TRUE(IsSunlit(VecAdd(behind, VecScale(side, 6500)), t));
  EXPECT_FALSE(IsSunlit(VecAdd(behind, VecScale(side, 6300)), t));
  // The shadow widens a little with distance: a geostationary satellite at
  // the shadow's edge radius plus a margin is still in it.
  TVector far = VecAdd(VecScale(toSun, -42164), VecScale(side, 6378.145 + 100));
  EXPECT_FALSE(IsSunlit(far, t));
}

TEST(Footprint, RingAboutTheSubSatellitePoint) {
  TSatState st;
  st.FixedPos = GeodeticToFixed({Rad(30), Rad(20), 800});
  TFootprint ring;
  Footprint(st, ring);
  double D = std::acos(kMeanRadius / VecLen(st.FixedPos));
  EXPECT_NEAR(Deg(D), 27, 0.5);
  EXPECT_NEAR(VecLen(VecSub(ring[0], ring[36])), 0, 1e-6);
  // Around the satellite's exact sub-point.
  TVector centre = SatelliteGeodetic(st.FixedPos);
  for (const TVector& p : ring) {
    TVector g = FixedToGeodetic(p);
    EXPECT_NEAR(g.z, 0, 1e-6);
    // Great-circle distance from the centre is the footprint radius.
    double c = std::sin(centre.x) * std::sin(g.x) + std::cos(centre.x) * std::cos(g.x) * std::cos(g.y - centre.y);
    EXPECT_NEAR(std::acos(c), D, 1e-6);
  }
  // Point 9 (90 degrees) lies east of the centre, point 27 west.
  EXPECT_GT(FixedToGeodetic(ring[9]).y, centre.y);
  EXPECT_LT(FixedToGeodetic(ring[27]).y, centre.y);
  EXPECT_GT(FixedToGeodetic(ring[0]).x, centre.x);
}

TEST(Footprint, InsideTheEarthIsASinglePoint) {
  TSatState st;
  st.FixedPos = {3000, 1000, 500};
  TFootprint ring;
  Footprint(st, ring);
  TVector sub = GeodeticToFixed({SatelliteGeodetic(st.FixedPos).x, SatelliteGeodetic(st.FixedPos).y, 0});
  // Within the arc sine's few centimetres.
  for (const TVector& p : ring) EXPECT_NEAR(VecLen(VecSub(p, sub)), 0, 1e-3);
}

TEST(Footprint, RadiusBeyondHalfATurnFlipsToTheOtherSide) {
  TVector centre = GeodeticToFixed({Rad(10), Rad(10), 0});
  TVector a = FootprintPoint(centre, Rad(30), Rad(200));
  TVector b = FootprintPoint(centre, Rad(210), Rad(160));
  EXPECT_NEAR(VecLen(VecSub(a, b)), 0, 1e-6);
}

TEST(LineOfSight, TheFarSideIsHidden) {
  TVector view{0, 0, 50000};
  EXPECT_TRUE(LineOfSight(view, GeodeticToFixed({Rad(45), 0, 0})));
  EXPECT_FALSE(LineOfSight(view, GeodeticToFixed({Rad(-45), 0, 0})));
  EXPECT_TRUE(LineOfSight(view, GeodeticToFixed({Rad(-10), 0, 20000})));  // behind but beside the globe
  EXPECT_FALSE(LineOfSight(view, {0, 0, 100}));                            // inside the Earth
  EXPECT_FALSE(LineOfSight(view, {2e7, 0, 0}));                            // too far away
}

}  // namespace

namespace {

// States of a real pass over a site, plus the cases at the edges: a tie at
// the top, the zenith, a state at the site itself and one under the horizon.
std::vector<TSatState> PassOver(const TVector& site) {
  TSatElements e;
  e.Epoch = 19783.0;
  e.Inclination = 51.6 * kDegToRad;
  e.AscNode = 1.1;
  e.ArgPerigee = 2.2;
  e.MeanAnomaly = 0.4;
  e.MeanMotion = 15.5;
  e.Eccentricity = 0.0005;
  std::vector<TSatState> states;
  for (int i = 0; i < 2000; ++i) {
    TSatState st;
    TSatElements advanced;
    ComputeState(e, e.Epoch + i * (20.0 / 86400), st, advanced);
    states.push_back(st);
  }
  TVector up = VecScale(site, 1 / VecLen(site));
  TSatState zenith;
  zenith.FixedPos = VecAdd(site, VecScale(up, 400));
  states.push_back(zenith);
  TSatState atSite;
  atSite.FixedPos = site;
  states.push_back(atSite);
  return states;
}

double HighestByLookAngles(const TVector& site, const std::vector<TSatState>& states) {
  double best = 0;
  for (const TSatState& st : states) best = std::max(best, LookAngles(LookVector(site, st.FixedPos)).elevation);
  return best;
}

}  // namespace

TEST(HighestElevation, TheSameBitsAsLookAnglesAtEveryState) {
  TVector site = GeodeticToFixed({48.2 * kDegToRad, 16.4 * kDegToRad, 0.2});
  std::vector<TSatState> all = PassOver(site);
  std::vector<TSatState> noZenith(all.begin(), all.end() - 2);
  std::vector<TSatState> tie{noZenith[700], noZenith[700]};
  std::vector<TSatState> below{all.back()};
  below[0].FixedPos = VecScale(site, 0.5);
  // More states within a hair of the highest than are kept at once, and the
  // pass run backwards, falling from its top.
  std::vector<TSatState> many(40, noZenith[700]);
  many.insert(many.begin() + 20, noZenith.begin(), noZenith.end());
  std::vector<TSatState> backwards(noZenith.rbegin(), noZenith.rend());
  for (const auto* states : {&all, &noZenith, &tie, &below, &many, &backwards}) {
    double want = HighestByLookAngles(site, *states);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(HighestElevation(site, *states)));
  }
  EXPECT_EQ(0.0, HighestElevation(site, {}));
  EXPECT_GT(HighestElevation(site, noZenith), 0.1);  // the pass is really over the site
}

TEST(IsSunlit, SunAtATimeGivesTheSameAnswer) {
  for (double t : {19783.0, 19783.3, 19900.7}) {
    TSunPlace sun = SunPlace(t);
    EXPECT_EQ(SunPosition(t).x, sun.pos.x);
    TVector behind = VecScale(sun.pos, -7000 / sun.distance);
    for (TVector p : {behind, VecScale(behind, -1), TVector{0, 0, 7000}})
      EXPECT_EQ(IsSunlit(p, t), IsSunlit(p, sun));
  }
}
