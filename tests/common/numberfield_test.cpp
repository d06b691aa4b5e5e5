/*
 * Checks how number fields are read, shown and described when out of range. The parsers must take
 * the whole text or refuse it. For reals, the results are compared bit by bit with
 * std::from_chars, over chosen edge cases and a repeatable stream of generated decimals, because
 * more than one reading path has to give the same double. The remaining tests fix the layout of a
 * shown value and of the range messages.
 */
#include "common/numberfield.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Blanks are allowed in front but not behind. A value one past the 32-bit range, such as
// 2147483648, is refused and does not wrap to a negative number.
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

// Digits may be missing on one side of the point but not on both, so \".5\" and \"5.\" are numbers
// and \".\" is not. An exponent needs digits, and a value too large for a double is refused where
// infinity might be expected.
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

TEST(ParseReal, TheBitsTheLibraryParserGives) {
  // Fields as element sets write them, the edges of the exact path (2^53,
  // 1e22, 1e23), long mantissas and extreme exponents that take the
  // library's path, and many random decimals.
  std::vector<std::string> texts{"0.00012345",  "98.7654",          "-0.0",     "1e22",
                                 "1e23",        "9007199254740993", "9007199254740992",
                                 "0.1000000000000000055511151231257827", "123456789012345678901234",
                                 "4.9e-324",    "1.7976931348623157e308", "2.2250738585072014e-308",
                                 "12345.6789e-30", "0.3e+5",       "000000000000000000000000001.5"};
  // A fixed seed gives the same texts on each run, so a failure can be repeated. It must not be
  // zero, since the shifts and exclusive ors would then yield nothing but zeros.
  std::uint64_t seed = 88172645463325252u;
  // The three steps run from left to right, each changing seed, and the last value is what the
  // lambda returns.
  auto next = [&] { return seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17; };
  for (int i = 0; i < 20000; ++i) {
    std::string digits = std::to_string(next() % 100000000000000000u);
    // The point may fall at either end: digits 12345 become \".12345\" at 0, \"12.345\" at 2 and
    // \"12345.\" at 5.
    std::size_t point = next() % (digits.size() + 1);
    std::string text = digits.substr(0, point) + "." + digits.substr(point);
    // Every third text gets an exponent from -30 to 29.
    if (i % 3 == 0) text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::string_view plain = text;
    // The sign is taken off here and put back after the conversion, so \"-0.0\" must come out as
    // negative zero.
    bool negative = !plain.empty() && plain[0] == '-';
    if (negative) plain.remove_prefix(1);
    std::string noPlus(plain);
    // Dropping the plus leaves the value as it was: \"0.3e+5\" is read as \"0.3e5\".
    if (auto at = noPlus.find('+'); at != std::string::npos) noPlus.erase(at, 1);
    double want = 0;
    std::from_chars(noPlus.data(), noPlus.data() + noPlus.size(), want);
    if (negative) want = -want;
    std::optional<double> got = ParseReal(text);
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(got.has_value()) << text;
    // Comparing bits also tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(*got)) << text;
  }
}

TEST(ParseReal, PlainDecimalsAndTheirNeighbours) {
  // Plain decimals are read in one pass, everything else by the whole
  // grammar: digits before, after and around the point, at the
  // fifteen-digit edge of the exact path, with an exponent, and next to
  // characters that are no digits but lie close to them in the character
  // set or differ from one by a single bit.
  struct Case {
    // Some refused texts differ from a good one by a single bit: \\xb8 is '8' with the top bit
    // set, and 'p' is '0' with 0x40 added. A digit test that masks bits away would let them
    // through.
    std::string text;
    bool number;
  } cases[] = {
      {"12345678", true},          {"12345678.", true},          {".12345678", true},
      {"0.00000000", true},        {"99999999.99999999", true},  {"1234567.12345678", true},
      {"12345678.1234567", true},  {"123456781234567", true},    {"1234567812345678", true},
      {"12345678123456789", true}, {"001.00000000", true},       {" 15.49815308", true},
      {"-0.00016717", true},       {"98765432e-3", true},        {"12345678E+02", true},
      {"000000000000000012345678", true}, {"1234567/", false},   {"1234567:", false},
      {"/2345678", false},         {":2345678", false},          {"1234 678", false},
      {"12345678 ", false},        {"1234567\xb8", false},       {"\xb1\x32\x33\x34\x35\x36\x37\x38", false},
      {"123p5678", false},         {"1234567812345678x", false}, {"12345678.1234567.", false},
      {"1..5", false},             {"-.5", true},                {"+7.", true},
      {"  -0.0", true},            {"- 1", false},               {"1.5-", false},
  };
  for (const Case& c : cases) {
    std::optional<double> got = ParseReal(c.text);
    ASSERT_EQ(got.has_value(), c.number) << '"' << c.text << '"';
    // A refused text has no value to compare.
    if (!c.number) continue;
    // from_chars skips no blanks and takes no leading plus, so both are removed before it reads
    // the text.
    std::string plain(c.text.substr(c.text.find_first_not_of(' ')));
    if (auto at = plain.find('+'); at != std::string::npos) plain.erase(at, 1);
    double want = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), want);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(*got)) << c.text;
  }
}

TEST(ParseReal, FractionsAsTheirTextReads) {
  // A field without its point reads as "0." and the field would.
  for (std::string digits : {"", "0", "0006703", "9999999", "5", "12345678901234", "123456789012345",
                             "1234567890123456789", " 006703", "0006 03", "00067-3", "1e5", ".5", "000000000000001"}) {
    // Both start from the same value because the bits are compared for refused texts too: the two
    // functions have to leave their outputs alike in that case.
    double got = -1, want = -1;
    bool read = ParseFraction(digits, got);
    // \"0006703\" stands for 0.0006703 and an empty field for \"0.\", while \".5\" would read
    // \"0..5\" and is refused. \"1e5\" becomes 0.1e5, which is 10000.
    ASSERT_EQ(read, ParseReal("0." + digits, want)) << '"' << digits << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << '"' << digits << '"';
  }
}

TEST(RealField, ShownWithTheLineLengthAsWidthAndCut) {
  struct Case {
    double value;
    // The maximum length serves as minimum width and as limit. 51.6416 with 10 decimals has 13
    // characters and gets 3 blanks in front to fill 16, while 1e300 keeps just its first 10
    // digits.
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

// Two places are kept for a digit and the point, so at most maxLen - 2 decimals remain: 10 wanted
// in a line of 8 become 6. In lines shorter than 2 the result stops at 0 and does not turn
// negative.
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
  // Each bound is formatted to the line's width: 1.50 takes 4 of the 6 columns, so 2 blanks
  // precede it in addition to the one after the word.
  EXPECT_EQ(RealRangeMessage(0, 1.5, 6, 2), "Number must be from   0.00 to   1.50");
}

}  // namespace
