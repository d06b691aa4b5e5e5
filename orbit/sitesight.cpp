#include <algorithm>
#include <cmath>

#include "orbit/elevation.h"
#include "orbit/numeric.h"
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
  radius_ = VecLen(sitePos);
  // The up of Look's frame and the direction from the centre differ by
  // the geodetic latitude's lean, a fifth of a degree at most.
  const TVector up{f.cosLat * f.cosLon, f.cosLat * f.sinLon, f.sinLat};
  const double lean = std::atan2(VecLen(VecCross(up, sitePos)), VecDot(up, sitePos));
  coneElevation_ = minElevation - lean - 1e-9;
  cosCone_ = std::cos(coneElevation_);
  dir_ = radius_ > 0 ? VecScale(sitePos, 1 / radius_) : TVector{};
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

// Sees sees a place when it lies in the cone from the site around up whose
// sides rise by the minimum elevation; that cone lies within the one around
// the direction from the centre whose sides rise by coneElevation_. A ray
// of that cone leaving the site gamma from the outward direction reaches
// the sphere of radius high at gamma - asin(radius sin gamma / high) from
// the site's direction, seen from the centre; that grows with gamma and
// with the distance along the ray, so the cone's places within high lie
// inside the cap of half-angle acos(radius cos m / high) - m around the
// site's direction, m the cone's elevation.
TSightCap TSiteSight::CapOf(double high) const {
  if (!(radius_ > 0 && high > radius_ && std::fabs(coneElevation_) < 1.5)) return {};
  // The margin leaves the rounding of the angles here and below far behind.
  const double angle = std::acos(radius_ * cosCone_ / high) - coneElevation_ + 1e-6;
  return {angle, std::sin(angle), std::cos(angle)};
}

namespace {

// x from its sine and cosine, or less, without inverse functions:
// asin y >= y + y^3 / 6 + 3 y^5 / 40 (the series' first terms, all the
// others positive), and x = pi/2 + asin(-cos x) past a right angle.
// 0 for x <= 0.
double AngleOver(double sinX, double cosX) {
  if (!(sinX > 0)) return 0;
  auto asinBelow = [](double y) {
    double y2 = y * y;
    return y * (1 + y2 * (1.0 / 6 + y2 * (3.0 / 40)));
  };
  return cosX >= 0 ? asinBelow(std::min(1.0, sinX)) : kHalfPi + asinBelow(std::min(1.0, -cosX));
}

}  // namespace

double TSiteSight::ArcClearance(const TVector& satFixedPos, const TSightCap& cap) const {
  if (!(cap.angle >= 0)) return 0;
  const double len = VecLen(satFixedPos);
  if (!(len > 0)) return 0;
  // The angle between the position and the site's direction, less the cap's.
  const double c = VecDot(satFixedPos, dir_) / len, s = VecLen(VecCross(satFixedPos, dir_)) / len;
  return AngleOver(s * cap.cosA - c * cap.sinA, c * cap.cosA + s * cap.sinA);
}

double TSiteSight::PlaneClearance(const TVector& normal, const TSightCap& cap) const {
  if (!(cap.angle >= 0)) return -INFINITY;
  // The site's direction lies asin |dir . normal| from the plane.
  const double s = std::min(1.0, std::fabs(VecDot(dir_, normal))), c = std::sqrt(1 - s * s);
  const double sinX = s * cap.cosA - c * cap.sinA, cosX = c * cap.cosA + s * cap.sinA;
  // x <= sin x for x <= 0.
  return sinX > 0 ? AngleOver(sinX, cosX) : sinX - 1e-12;
}
