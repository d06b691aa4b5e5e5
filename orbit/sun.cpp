#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"

double DeltaT(double y) { return (y - 1950) * 0.747622 + 26.465 + 1.886913 * std::sin(kTwoPi * (y - 1975) / 33); }

// Low-precision solar theory counted in Julian centuries from 1900.
TVector SunPosition(double t) {
  double d = t + 2440587.5 - 2415020;
  double year = d / 365.25 + 1900;
  double T = (d + DeltaT(year) / 86400) / 36525;
  double M = FMod(FMod(35999.04975 * T, 360) + 358.47583 - (1.5e-4 + 3.3e-6 * T) * T * T, 360);
  double L = FMod(FMod(36000.76892 * T, 360) + 279.69668 + 3.025e-4 * T * T, 360);
  double ecc = 0.01675104 - (4.18e-5 + 1.26e-7 * T) * T;
  double Mr = M * kDegToRad;
  double C = (1.91946 - (0.004789 + 1.4e-5 * T) * T) * std::sin(Mr) + (0.020094 - 1e-4 * T) * std::sin(2 * Mr) +
             2.93e-4 * std::sin(3 * Mr);
  double node = FMod(259.18 - 1934.142 * T, 360) * kDegToRad;
  double sinNode = std::sin(node), cosNode = std::cos(node);
  double lambda = FMod((L + C - (0.00569 - 0.00479 * sinNode)) * kDegToRad, kTwoPi);
  double nu = FMod((M + C) * kDegToRad, kTwoPi);
  double r = (1 - ecc * ecc) * 1.0000002 / (1 + ecc * std::cos(nu)) * kAstronomicalUnit;
  double obliquity = (23.452294 - (0.0130125 + (1.64e-6 - 5.03e-7 * T) * T) * T + 0.00256 * cosNode) * kDegToRad;
  double sinL = std::sin(lambda), cosL = std::cos(lambda);
  return {r * cosL, r * sinL * std::cos(obliquity), r * sinL * std::sin(obliquity)};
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
