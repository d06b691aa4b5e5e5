#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/sincos.h"

double DeltaT(double y) { return (y - 1950) * 0.747622 + 26.465 + 1.886913 * SinCos(kTwoPi * (y - 1975) / 33).s; }

// Low-precision solar theory counted in Julian centuries from 1900.
TVector SunPosition(double t) {
  double d = t + 2440587.5 - 2415020;
  double year = d / 365.25 + 1900;
  double T = (d + DeltaT(year) / 86400) / 36525;
  double M = FMod(FMod(35999.04975 * T, 360) + 358.47583 - (1.5e-4 + 3.3e-6 * T) * T * T, 360);
  double L = FMod(FMod(36000.76892 * T, 360) + 279.69668 + 3.025e-4 * T * T, 360);
  double ecc = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
  TSinCos m = SinCos(M * kDegToRad);
  double sin2M = 2 * m.s * m.c;
  double sin3M = m.s * (3 - 4 * m.s * m.s);
  double C = (1.91946 - (0.004789 + 1.4e-5 * T) * T) * m.s + (0.020094 - 1e-4 * T) * sin2M + 2.93e-4 * sin3M;
  // The angles below only go into sines and cosines, which need no
  // reduction to one turn first.
  TSinCos node = SinCos((259.18 - 1934.142 * T) * kDegToRad);
  double sinNode = node.s, cosNode = node.c;
  double lambda = (L + C - (0.00569 - 0.00479 * sinNode)) * kDegToRad;
  double cosNu = SinCosAfterStep(m, C * kDegToRad).c;  // true anomaly M + C; C is under 2 degrees
  double r = (1 - ecc * ecc) * 1.0000002 / (1 + ecc * cosNu) * kAstronomicalUnit;
  double obliquity = (23.452294 - (0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * cosNode) * kDegToRad;
  TSinCos l = SinCos(lambda);
  TSinCos ob = SinCos(obliquity);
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
