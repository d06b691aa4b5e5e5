#include <cmath>

#include "orbit/elevation.h"
#include "orbit/placeframe.h"
#include "orbit/scanstep.h"

TSiteSight::TSiteSight(const TVector& sitePos, double minElevation) : pos_(sitePos), minElevation_(minElevation) {
  TPlaceFrame f = PlaceFrame(sitePos);
  sinLat_ = f.sinLat;
  cosLat_ = f.cosLat;
  sinLon_ = f.sinLon;
  cosLon_ = f.cosLon;
  sinMin_ = std::sin(minElevation);
  block_ = {f, sitePos, minElevation, sinMin_};
}

TVector TSiteSight::Look(const TVector& satFixedPos) const {
  return ToNEU({sinLat_, cosLat_, sinLon_, cosLon_}, VecSub(satFixedPos, pos_));
}

bool TSiteSight::Sees(const TVector& satFixedPos) const {
  TVector neu = Look(satFixedPos);
  // Well below the horizon the arc tangent is negative, well above it
  // positive; only a minimum elevation of the other sign needs the angle.
  // The margin keeps the quotient clear of underflow, where the sign could
  // be lost.
  constexpr double kClear = 1e-9;  // km
  if (neu.z < -kClear && minElevation_ >= 0) return false;
  if (neu.z > kClear && minElevation_ <= 0) return true;
  return ElevationOf(neu) >= minElevation_;
}

// The elevation reaches the minimum where up - |neu| sin(minimum) does
// zero, and that moves by at most 1 + |sin(minimum)| times as far as the
// satellite. The margin leaves Sees' rounding far behind.
double TSiteSight::Clearance(const TVector& satFixedPos) const {
  if (!(std::fabs(minElevation_) < 1.5)) return 0;
  TVector neu = Look(satFixedPos);
  double len = std::sqrt(neu.x * neu.x + neu.y * neu.y + neu.z * neu.z);
  double gap = neu.z - len * sinMin_;
  double clear = (-gap - 1e-3 - 1e-8 * len) / (1 + std::fabs(sinMin_));
  return clear > 0 ? clear : 0;
}

void TSiteSight::SeesFour(const TSatState* states, bool* seen, TStepBuild build) const {
  SeesStepBlock(block_, states, seen, build);
}
