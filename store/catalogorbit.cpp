/*
 * Derives period, heights, kind and age from a set's mean elements alone, without propagating the
 * orbit.
 */
#include "store/catalogorbit.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"

namespace {

// Semi-major axis, km, from the mean motion (revolutions per day).
double SemiMajorAxis(const TOmmSet& set) {
  const double n = set.MEAN_MOTION * kTwoPi / 86400;  // rad/s
  // Kepler's third law, a = cbrt(mu / n²). Without a positive mean motion the axis is 0, which
  // puts the perigee below ground and makes SetSaysDecayed true.
  return n > 0 ? std::cbrt(kMu / (n * n)) : 0;
}

}  // namespace

double OrbitPeriod(const TOmmSet& set) { return set.MEAN_MOTION > 0 ? 1440 / set.MEAN_MOTION : 0; }

double PerigeeHeight(const TOmmSet& set) { return SemiMajorAxis(set) * (1 - set.ECCENTRICITY) - kEarthRadius; }

double ApogeeHeight(const TOmmSet& set) { return SemiMajorAxis(set) * (1 + set.ECCENTRICITY) - kEarthRadius; }

TOrbitKind OrbitKindOf(const TOmmSet& set) {
  // Tested first, so an eccentric orbit is never classed by its mean motion.
  if (set.ECCENTRICITY >= 0.25) return TOrbitKind::Eccentric;
  // 1440 / 128 = 11.25 revolutions a day or more.
  if (set.MEAN_MOTION >= 1440.0 / 128) return TOrbitKind::Low;
  if (set.MEAN_MOTION >= 0.9 && set.MEAN_MOTION <= 1.1) return TOrbitKind::Stationary;
  return TOrbitKind::Medium;
}

bool SetSaysDecayed(const TOmmSet& set) {
  return !set.DECAY_DATE.empty() || PerigeeHeight(set) < kDecayedPerigeeKm;
}

double SetAgeDays(const TOmmSet& set, std::int64_t now) {
  return static_cast<double>(now - set.epochMicros) / (86400.0 * 1e6);
}
