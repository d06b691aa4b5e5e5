/*
 * Checks a horizon mask, a ring of azimuth and elevation points, first by itself and then combined
 * with a site's minimum elevation. Masks are written in degrees and turned into radians on the way
 * in; results are turned back for comparison. The second test also moves points about the site to
 * see that a look's margin holds.
 */
#include "orbit/horizonmask.h"

#include <gtest/gtest.h>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/sitehorizon.h"

namespace {

THorizonMask MaskOf(std::initializer_list<std::pair<double, double>> degrees) {
  std::vector<THorizonPoint> points;
  for (auto [az, el] : degrees) points.push_back({az * kDegToRad, el * kDegToRad});
  return THorizonMask(points);
}

}  // namespace

TEST(HorizonMask, InterpolatesLinearlyRoundTheCircle) {
  const THorizonMask london = MaskOf({{0, 5}, {90, 12}, {180, 3}, {270, 8}});
  // The same ring out of order, with north given as -360, so the points must be both folded into
  // one turn and sorted.
  const THorizonMask unsorted = MaskOf({{270, 8}, {90, 12}, {-360, 5}, {180, 3}});
  const THorizonMask single = MaskOf({{123, 4}});
  // Two points share azimuth 10, a step in the horizon: 7 is expected there, not 1 or a division
  // by the zero gap.
  const THorizonMask twoAtOnce = MaskOf({{10, 1}, {10, 7}, {200, 7}});
  struct TCase {
    const THorizonMask* mask;
    double azimuth, want;  // degrees
  } cases[] = {
      {&london, 0, 5},      {&london, 45, 8.5},     {&london, 90, 12},   {&london, 135, 7.5},
      {&london, 270, 8},    {&london, 315, 6.5},    {&london, 359.9, 5.003333}, {&london, 360, 5},
      {&london, -45, 6.5},  {&london, 720 + 45, 8.5}, {&unsorted, 45, 8.5}, {&unsorted, 315, 6.5},
      {&single, 0, 4},      {&single, 300, 4},      {&twoAtOnce, 10, 7}, {&twoAtOnce, 100, 7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.azimuth);
    EXPECT_NEAR(c.mask->ElevationAt(c.azimuth * kDegToRad) * kRadToDeg, c.want, 1e-4);
  }
  EXPECT_NEAR(london.Lowest() * kRadToDeg, 3, 1e-12);
  EXPECT_NEAR(london.Highest() * kRadToDeg, 12, 1e-12);
  EXPECT_EQ(THorizonMask().ElevationAt(1), 0);
}

// The horizon is the higher of the minimum and the mask, and a look's
// margin is a distance the satellite cannot cross it in.
TEST(HorizonMask, SiteHorizonTakesTheHigherOfMaskAndMinimumAndItsMarginHolds) {
  const TVector site = GeodeticToFixed({0.9, 0.1, 0.05});
  const TSiteHorizon h(site, 6 * kDegToRad, MaskOf({{0, 5}, {90, 12}, {180, 3}, {270, 8}}));
  EXPECT_NEAR(h.HorizonAt(0) * kRadToDeg, 6, 1e-12);
  EXPECT_NEAR(h.HorizonAt(kHalfPi) * kRadToDeg, 12, 1e-12);
  EXPECT_NEAR(h.HorizonAt(kPi) * kRadToDeg, 6, 1e-12);
  // Points round the site at many directions and distances: moving any
  // point by less than its margin never changes which side it is on.
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    double a = i * 0.37, b = i * 0.91, r = 500 + 37 * i;
    TVector p = VecAdd(site, {r * std::cos(a) * std::cos(b), r * std::sin(a) * std::cos(b), r * std::sin(b)});
    THorizonLook l = h.Look(p);
    // Without a positive margin nothing is promised, so there is nothing to test.
    if (!(l.margin > 0)) continue;
    for (int j = 0; j < 6; ++j) {
      TVector d = {j == 0 ? 1.0 : j == 1 ? -1.0 : 0, j == 2 ? 1.0 : j == 3 ? -1.0 : 0, j == 4 ? 1.0 : j == 5 ? -1.0 : 0};
      // Just short of the full margin, along each axis both ways.
      THorizonLook m = h.Look(VecAdd(p, VecScale(d, 0.999 * l.margin)));
      EXPECT_EQ(m.gap >= 0, l.gap >= 0) << i << " " << j;
      ++checked;
    }
  }
  // Six moves a point, so over 100 points must have had a margin; one that is always zero fails
  // here.
  EXPECT_GT(checked, 600);
}
