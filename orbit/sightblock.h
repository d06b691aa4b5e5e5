#pragma once

#include <cmath>

#include "orbit/elevation.h"
#include "orbit/placeframe.h"
#include "orbit/sincosblock.h"

// The angle reduction of the moving elements and a site's visibility test
// over a block of four lanes, each lane the answer of the one-lane form.
// Internal to orbit, compiled by the caller once per instruction set.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// NormAngle lane by lane. The whole turns are counted in 32 bits; a lane
// beyond that (an angle of a billion radians) takes the one-lane form.
OWT_BLOCK_INLINE TLanes NormAngleBlock(TLanes x) {
  constexpr double kNear = 1e9;
  TLaneMask near = Abs(x) < kNear;
  TLanes xi = Select(near, x, Splat(0.0));
  // -x / 2pi is -(x / 2pi) to the bit: one division serves both.
  TLanes turns = xi / kTwoPi;
  TLanes up = __builtin_convertvector(__builtin_convertvector(turns, TLaneInts), TLanes);
  TLanes down = __builtin_convertvector(__builtin_convertvector(-turns, TLaneInts), TLanes);
  TLanes r = Select(x >= kTwoPi, x - kTwoPi * up, Select(x < 0, x + kTwoPi * (down + 1), x));
  if (__builtin_expect((near[0] & near[1] & near[2] & near[3]) == 0, 0)) {
    for (int i = 0; i < kBlockLanes; ++i)
      if (!near[i]) r[i] = NormAngle(x[i]);
  }
  return r;
}

// One site's frame and minimum elevation, as TSiteSight holds them.
struct TSightFrame {
  TPlaceFrame frame;
  TVector pos;
  double minElevation;
  double sinMinElevation;  // std::sin(minElevation)
};

// Which lanes the site sees, as the one-lane test decides: clear cases by
// the sign of the up part, then the sine of the elevation against the
// minimum's with a margin far beyond both sides' rounding, and only a lane
// within that margin through the arc tangent.
OWT_BLOCK_INLINE TLaneMask SeesBlock(const TSightFrame& site, TLanes fx, TLanes fy, TLanes fz) {
  const TPlaceFrame& f = site.frame;
  TLanes vx = fx - site.pos.x, vy = fy - site.pos.y, vz = fz - site.pos.z;
  TLanes n = -f.sinLat * f.cosLon * vx - f.sinLat * f.sinLon * vy + f.cosLat * vz;
  TLanes east = -f.sinLon * vx + f.cosLon * vy;
  TLanes up = f.cosLat * f.cosLon * vx + f.cosLat * f.sinLon * vy + f.sinLat * vz;
  constexpr double kClear = 1e-9;  // km, as the one-lane test
  const double minEl = site.minElevation;
  const TLaneMask none = {0, 0, 0, 0};
  TLaneMask below = minEl >= 0 ? (up < -kClear) : none;
  TLaneMask above = minEl <= 0 ? (up > kClear) : none;
  TLaneMask open = ~(below | above);
  if ((open[0] | open[1] | open[2] | open[3]) == 0) return above;
  // elevation >= minEl where up >= |neu| sin(minEl), for minimums inside
  // (-90, 90) degrees.
  TLaneMask seen = above;
  if (std::fabs(minEl) < 1.5) {
    TLanes len2 = n * n + east * east + up * up;
    TLanes len = {std::sqrt(len2[0]), std::sqrt(len2[1]), std::sqrt(len2[2]), std::sqrt(len2[3])};
    TLanes gap = up - len * site.sinMinElevation;
    TLanes margin = len * 1e-9;
    seen = seen | (open & (gap > margin));
    open = open & ~(gap > margin) & ~(gap < -margin);
  }
  for (int i = 0; i < kBlockLanes; ++i) {
    if (!open[i]) continue;
    seen[i] = ElevationOf({n[i], east[i], up[i]}) >= minEl ? -1 : 0;
  }
  return seen;
}

#pragma GCC diagnostic pop
