#pragma once

#include <cmath>

// Sine and cosine of one angle together, for the propagation and sun hot
// paths: one reduction to [-pi/4, pi/4] and two short polynomials instead of
// two library calls. Agrees with std::sin/std::cos to about one unit in the
// last place; large arguments fall back to the library. Internal to orbit.
struct TSinCos {
  double s, c;
};

inline TSinCos SinCos(double x) {
  if (!(std::fabs(x) < 1e6)) return {std::sin(x), std::cos(x)};
  // x = k pi/2 + r, with pi/2 split in three so r keeps its precision.
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kPio2Hi = 1.57079632673412561417e+00;
  constexpr double kPio2Mid = 6.07710050630396597660e-11;
  constexpr double kPio2Lo = 2.02226624871116645580e-21;
  long quadrant = static_cast<long>(x * kTwoOverPi + (x < 0 ? -0.5 : 0.5));
  double k = static_cast<double>(quadrant);
  // Each part of pi/2 has 33 significant bits, so k times it is exact.
  double r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  double r2 = r * r;
  double r4 = r2 * r2;
  double r8 = r4 * r4;
  // Taylor series to r^15 and r^16 (below an ulp on [-pi/4, pi/4]), summed
  // in pairs so the terms do not wait on each other.
  double s01 = -1.0 / 6 + r2 * (1.0 / 120);
  double s23 = -1.0 / 5040 + r2 * (1.0 / 362880);
  double s45 = -1.0 / 39916800 + r2 * (1.0 / 6227020800);
  double s6 = -1.0 / 1307674368000;
  double sp = (s01 + r4 * s23) + r8 * (s45 + r4 * s6);
  double sinR = r + r * r2 * sp;
  double c01 = 1.0 / 24 - r2 * (1.0 / 720);
  double c23 = 1.0 / 40320 - r2 * (1.0 / 3628800);
  double c45 = 1.0 / 479001600 - r2 * (1.0 / 87178291200);
  double c6 = 1.0 / 20922789888000;
  double cp = (c01 + r4 * c23) + r8 * (c45 + r4 * c6);
  double cosR = (1.0 - 0.5 * r2) + r4 * cp;
  // Quadrant without branches: the angles arrive in no predictable order.
  int q = static_cast<int>(quadrant & 3);
  double odd = q & 1;
  constexpr double kSinSign[4] = {1, 1, -1, -1};
  constexpr double kCosSign[4] = {1, -1, -1, 1};
  double sv = odd * cosR + (1 - odd) * sinR;
  double cv = odd * sinR + (1 - odd) * cosR;
  return {kSinSign[q] * sv, kCosSign[q] * cv};
}

// Largest step SinCosAfterStep takes to full precision.
inline constexpr double kSmallStep = 0.2;

// sincos(x + d) from sc = sincos(x) for a small step |d| <= kSmallStep: the
// step's own sine and cosine as short series (to d^11 and d^12, far below
// rounding there), then the sum formulas.
inline TSinCos SinCosAfterStep(TSinCos sc, double d) {
  double d2 = d * d;
  double d4 = d2 * d2;
  double d8 = d4 * d4;
  // Summed in pairs, as in SinCos: this sits on the Newton iteration's chain.
  double s = (1 - d2 * (1.0 / 6)) + d4 * ((1.0 / 120 - d2 * (1.0 / 5040)) + d4 * (1.0 / 362880 - d2 * (1.0 / 39916800)));
  double sd = d * s;
  double cd = (1 - 0.5 * d2) + d4 * ((1.0 / 24 - d2 * (1.0 / 720)) + d4 * (1.0 / 40320 - d2 * (1.0 / 3628800)) +
                                     d8 * (1.0 / 479001600));
  return {sc.s * cd + sc.c * sd, sc.c * cd - sc.s * sd};
}
