/*
 * Finds ground points at a given azimuth and angular radius from a centre, and tests whether the
 * Earth hides a point. Both outline functions share one spherical-triangle solution in geodetic
 * coordinates. The hiding test uses Earth-centred vectors alone.
 */
#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"

namespace {

TVector FootprintPointAround(const TVector& g, double azimuth, double angularRadius) {
  double A = NormAngle(azimuth);
  double D = std::fabs(NormAngle(angularRadius));
  // A radius past half a turn is reached from the other side: 200 degrees at azimuth 30 becomes
  // 160 at 210.
  if (D > kPi) {
    D = NormAngle(kTwoPi - D);
    A = NormAngle(A + kPi);
  }
  double lat1 = g.x, lon1 = g.y;
  if (lon1 < 0) lon1 += kTwoPi;
  double sinLat1 = std::sin(lat1), cosLat1 = std::cos(lat1);
  double s = std::cos(A) * cosLat1 * std::sin(D) + sinLat1 * std::cos(D);
  double lat2 = ClampLatitude(ArcSin(s));
  double c = (std::cos(D) - sinLat1 * s) / (cosLat1 * std::cos(lat2));
  double dLon;
  if (c >= 1)
    dLon = 0;
  else if (c <= -1)
    dLon = kPi;
  else if (std::isnan(c))
    dLon = 0;  // a centre or point at a pole: every longitude is the same place
  else
    dLon = ArcCos(c);
  // The arc cosine gives only the size; azimuths beyond pi lead west.
  if (A > kPi) dLon = -dLon;
  double lon2 = NormAngleSigned(lon1 + dLon);
  return GeodeticToFixed({lat2, lon2, 0});
}

}  // namespace

TVector FootprintPoint(const TVector& centre, double azimuth, double angularRadius) {
  return FootprintPointAround(FixedToGeodetic(centre), azimuth, angularRadius);
}

void Footprint(const TSatState& state, TFootprint& points) {
  double D = ArcCos(kMeanRadius / VecLen(state.FixedPos));
  // Around the satellite's exact sub-point.
  const TVector centre = SatelliteGeodetic(state.FixedPos);
  // Azimuths run from 0 to 360 degrees, so the last point closes the ring.
  for (int i = 0; i < kFootprintPoints; ++i) points[i] = FootprintPointAround(centre, i * 10 * kDegToRad, D);
}

bool LineOfSight(const TVector& a, const TVector& b) {
  double lb = VecLen(b);
  if (lb > 1e7 || lb < kHidingLowerBound) return false;
  double aa = VecDot(a, a);
  double ab = VecDot(a, b);
  // Squared distance of b from the axis through a; rounding can take it just below zero.
  double q = VecDot(b, b) - ab * ab / aa;
  if (q < 0) q = -q;
  double rho = std::sqrt(q);
  double k = ab / aa;
  double w = q != 0 ? Tangent(ArcTan2(kMeanRadius, q)) * k : 0;
  return k >= 0 || rho >= kMeanRadius - w;
}
