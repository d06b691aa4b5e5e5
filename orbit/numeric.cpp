/*
 * Reduces angles and evaluates inverse trigonometry, settling the boundary inputs before a
 * division or root can fail on them.
 */
#include "orbit/numeric.h"

#include <cmath>

#include "orbit/arctan.h"

double NormAngle(double x) {
  if (x >= kTwoPi) return x - kTwoPi * std::trunc(x / kTwoPi);
  // One turn more than the whole ones in -x lifts the result above zero: -7 becomes -7 + 2 * 2pi,
  // about 5.57.
  if (x < 0) return x + kTwoPi * (std::trunc(-x / kTwoPi) + 1);
  return x;
}

double NormAngleSigned(double x) {
  double r = NormAngle(x);
  return r > kPi ? r - kTwoPi : r;
}

double ClampLatitude(double x) {
  if (x > kHalfPi) return kHalfPi;
  if (x < -kHalfPi) return -kHalfPi;
  return x;
}

double ArcTan2(double y, double x) {
  if (x == 0 && y == 0) return 0;
  if (x == 0) x = 1e-10;
  if (y == 0) y = 1e-10;
  double a = ArcTanOfRatio(std::fabs(y), std::fabs(x));
  double r = x > 0 ? a : kPi - a;
  return y < 0 ? -r : r;
}

double ArcSin(double x) {
  if (x >= 1) return kHalfPi;
  if (x <= -1) return -kHalfPi;
  // The exits above keep 1 - x * x positive, so the divisor is not zero.
  return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCos(double x) {
  if (x >= 1) return 0;
  if (x <= -1) return kPi;
  if (x == 0) return kHalfPi;
  double r = std::atan(std::sqrt(1 - x * x) / x);
  // A negative x makes atan negative: -0.5 gives -pi/3, moved to 2pi/3.
  return r < 0 ? r + kPi : r;
}

double Tangent(double x) {
  double c = std::cos(x);
  return c == 0 ? 1.7e308 : std::sin(x) / c;
}

double FMod(double a, double b) {
  double k = std::trunc(std::fabs(a) / b);
  // With b = 3, a = -7 has k = 2 and gives -7 + 9 = 2.
  return a >= 0 ? a - b * k : a + b * (k + 1);
}
