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
  long quadrant = static_cast<long>(x * kTwoOverPi + std::copysign(0.5, x));
  double k = static_cast<double>(quadrant);
  // Each part of pi/2 has 33 significant bits, so k times it is exact.
  double r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  // Taylor series to r^15 for the sine and r^16 for the cosine (below an ulp
  // on [-pi/4, pi/4]), summed in pairs so the terms do not wait on each
  // other; the sine's terms in the first lane, the cosine's in the second,
  // so one instruction serves both.
  using V = double __attribute__((vector_size(16)));
  double r2 = r * r;
  V v2 = {r2, r2};
  V v4 = v2 * v2;
  V v8 = v4 * v4;
  V p01 = V{-1.0 / 6, 1.0 / 24} + v2 * V{1.0 / 120, -1.0 / 720};
  V p23 = V{-1.0 / 5040, 1.0 / 40320} + v2 * V{1.0 / 362880, -1.0 / 3628800};
  V p45 = V{-1.0 / 39916800, 1.0 / 479001600} + v2 * V{1.0 / 6227020800, -1.0 / 87178291200};
  V p6 = {-1.0 / 1307674368000, 1.0 / 20922789888000};
  V p = (p01 + v4 * p23) + v8 * (p45 + v4 * p6);
  // sin r = r + r^3 p_s, cos r = (1 - r^2/2) + r^4 p_c.
  V sc = V{r, 1.0 - 0.5 * r2} + V{r * r2, v4[1]} * p;
  // The quadrant without branches (the angles arrive in no predictable
  // order): each quarter turn swaps the two and changes a sign, which two
  // multipliers from a table do for both at once.
  static constexpr V kBySin[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  static constexpr V kByCos[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  int q = static_cast<int>(quadrant & 3);
  V out = V{sc[0], sc[0]} * kBySin[q] + V{sc[1], sc[1]} * kByCos[q];
  return {out[0], out[1]};
}

// Largest step SinCosAfterStep takes to full precision.
inline constexpr double kSmallStep = 0.2;

// sincos(x + d) from sc = sincos(x) for a small step |d| <= kSmallStep: the
// step's own sine and cosine as short series (to d^11 and d^12, far below
// rounding there), then the sum formulas.
inline TSinCos SinCosAfterStep(TSinCos sc, double d) {
  using V = double __attribute__((vector_size(16)));
  double d2 = d * d;
  V v2 = {d2, d2};
  V v4 = v2 * v2;
  if (std::fabs(d) <= 0.005) {
    // The last Newton steps and a near-circular orbit's start are this
    // small: to d^5 and d^6 is as exact there (the next terms are below
    // 1e-17 of the sum) and a few steps shorter on the iteration's chain.
    V step = (V{1, 1} - v2 * V{1.0 / 6, 0.5}) + v4 * (V{1.0 / 120, 1.0 / 24} - v2 * V{0, 1.0 / 720});
    double sd = d * step[0], cd = step[1];
    return {sc.s * cd + sc.c * sd, sc.c * cd - sc.s * sd};
  }
  V v8 = v4 * v4;
  // Summed in pairs, as in SinCos (this sits on the Newton iteration's
  // chain): sin d / d in the first lane, cos d in the second.
  V inner = (V{1.0 / 120, 1.0 / 24} - v2 * V{1.0 / 5040, 1.0 / 720}) +
            v4 * (V{1.0 / 362880, 1.0 / 40320} - v2 * V{1.0 / 39916800, 1.0 / 3628800});
  inner += v8 * V{0, 1.0 / 479001600};
  V step = (V{1, 1} - v2 * V{1.0 / 6, 0.5}) + v4 * inner;
  double sd = d * step[0], cd = step[1];
  return {sc.s * cd + sc.c * sd, sc.c * cd - sc.s * sd};
}
