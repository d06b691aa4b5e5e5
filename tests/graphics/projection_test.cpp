#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "graphics/globe.h"
#include "graphics/mercator.h"
#include "orbit/observer.h"

namespace {
constexpr double kDeg = std::numbers::pi / 180;
TVector Geo(double latDeg, double lonDeg, double h = 0) { return {latDeg * kDeg, lonDeg * kDeg, h}; }
}  // namespace

TEST(MercatorProjection, LimitsAreNotDrawn) {
  TMercatorProjection m({0, 0, 449, 300});
  struct Case {
    double lat, lon;
    bool visible;
  };
  const Case cases[] = {
      {85, 0, false},    {-85, 0, false},  {84.9, 0, true},  {-84.9, 0, true},
      {0, 180, false},   {0, -180, false}, {0, 179.5, true}, {0, -179.5, true},
      {0, -179.9, false},  // lands on x = 0, the left edge, which counts as outside
  };
  for (const Case& c : cases) {
    TPixel p{-7, -7};
    EXPECT_EQ(m.Project(Geo(c.lat, c.lon), p), c.visible) << c.lat << "," << c.lon;
    if (c.lat >= 85 || c.lat <= -85 || std::abs(c.lon) >= 180) {
      EXPECT_EQ(p, (TPixel{-7, -7}));
    }
  }
}

TEST(MercatorProjection, EquatorAndGreenwichLandInTheMiddle) {
  for (int width : {449, 450}) {
    TMercatorProjection m({10, 20, 10 + width, 20 + 300});
    TPixel p;
    ASSERT_TRUE(m.Project(Geo(0, 0), p));
    EXPECT_EQ(p.x, 225) << width;  // -224.5 rounds to the even -224
    EXPECT_EQ(p.y, 150);
    EXPECT_NEAR(m.MercatorY(0), 0, 1e-12);
  }
}

TEST(MercatorProjection, OrdinatesAndEdges) {
  TMercatorProjection m({0, 0, 620, 356});
  EXPECT_NEAR(m.MercatorY(85), 3.1313013, 1e-6);
  EXPECT_DOUBLE_EQ(m.MercatorY(-30), -m.MercatorY(30));
  EXPECT_GT(m.MercatorY(90), 15);  // clamped, not infinite
  EXPECT_DOUBLE_EQ(m.Scale, 356 / (2 * m.MercatorY(85)));
  TPixel p;
  ASSERT_TRUE(m.Project(Geo(84.9, 179.5), p));
  EXPECT_EQ(p.y, 1);
  EXPECT_EQ(p.x, 619);
  // Closer still to the corner the pixel rounds onto the edge and is not drawn.
  EXPECT_FALSE(m.Project(Geo(84.99, 0), p));
  EXPECT_FALSE(m.Project(Geo(0, 179.9), p));
  EXPECT_FALSE(m.IsOutside({1, 1}));
  EXPECT_TRUE(m.IsOutside({0, 10}));
  EXPECT_TRUE(m.IsOutside({10, 0}));
  EXPECT_TRUE(m.IsOutside({620, 10}));
  // North is up, east is right.
  TPixel a, b;
  m.Project(Geo(50, 10), a);
  m.Project(Geo(-20, 40), b);
  EXPECT_LT(a.y, b.y);
  EXPECT_LT(a.x, b.x);
}

TEST(MercatorProjection, CartesianGoesThroughTheSubPoint) {
  TMercatorProjection m({0, 0, 620, 356});
  TVector sat = GeodeticToFixed(Geo(40, -75, 800));
  TPixel a, b;
  ASSERT_TRUE(m.ProjectCartesian(sat, a));
  ASSERT_TRUE(m.Project(Geo(40, -75), b));
  EXPECT_NEAR(a.x, b.x, 1);
  EXPECT_NEAR(a.y, b.y, 1);
}

TEST(GlobeProjection, ViewPointFacesTheCentrePlusOffset) {
  TScreenRect rect{9, 30, 629, 386};
  TGlobeProjection g(rect, {0, 0, 100000});
  g.SetOffset(7, -5);
  TPixel p;
  EXPECT_TRUE(g.ProjectGeodetic({0, 0, 0}, p));
  EXPECT_EQ(p, (TPixel{310 + 7, 178 - 5}));
  // Any view point: the point below it is at the centre, within the
  // ellipsoid's difference of latitudes.
  g.SetViewPoint({35 * kDeg, -100 * kDeg, 120000});
  ASSERT_TRUE(g.ProjectGeodetic(Geo(35, -100), p));
  EXPECT_NEAR(p.x, 317, 1);
  EXPECT_NEAR(p.y, 173, 2);
  // East is right and north is up.
  TPixel east, north;
  g.ProjectGeodetic(Geo(35, -90), east);
  g.ProjectGeodetic(Geo(45, -100), north);
  EXPECT_GT(east.x, p.x);
  EXPECT_LT(north.y, p.y);
}

TEST(GlobeProjection, ScaleComesFromTheDistanceAlone) {
  TGlobeProjection g({0, 0, 620, 356}, {0, 0, 100000});
  EXPECT_DOUBLE_EQ(g.GetScale(), 6367.4973 / 100000);
  g.SetRect({0, 0, 431, 356});
  EXPECT_DOUBLE_EQ(g.GetScale(), 6367.4973 / 100000);
  g.SetViewPoint({0, 0, 0});  // no division by zero
  EXPECT_DOUBLE_EQ(g.GetScale(), 1);
  TPixel p;
  g.ProjectGeodetic({0, 0, 0}, p);
  EXPECT_EQ(p.x, 310 + 215 - 310);
}

