#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/sincos.h"

double DeltaT(double y) { return (y - 1950) * 0.747622 + 26.465 + 1.886913 * SinCos(kTwoPi * (y - 1975) / 33).s; }

namespace {

constexpr double kObliquity1900 = 23.452294;  // degrees
const TSinCos kObliquity1900SinCos = SinCos(kObliquity1900 * kDegToRad);

}  // namespace

// Low-precision solar theory counted in Julian centuries from 1900. The
// angles only go into sines and cosines, so they are not reduced to one
// turn first.
TVector SunPosition(double t) {
  double d = t + 2440587.5 - 2415020;
  double year = d * (1 / 365.25) + 1900;
  double T = (d + DeltaT(year) * (1.0 / 86400)) * (1 / 36525.0);
  double M = 35999.04975 * T + 358.47583 - (1.5e-4 + 3.3e-6 * T) * T * T;
  double L = 36000.76892 * T + 279.69668 + 3.025e-4 * T * T;
  double ecc = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
  TSinCos m = SinCos(M * kDegToRad);
  double sin2M = 2 * m.s * m.c;
  double sin3M = m.s * (3 - 4 * m.s * m.s);
  double C = (1.91946 - (0.004789 + 1.4e-5 * T) * T) * m.s + (0.020094 - 1e-4 * T) * sin2M + 2.93e-4 * sin3M;
  TSinCos node = SinCos((259.18 - 1934.142 * T) * kDegToRad);
  double lambda = (L + C - (0.00569 - 0.00479 * node.s)) * kDegToRad;
  double cosNu = SinCosAfterStep(m, C * kDegToRad).c;  // true anomaly M + C; C is under 2 degrees
  double r = (1 - ecc * ecc) * 1.0000002 / (1 + ecc * cosNu) * kAstronomicalUnit;
  // The obliquity moves by hundredths of a degree from its 1900 value.
  double obliquityStep = (-(0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * node.c) * kDegToRad;
  TSinCos ob = SinCosAfterStep(kObliquity1900SinCos, obliquityStep);
  TSinCos l = SinCos(lambda);
  return {r * l.c, r * l.s * ob.c, r * l.s * ob.s};
}

bool IsSunlit(const TVector& p, double t) {
  TVector sun = SunPosition(t);
  double sunDist = VecLen(sun);
  double b = -VecDot(p, sun) / sunDist;  // how far behind the Earth, along the anti-sun line
  double k = b / sunDist;
  double rho2 = VecDot(p, p) - b * b;
  double rho = rho2 > 0 ? std::sqrt(rho2) : 0;
  double shadow = kEarthRadius + kSunMinusEarthRadius * k;
  return !(k > 0 && rho < shadow);
}
