/*
 * Lifts an aim below the site's horizon up to it, judging over-the-top positions by their true
 * direction.
 */
#include "radio/mask_aim.h"

#include <cmath>

#include "orbit/numeric.h"

TAim HoldAboveHorizon(const TAim& aim, const TSiteHorizon& horizon) {
  const bool over = aim.elevation > 90;
  const double pointsAz = over ? aim.azimuth + 180 : aim.azimuth;
  const double pointsEl = over ? 180 - aim.elevation : aim.elevation;
  const double least = horizon.HorizonAt(pointsAz * kDegToRad) * kRadToDeg;
  if (pointsEl >= least) return aim;
  TAim out = aim;
  // With least 10, an elevation of 175 points at 5 and becomes 170.
  out.elevation = over ? 180 - least : least;
  return out;
}
