#include <algorithm>
#include <cmath>

#include "orbit/elevation.h"
#include "orbit/numeric.h"
#include "orbit/placeframe.h"
#include "orbit/propagator.h"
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

namespace {

// The most the site may lean from the orbit plane, seen from the centre,
// while RoundTime counts on the site's place round the plane's normal
// turning no faster than the plane over the cosine of this.
constexpr double kMaxLean = 1.2;  // rad
const double kCosMaxLean = std::cos(kMaxLean);

}  // namespace

// Round the plane's normal n, in the frame that turns with the node, where
// the mean plane stands still, theta is the angle from the site's direction
// s, projected on the plane, to the satellite's direction D: phi_D - phi_S.
// phi_D' lies within [turnLo, turnHi] (the bound). s turns about the pole
// at the sidereal rate less the node's, at most planeRate, so its angle
// beta from the plane changes by at most planeRate a day, and, while beta
// stays under kMaxLean, phi_S by at most planeRate / cos kMaxLean. Until
// then theta is continuous and rises at between lo = turnLo - that > 0 and
// hi = turnHi + that. A direction within the cap's angle A of s, D within
// planeSlack of the plane, has |theta| <= A + planeSlack: a point of the
// plane lies from s by at least their angle round n (its cosine is cos
// beta cos theta). So with theta past A' = A + planeSlack, and rising, the
// satellite can come into the cap only where theta reaches 2 pi - A', no
// sooner than (2 pi - A' - theta) / hi. The position's margin moves theta
// by at most margin / cos planeSlack; the sidereal angle's step at
// midnight and the rounding here stay far below the millionth added.
double TSiteSight::RoundTime(const TVector& satFixedPos, const TVector& normal, const TSightCap& cap,
                             const TMotionBound& bound, double margin) const {
  if (!(cap.angle >= 0 && bound.turnLo > 0 && bound.planeRate > 0 && bound.planeSlack < 1)) return 0;
  const double siteTurn = bound.planeRate / kCosMaxLean;
  const double lo = bound.turnLo - siteTurn, hi = bound.turnHi + siteTurn;
  if (!(lo > 0)) return 0;
  const double across = VecDot(dir_, normal);
  const TVector onPlane = VecSub(dir_, VecScale(normal, across));
  // Coming towards the cap (theta past pi) the arc to it says as much.
  const double sinTheta = VecDot(VecCross(onPlane, satFixedPos), normal);
  if (!(sinTheta > 0)) return 0;
  // beta <= tan beta.
  const double s = std::min(1.0, std::fabs(across));
  const double lean = s / std::sqrt(std::max(1 - s * s, 1e-300)) + 1e-6;
  if (!(lean < kMaxLean)) return 0;
  const double theta = std::atan2(sinTheta, VecDot(onPlane, satFixedPos));
  // cos x >= 1 - x^2 / 2.
  const double m = margin / (1 - 0.5 * bound.planeSlack * bound.planeSlack) + 1e-6;
  const double edge = cap.angle + bound.planeSlack + m;
  if (!(theta - m > edge)) return 0;
  const double round = (kTwoPi - edge - theta - m) / hi;
  const double leaning = (kMaxLean - lean) / bound.planeRate;
  const double until = std::min(round, leaning);
  return until > 0 ? until : 0;
}
