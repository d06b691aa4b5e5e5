#pragma once

#include <cmath>

#include "orbit/numeric.h"

// std::fmod(x, kTwoPi) to within the last bit of the result, without the
// library's bit-by-bit loop. The model's angles are reduced this way many
// times per call. Internal to orbit.
inline double RemTwoPi(double x) {
  if (!(std::fabs(x) < 1e6)) return std::fmod(x, kTwoPi);
  // kTwoPi in two parts: the first has 33 significant bits, so k times it
  // is exact and so is its difference with x; the second is the rest.
  constexpr double kHi = 6.2831853069365025;
  constexpr double kLo = 2.430837753308879e-10;
  static_assert(kHi + kLo == kTwoPi);
  double k = static_cast<double>(static_cast<long>(x * (1 / kTwoPi)));
  double r = (x - k * kHi) - k * kLo;
  // The quotient may round across a whole number: keep x's sign and
  // |r| < 2pi as fmod does.
  if (x >= 0) {
    if (r < 0) r += kTwoPi;
    if (r >= kTwoPi) r -= kTwoPi;
  } else {
    if (r > 0) r -= kTwoPi;
    if (r <= -kTwoPi) r += kTwoPi;
  }
  return r;
}
