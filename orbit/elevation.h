#pragma once

#include <cmath>

#include "orbit/arctan.h"
#include "orbit/numeric.h"
#include "orbit/vector.h"

// Elevation of a north-east-up vector, as LookAngles gives it. Internal to
// the orbit folder.
inline double ElevationOf(const TVector& neu) {
  if (VecLen(neu) == 0) return 0;
  // From the up part over the horizontal part: the same angle as the sine
  // over the cosine, without losing digits near the zenith. Straight up (or
  // down) is +-90 degrees.
  double horizontal = std::sqrt(neu.x * neu.x + neu.y * neu.y);
  if (horizontal == 0) return neu.z > 0 ? kHalfPi : -kHalfPi;
  double e = ArcTanOfRatio(std::fabs(neu.z), horizontal);
  return neu.z < 0 ? -e : e;
}
