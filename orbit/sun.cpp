#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/sincos.h"

double DeltaT(double y) { return (y - 1950) * 0.747622 + 26.465 + 1.886913 * SinCos(kTwoPi * (y - 1975) / 33).s; }

namespace {

constexpr double kObliquity1900 = 23.452294;  // degrees
const TSinCos kObliquity1900SinCos = SinCos(kObliquity1900 * kDegToRad);
// The mean longitude less the mean anomaly at T = 0: the longitude of the
// perigee, which moves by under two degrees a century.
constexpr double kPerigee1900 = 279.69668 - 358.47583;  // degrees
const TSinCos kPerigee1900SinCos = SinCos(kPerigee1900 * kDegToRad);

// Low-precision solar theory counted in Julian centuries from 1900, and the
// distance it gives. The angles only go into sines and cosines, so they are
// not reduced to one turn first.
TVector Sun(double t, double& distance) {
  double d = t + 2440587.5 - 2415020;
  double year = d * (1 / 365.25) + 1900;
  double T = (d + DeltaT(year) * (1.0 / 86400)) * (1 / 36525.0);
  double M = 35999.04975 * T + 358.47583 - (1.5e-4 + 3.3e-6 * T) * T * T;
  double ecc = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
  TSinCos m = SinCos(M * kDegToRad);
  double sin2M = 2 * m.s * m.c;
  double sin3M = m.s * (3 - 4 * m.s * m.s);
  double C = (1.91946 - (0.004789 + 1.4e-5 * T) * T) * m.s + (0.020094 - 1e-4 * T) * sin2M + 2.93e-4 * sin3M;
  TSinCos node = SinCos((259.18 - 1934.142 * T) * kDegToRad);
  TSinCos nu = SinCosAfterStep(m, C * kDegToRad);  // true anomaly M + C; C is under 2 degrees
  double r = (1 - ecc * ecc) * 1.0000002 / (1 + ecc * nu.c) * kAstronomicalUnit;
  // The obliquity moves by hundredths of a degree from its 1900 value.
  double obliquityStep = (-(0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * node.c) * kDegToRad;
  TSinCos ob = SinCosAfterStep(kObliquity1900SinCos, obliquityStep);
  // The apparent longitude L + C - (0.00569 - 0.00479 sin node), with the
  // mean longitude L = 36000.76892 T + 279.69668 + 3.025e-4 T^2, is the
  // true anomaly turned by the perigee's longitude less the aberration and
  // nutation; that turn stays a small step from its 1900 value for the
  // centuries around now, so its sine and cosine come cheap.
  double perigeeStep =
      (1.71917 * T + (4.525e-4 + 3.3e-6 * T) * T * T - (0.00569 - 0.00479 * node.s)) * kDegToRad;
  TSinCos l;
  if (std::fabs(perigeeStep) <= kSmallStep) {
    TSinCos w = SinCosAfterStep(kPerigee1900SinCos, perigeeStep);
    l = {nu.s * w.c + nu.c * w.s, nu.c * w.c - nu.s * w.s};
  } else {
    double L = 36000.76892 * T + 279.69668 + 3.025e-4 * T * T;
    l = SinCos((L + C - (0.00569 - 0.00479 * node.s)) * kDegToRad);
  }
  distance = r;
  return {r * l.c, r * l.s * ob.c, r * l.s * ob.s};
}

}  // namespace

TVector SunPosition(double t) {
  double distance;
  return Sun(t, distance);
}

TSunPlace SunPlace(double t) {
  TSunPlace place;
  place.pos = Sun(t, place.distance);
  return place;
}

bool IsSunlit(const TVector& p, double t) { return IsSunlit(p, SunPlace(t)); }

bool IsSunlit(const TVector& p, const TSunPlace& place) {
  const TVector& sun = place.pos;
  double inverse = 1 / place.distance;
  double b = -VecDot(p, sun) * inverse;  // how far behind the Earth, along the anti-sun line
  double k = b * inverse;
  double rho2 = VecDot(p, p) - b * b;
  double shadow = kEarthRadius + kSunMinusEarthRadius * k;
  // In the shadow when behind the Earth and nearer the line than the
  // shadow's radius there (compared squared: that radius is positive).
  return !(k > 0 && rho2 < shadow * shadow);
}