TEST(GlobeProjection, RotationIsOrthonormal) {
  TGlobeProjection g({0, 0, 620, 356}, {0.5, -1.2, 80000});
  EXPECT_EQ(g.M[2], 0);
  TVector v{1234, -5678, 910};
  TVector back = g.Unrotate(g.Rotate(v));
  EXPECT_NEAR(back.x, v.x, 1e-9);
  EXPECT_NEAR(back.y, v.y, 1e-9);
  EXPECT_NEAR(back.z, v.z, 1e-9);
  // Depth is negative towards the view point.
  EXPECT_LT(g.Rotate(GeodeticToFixed({0.5, -1.2, 0})).y, 0);
}

TEST(GlobeProjection, HidingFollowsTheLineOfSight) {
  TGlobeProjection g({0, 0, 620, 356}, {0, 0, 100000});
  TPixel p;
  struct Case {
    TVector fixed;
    bool visible;
    const char* what;
  };
  const Case cases[] = {
      {{7000, 0, 0}, true, "in front"},
      {{-7000, 0, 0}, false, "directly behind"},
      {{-7000, 7000, 0}, true, "behind but beside the Earth"},
      {{0, 0, 6000}, false, "inside 0.95 R"},
      {{2e7, 0, 0}, false, "beyond 10 million km"},
  };
  for (const Case& c : cases) EXPECT_EQ(g.ProjectCartesian(c.fixed, p), c.visible) << c.what;
  g.SetHorizonTest(false);
  EXPECT_TRUE(g.ProjectCartesian({-7000, 0, 0}, p));
}

TEST(GlobeProjection, HorizonCircleAndViewPointRestored) {
  TScreenRect rect{0, 0, 620, 356};
  TGlobeProjection g(rect, {0.6, 2.0, 100000});
  g.SetOffset(4, 3);
  THorizon h = ComputeHorizon(g);
  EXPECT_EQ(h.centre, (TPixel{310 + 4, 178 + 3}));
  // Half the equatorial radius at the limb, twice truncated.
  EXPECT_EQ(h.radius, static_cast<int>(std::trunc(std::trunc(6378.145 / 2) * 6367.4973 / 100000)));
  EXPECT_DOUBLE_EQ(g.GetViewPoint().latitude, 0.6);
  EXPECT_DOUBLE_EQ(g.GetViewPoint().longitude, 2.0);
}

TEST(GlobeProjection, OffsetsAtTheEndsOfTheirRangeStayFarOffTheScreen) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t x, y;
  } cases[] = {{kMax, kMax}, {kMin, kMin}, {kMax, kMin}};
  for (const Case& c : cases) {
    TGlobeProjection g({0, 0, 620, 356}, {0, 0, 100000});
    g.SetOffset(c.x, c.y);
    TPixel p;
    g.ProjectGeodetic({0, 0, 0}, p);
    // Pushed the way the offset points, never wrapped back onto the screen.
    EXPECT_EQ(p.x > 620, c.x > 0) << c.x;
    EXPECT_EQ(p.x < 0, c.x < 0) << c.x;
    EXPECT_EQ(p.y > 356, c.y > 0) << c.y;
    EXPECT_EQ(p.y < 0, c.y < 0) << c.y;
    EXPECT_TRUE(g.IsOutside(p));
    EXPECT_GT(ComputeHorizon(g).radius, 620) << c.x;
  }
}

TEST(GlobeProjection, CutLineEndsOnTheDiscEdge) {
  THorizon h{{300, 200}, 100};
  struct Case {
    TPixel outside, inside;
  };
  const Case cases[] = {{{450, 200}, {330, 210}}, {{300, 20}, {300, 250}}, {{150, 350}, {290, 190}},
                        {{401, 200}, {399, 200}}};
  for (const Case& c : cases) {
    TPixel a = c.outside, b = c.inside;
    CutAtHorizon(a, b, h);
    EXPECT_EQ(a, c.outside);  // the outside end stays
    double r = std::hypot(b.x - 300, b.y - 200);
    EXPECT_NEAR(r, 100, 1.5) << b.x << "," << b.y;
    // Same with the ends the other way round.
    TPixel a2 = c.inside, b2 = c.outside;
    CutAtHorizon(a2, b2, h);
    EXPECT_EQ(a2, b);
    EXPECT_EQ(b2, c.outside);
  }
  TPixel in1{300, 200}, in2{310, 210};
  CutAtHorizon(in1, in2, h);
  EXPECT_EQ(in1, (TPixel{300, 200}));
  EXPECT_EQ(in2, (TPixel{310, 210}));
}

TEST(GlobeProjection, DateLineCrossingInMercatorIsTwoPointsFarApart) {
  // The track view breaks a footprint where neighbouring pixels jump; the
  // projection must put the two sides of the date line at opposite edges.
  TMercatorProjection m({0, 0, 620, 356});
  TPixel west, east;
  ASSERT_TRUE(m.Project(Geo(10, 179), east));
  ASSERT_TRUE(m.Project(Geo(10, -179), west));
  EXPECT_GT(east.x - west.x, 600);
}
