/*
 * Holds the angle, inverse-function and sine and cosine helpers to the standard library, and pins
 * their results where the library would give NaN or a negative remainder. Exact comparisons mark
 * results that must equal a given constant, such as a clamped limit, and tolerances cover
 * rounding. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sincos.h"

namespace {

// -7 needs two turns: the first gives about -0.717, still negative, and the second 5.566.
TEST(NormAngle, ReducesIntoOneTurnAtTheBoundaries) {
  struct Case {
    double in, out;
  } cases[] = {
      {-7, -7 + 4 * kPi}, {kTwoPi, 0}, {-0.5, kTwoPi - 0.5}, {0, 0},
      {7, 7 - kTwoPi},    {-kTwoPi, kTwoPi},  // an exact negative multiple gives a full turn
      {3 * kTwoPi + 1, 1}, {kTwoPi - 1e-12, kTwoPi - 1e-12},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormAngle(c.in), c.out, 1e-12) << c.in;
}

// A half turn keeps its plus sign, but pi + 0.1 must wrap to -pi + 0.1.
TEST(NormAngle, SignedFormLiesInHalfTurns) {
  EXPECT_NEAR(NormAngleSigned(kPi + 0.1), -kPi + 0.1, 1e-12);
  EXPECT_NEAR(NormAngleSigned(kPi), kPi, 1e-15);
  EXPECT_NEAR(NormAngleSigned(-0.25), -0.25, 1e-12);
}

TEST(ArcTan2, CoversAllQuadrantsAndTheAxes) {
  struct Case {
    double y, x;
  } cases[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {2, 0.5}, {-0.3, -4}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (const Case& c : cases) EXPECT_NEAR(ArcTan2(c.y, c.x), std::atan2(c.y, c.x), 1e-9) << c.y << "," << c.x;
  EXPECT_EQ(ArcTan2(0, 0), 0);
}

// A cosine can round to just above 1, where std::acos gives NaN, so the clamp must return the
// exact limit.
TEST(InverseFunctions, ClampOutOfRangeArguments) {
  EXPECT_EQ(ArcSin(1.5), kHalfPi);
  EXPECT_EQ(ArcSin(-1), -kHalfPi);
  EXPECT_NEAR(ArcSin(0.3), std::asin(0.3), 1e-15);
  EXPECT_EQ(ArcCos(1.0000001), 0);
  EXPECT_EQ(ArcCos(-2), kPi);
  EXPECT_EQ(ArcCos(0), kHalfPi);
  EXPECT_NEAR(ArcCos(-0.4), std::acos(-0.4), 1e-15);
  EXPECT_NEAR(ArcCos(0.9), std::acos(0.9), 1e-15);
  EXPECT_EQ(ClampLatitude(2), kHalfPi);
  EXPECT_EQ(ClampLatitude(-2), -kHalfPi);
  EXPECT_NEAR(Tangent(0.5), std::tan(0.5), 1e-15);
  EXPECT_NEAR(Power(8, 1.0 / 3), 2, 1e-15);
}

TEST(FMod, NegativeDividendsGiveThePositiveRemainder) {
  EXPECT_DOUBLE_EQ(FMod(370, 360), 10);
  EXPECT_DOUBLE_EQ(FMod(-10, 360), 350);
  EXPECT_DOUBLE_EQ(FMod(-720, 360), 360);  // an exact negative multiple gives b
  EXPECT_DOUBLE_EQ(FMod(720, 360), 0);
}

// The propagation's own sine and cosine must be as good as the library's.
TEST(SinCos, AgreesWithTheLibraryToRounding) {
  for (double x = -200; x <= 200; x += 0.0123) {
    TSinCos sc = SinCos(x);
    // The bound is absolute, so near a zero crossing it does not demand full relative precision.
    ASSERT_NEAR(sc.s, std::sin(x), 4e-16) << x;
    ASSERT_NEAR(sc.c, std::cos(x), 4e-16) << x;
  }
  for (double x : {0.0, kHalfPi, kPi, -kPi, 3 * kHalfPi, kPi / 4, -kPi / 4, 1e-300, 5e5, 2e6}) {
    TSinCos sc = SinCos(x);
    EXPECT_NEAR(sc.s, std::sin(x), 4e-16) << x;
    EXPECT_NEAR(sc.c, std::cos(x), 4e-16) << x;
  }
  EXPECT_TRUE(std::isnan(SinCos(NAN).s));
}

TEST(SinCos, SmallStepsFromAKnownAngle) {
  for (double x : {0.0, 0.7, -2.5, 3.1}) {
    for (double d = -kSmallStep; d <= kSmallStep; d += kSmallStep / 37) {
      // The result carries the rounding of the starting pair as well as of the step, hence a bound
      // wider than 4e-16.
      TSinCos sc = SinCosAfterStep(SinCos(x), d);
      ASSERT_NEAR(sc.s, std::sin(x + d), 6e-16) << x << " " << d;
      ASSERT_NEAR(sc.c, std::cos(x + d), 6e-16) << x << " " << d;
    }
  }
}

}  // namespace
