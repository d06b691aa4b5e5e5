#include "common/text/real48.h"

#include <cmath>

double Real48ToDouble(const TReal48& b) {
  if (b[0] == 0) return 0;
  std::uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | b[i];
  bool negative = (mantissa >> 39) & 1;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  // 1.m times 2^(exponent - 129): an integer of 40 bits scaled down.
  double value = std::ldexp(static_cast<double>(mantissa | (std::uint64_t{1} << 39)), b[0] - 129 - 39);
  return negative ? -value : value;
}

bool DoubleToReal48(double x, TReal48& b) {
  if (!std::isfinite(x)) return false;
  if (x == 0) {
    b = {};
    return true;
  }
  bool negative = x < 0;
  int exp2;
  double frac = std::frexp(std::fabs(x), &exp2);  // [0.5, 1) times 2^exp2
  // 40 significant bits (the leading 1 and 39 stored), rounded to nearest,
  // ties to even.
  double scaled = std::nearbyint(std::ldexp(frac, 40));
  std::uint64_t bits = static_cast<std::uint64_t>(scaled);
  if (bits >> 40) {  // rounded up to the next power of two
    bits >>= 1;
    exp2 += 1;
  }
  // value = 0.1m * 2^exp2 = 1.m * 2^(exp2 - 1); stored exponent = exp2 - 1 + 129.
  int exponent = exp2 + 128;
  if (exponent > 255) return false;
  if (exponent < 1) {
    b = {};
    return true;
  }
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 39) - 1);
  if (negative) mantissa |= std::uint64_t{1} << 39;
  b[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) {
    b[i] = static_cast<std::uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  return true;
}
