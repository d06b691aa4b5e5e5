#include "common/numberfield.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ParseLong, WholeTextMustBeAnInteger) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"123", 123},
      {"-45", -45},
      {"  7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--5", std::nullopt},
      {"5-", std::nullopt},
      {"1 2", std::nullopt},
      {"7 ", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLong(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseReal, WholeTextMustBeANumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"51.6416", 51.6416}, {"-0.5", -0.5},    {"3", 3.0},         {".5", 0.5},
      {"5.", 5.0},          {" 12.25", 12.25}, {"1e3", 1000.0},    {"1E+2", 100.0},
      {"", std::nullopt},   {"-", std::nullopt}, {".", std::nullopt}, {"-.", std::nullopt},
      {"1.2.3", std::nullopt}, {"1-2", std::nullopt}, {"1.5x", std::nullopt},
      {"1e", std::nullopt}, {"1e999", std::nullopt}, {"nan", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(RealField, ShownWithTheLineLengthAsWidthAndCut) {
  struct Case {
    double value;
    int maxLen, decimals;
    const char* text;
  } cases[] = {
      {51.6416, 16, 10, "   51.6416000000"},
      {-123.45678, 8, 4, "-123.456"},  // rounded to -123.4568, then cut
      {0.0, 8, 4, "  0.0000"},
      {-0.0, 8, 4, "  0.0000"},
      {1.5, 4, 2, "1.50"},
      {1e300, 10, 2, "1000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RealFieldText(c.value, c.maxLen, c.decimals), c.text) << c.value;
}

TEST(RealField, DecimalsLeaveRoomForDigitAndPoint) {
  EXPECT_EQ(RealFieldDecimals(10, 16), 10);
  EXPECT_EQ(RealFieldDecimals(10, 8), 6);
  EXPECT_EQ(RealFieldDecimals(3, 2), 0);
  EXPECT_EQ(RealFieldDecimals(3, 0), 0);
}

TEST(RangeMessage, BoundsWrittenIntoTheText) {
  EXPECT_EQ(LongRangeMessage(70, 99), "Number must be from 70 to 99.");
  EXPECT_EQ(LongRangeMessage(-5, 0), "Number must be from -5 to 0.");
  // The bounds of a real line keep the blanks that right-align them.
  EXPECT_EQ(RealRangeMessage(-90, 90, 16, 10),
            "Number must be from   -90.0000000000 to    90.0000000000");
  EXPECT_EQ(RealRangeMessage(0, 1.5, 6, 2), "Number must be from   0.00 to   1.50");
}

}  // namespace
