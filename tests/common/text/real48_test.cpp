/*
 * Checks the conversion between double and the six-byte real format in both directions. A table of
 * hand-written images is decoded and encoded again, and further tests cover precision, a rounding
 * carry and values outside the range. DoubleToReal48 reports through its result whether the value
 * fits and writes the bytes to its second argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/text/real48.h"

namespace {

// Byte images of the earlier versions' reals, written out by hand:
// exponent byte (bias 129), then the mantissa low byte first, sign on top.
struct Fixture {
  TReal48 bytes;
  // For 100 = 1.5625 * 2^6 the exponent byte is 129 + 6 = 0x87 and the top byte is 0.5625 * 128 =
  // 0x48. The sign adds 0x80, giving 0xC8 for -100.
  double value;
} const kFixtures[] = {
    {{0x81, 0, 0, 0, 0, 0x00}, 1.0},
    {{0x81, 0, 0, 0, 0, 0x80}, -1.0},
    {{0x80, 0, 0, 0, 0, 0x00}, 0.5},
    {{0x82, 0, 0, 0, 0, 0x40}, 3.0},
    {{0x87, 0, 0, 0, 0, 0x48}, 100.0},
    {{0x87, 0, 0, 0, 0, 0xC8}, -100.0},
    {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
    {{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}, 3.1415926535883045},
    {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2 - std::ldexp(1, -39)},
};

TEST(Real48, DecodesHandMadeBytes) {
  for (const Fixture& f : kFixtures) EXPECT_NEAR(Real48ToDouble(f.bytes), f.value, std::fabs(f.value) * 1e-14);
  EXPECT_EQ(Real48ToDouble({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(Real48ToDouble({0, 0xFF, 0x12, 0x34, 0x56, 0xF8}), 0.0);  // exponent 0 is zero whatever follows
  // The largest value: exponent byte 255 means 2^126 after scaling by the bias, with all 39
  // mantissa bits set.
  EXPECT_EQ(Real48ToDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), std::ldexp(2 - std::ldexp(1, -39), 126));
}

TEST(Real48, EncodesToTheSameBytes) {
  for (const Fixture& f : kFixtures) {
    TReal48 b{};
    ASSERT_TRUE(DoubleToReal48(f.value, b));
    EXPECT_EQ(b, f.bytes) << f.value;
  }
  // Filled beforehand, so that zero has to overwrite all six bytes.
  TReal48 b{1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(DoubleToReal48(0.0, b));
  EXPECT_EQ(b, (TReal48{}));
}

TEST(Real48, RoundTripKeeps39Bits) {
  double x = 1.234567890123e-30;
  while (x < 1e37) {
    for (double v : {x, -x}) {
      TReal48 b;
      ASSERT_TRUE(DoubleToReal48(v, b));
      // With 39 stored bits after the implied leading one, rounding to nearest is off by at most
      // half a unit, or 2^-40 of the value.
      ASSERT_NEAR(Real48ToDouble(b), v, std::fabs(v) * std::ldexp(1, -40)) << v;
    }
    // A factor that is no power of two changes the mantissa along with the exponent.
    x *= 3.7;
  }
}

TEST(Real48, RoundingCarriesIntoTheExponent) {
  TReal48 b;
  // The double just below 2 has more one bits than fit, so rounding carries through the whole
  // mantissa. The exponent goes from 0x81 to 0x82 and the mantissa becomes zero.
  ASSERT_TRUE(DoubleToReal48(std::nextafter(2.0, 0.0), b));
  EXPECT_EQ(b, (TReal48{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, OutOfRangeValues) {
  TReal48 b{9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(DoubleToReal48(1e39, b));
  EXPECT_FALSE(DoubleToReal48(std::numeric_limits<double>::infinity(), b));
  EXPECT_FALSE(DoubleToReal48(std::nan(""), b));
  // A refused value leaves the output untouched.
  EXPECT_EQ(b, (TReal48{9, 9, 9, 9, 9, 9}));
  ASSERT_TRUE(DoubleToReal48(1e-45, b));  // below the smallest: zero
  EXPECT_EQ(b, (TReal48{}));
}

}  // namespace
