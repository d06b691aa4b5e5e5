#include "orbit/sitehorizon.h"

#include <algorithm>
#include <cmath>

#include "orbit/elevation.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/placeframe.h"

TSiteHorizon::TSiteHorizon(const TVector& sitePos, double minElevation, const THorizonMask& mask)
    : pos_(sitePos), minElevation_(minElevation), mask_(mask) {
  TPlaceFrame f = PlaceFrame(sitePos);
  sinLat_ = f.sinLat;
  cosLat_ = f.cosLat;
  sinLon_ = f.sinLon;
  cosLon_ = f.cosLon;
  double lowest = minElevation, highest = minElevation;
  if (!mask_.Empty()) {
    lowest = std::max(minElevation, mask_.Lowest());
    highest = std::max(minElevation, mask_.Highest());
  }
  sinLowest_ = std::sin(std::clamp(lowest, -kHalfPi, kHalfPi));
  sinHighest_ = std::sin(std::clamp(highest, -kHalfPi, kHalfPi));
}

double TSiteHorizon::HorizonAt(double azimuth) const {
  if (mask_.Empty()) return minElevation_;
  return std::max(minElevation_, mask_.ElevationAt(azimuth));
}

// The elevation is at least e where up - |look| sin e >= 0, and that moves
// by at most 1 + |sin e| times as far as the satellite does: the distance
// to the cone of the lowest horizon outside it, or of the highest inside,
// over that factor is a distance the satellite cannot cross the horizon in.
THorizonLook TSiteHorizon::Look(const TVector& satFixedPos) const {
  TVector neu = ToNEU({sinLat_, cosLat_, sinLon_, cosLon_}, VecSub(satFixedPos, pos_));
  TLookAngles a = LookAngles(neu);
  THorizonLook r;
  r.elevation = a.elevation;
  r.azimuth = a.azimuth;
  r.range = a.range;
  r.gap = a.elevation - HorizonAt(a.azimuth);
  // The margin leaves rounding far behind.
  double slack = 1e-3 + 1e-8 * a.range;
  if (r.gap >= 0) {
    double inside = neu.z - a.range * sinHighest_;
    r.margin = std::max(0.0, (inside - slack) / (1 + std::fabs(sinHighest_)));
  } else {
    double outside = a.range * sinLowest_ - neu.z;
    r.margin = std::max(0.0, (outside - slack) / (1 + std::fabs(sinLowest_)));
  }
  return r;
}
