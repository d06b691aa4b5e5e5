/*
 * Fixes the exact output of the text helpers: formatting reals, padding and trimming, comparing
 * names and wording DOS error codes. Each is called directly with literal input. Several cases pin
 * down behaviour that looks odd but counts as part of the contract, such as a blank that survives
 * trimming or a width that pads nothing.
 */
#include <gtest/gtest.h>

#include "common/text/doserror.h"
#include "common/text/text.h"

namespace {

TEST(FormatReal, SignDecidesTheLeadingSpace) {
  struct Case {
    double x;
    // The width never pads: 1.5 with width 10 gets just one leading space, where a negative number
    // has its minus. The sign is taken before rounding, so -0.004 gives \"-0.00\", yet -0.0 counts
    // as not negative. Ties go to the even digit, which turns 0.125 into 0.12 and 0.375 into 0.38.
    int w, d;
    const char* text;
  } cases[] = {
      {-1.5, 10, 3, "-1.500"}, {1.5, 10, 3, " 1.500"},   {0, 6, 1, " 0.0"},        {-0.0, 6, 2, " 0.00"},
      {123.456, 3, 1, " 123.5"}, {2.5, 5, 0, " 2"},      {3.14159, 2, 5, " 3.14"},  // d >= w: 7 wide, 2 decimals
      {-3.14159, 4, 4, "-3.14"}, {0.125, 8, 2, " 0.12"}, {0.375, 8, 2, " 0.38"},   {-0.004, 8, 2, "-0.00"},
      {1e6, 12, 3, " 1000000.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal(c.x, c.w, c.d), c.text) << c.x << " " << c.w << " " << c.d;
  // Texts stay within the records' 255 characters.
  EXPECT_EQ(FormatReal(1e300, 300, 100).size(), kMaxText);
  EXPECT_EQ(FormatReal(-2.0, 300, 250).substr(0, 6), "-2.000");
}

TEST(Padding, AlignsWithinTheWidth) {
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  // A text longer than the width is returned whole; padding never cuts it.
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("x", -4), "x");
  EXPECT_EQ(PadRight("", 300).size(), kMaxText);
  // Only the left side is filled: (7 - 2) / 2 gives 2 blanks, and none follow the text.
  EXPECT_EQ(Center("ab", 7), "  ab");
  EXPECT_EQ(Center("abcdefgh", 7), "abcdefgh");
  EXPECT_EQ(Spaces(3), "   ");
  // Spaces stops at 240, below the limit that applies to padded texts.
  EXPECT_EQ(Spaces(500).size(), 240u);
  EXPECT_EQ(Spaces(-1), "");
  EXPECT_EQ(IntText(-42), "-42");
  EXPECT_EQ(IntText5(42), "   42");
  EXPECT_EQ(IntText5(-1234), "-1234");
  EXPECT_EQ(IntText5(123456), "123456");
}

TEST(Trimming, LeadingAndTrailingSpaces) {
  EXPECT_EQ(TrimLeft("  ab c "), "ab c ");
  EXPECT_EQ(TrimRight("  ab c  "), "  ab c");
  EXPECT_EQ(TrimLeft("   "), " ");  // the main program keeps the last space
  // The two modes differ only for a text made up entirely of blanks.
  EXPECT_EQ(TrimLeft("   ", TTrimSpaces::Empty), "");
  EXPECT_EQ(TrimLeft(""), "");
  EXPECT_EQ(TrimRight("   "), "");
}

TEST(NameForms, SpacesRemovedAndCaseFolded) {
  EXPECT_EQ(UpperCase("ao-13 b\xe9"), "AO-13 B\xe9");  // only a..z change
  EXPECT_EQ(RemoveSpaces(" A O 1 3 "), "AO13");
  // Keys are equal when the names differ only in blanks and letter case; the hyphen in the next
  // check still counts.
  for (const char* same : {"AO13", "ao13", "A O 1 3", "ao 13"}) EXPECT_EQ(NameKey(same), NameKey("AO 13")) << same;
  EXPECT_NE(NameKey("AO-13"), NameKey("AO 13"));
  // The plus is dropped along with the blanks and the unit, which leaves the value of the exponent
  // unchanged.
  EXPECT_EQ(KeepNumberChars(" -1.5e+3 km"), "-1.5e3");
}

TEST(DosErrorText, KnownCodesAndTheRest) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {2, "COULDN'T FIND THE FILE"},        {5, "FILE ACCESS DENIED"},          {17, "CANNOT RENAME ACROSS DRIVES"},
      {100, "DISK READ ERROR (READ PAST END OF FILE)"}, {101, "DISK WRITE ERROR (DISK FULL)"},
      {160, "DISK PROBLEM...CAN'T WRITE"},  {162, "HARDWARE FAILURE"},          {999, "999"},
      {8, "8"},                             {0, "0"},                           {-2, "-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosErrorText(c.code), c.text) << c.code;
  // Code 8 has a text only in the installer's set; the default set above falls back to the bare
  // number.
  EXPECT_EQ(DosErrorText(8, TErrorTexts::Installer), "NOT ENOUGH MEMORY");
  EXPECT_EQ(DosErrorText(3, TErrorTexts::Installer), "COULDN'T FIND THE PATH");
}

}  // namespace
