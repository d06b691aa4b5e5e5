/*
 * Checks the notation that spells printer bytes as decimal numbers, each closed by a separator
 * that the first character chooses. CheckCode judges a code, CodeToBytes turns it into bytes and
 * BytesToCode goes the other way.
 */
#include "print/printcodes.h"

#include <gtest/gtest.h>

namespace {

struct TCodeCase {
  const char* code;
  std::string bytes;  // what is sent
  TCodeError error;
};

// Built from numbers so that zero bytes and values above 127 can be written plainly.
std::string B(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

TEST(CodeNotation, ParsesAndRefuses) {
  const TCodeCase cases[] = {
      {"", "", TCodeError::None},
      {"/", "", TCodeError::None},
      {"/27/64/", B({27, 64}), TCodeError::None},
      {"/12/", B({12}), TCodeError::None},
      {"/0/255/", B({0, 255}), TCodeError::None},
      {"//27///15//", B({27, 15}), TCodeError::None},
      {"/027/", B({27}), TCodeError::None},
      {"-27-64-", B({27, 64}), TCodeError::None},  // any separator
      {"/256/", "", TCodeError::TooLarge},
      {"/27/99999999999999999999/", "", TCodeError::TooLarge},
      {"/27/X/64/", "", TCodeError::NotANumber},
      {"/27/-5/", "", TCodeError::NotANumber},
      {"/27/ 64/", "", TCodeError::NotANumber},
      {"/27/64", "", TCodeError::Unclosed},
      {"27/64/", "", TCodeError::BadSeparator},
      {" /27/", "", TCodeError::BadSeparator},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CheckCode(c.code).error, c.error);
    // A refused code gives no bytes at all, even when its first pieces are good, as in
    // "/27/X/64/".
    EXPECT_EQ(CodeToBytes(c.code), c.bytes);
    EXPECT_EQ(CodeErrorText(c.error).empty(), c.error == TCodeError::None);
  }
}

// Positions count from 0: "/27/" takes 0 to 3, so the bad piece starts at 4. An unclosed number is
// reported at its start too, not at the end of the text.
TEST(CodeNotation, ReportsWhereTheBadPieceStarts) {
  EXPECT_EQ(CheckCode("/27/300/").position, 4u);
  EXPECT_EQ(CheckCode("/27/64").position, 4u);
}

// Byte 32 is dropped wherever it stands, while 0 is kept, so only runs without blanks survive the
// round trip.
TEST(CodeNotation, FromListBytesDropsBlanks) {
  EXPECT_EQ(BytesToCode(B({27, 64})), "/27/64/");
  EXPECT_EQ(BytesToCode(B({27, 64, 32, 32, 32})), "/27/64/");
  EXPECT_EQ(BytesToCode(B({32, 0, 32, 255})), "/0/255/");
  EXPECT_EQ(BytesToCode(""), "/");
  EXPECT_EQ(CodeToBytes(BytesToCode(B({27, 40, 115, 49, 54, 46, 54, 55, 72}))),
            B({27, 40, 115, 49, 54, 46, 54, 55, 72}));
}

TEST(CodeNotation, LongByteRunsStopAtAFieldsRoom) {
  const std::string bytes(100, char(200));  // "200/" is 4 characters each
  const std::string code = BytesToCode(bytes);
  EXPECT_LE(code.size(), 255u);
  EXPECT_EQ(code.back(), '/');
  EXPECT_TRUE(CheckCode(code));
  // The opening "/" and 63 numbers take 1 + 63 * 4 = 253 characters; a 64th would make 257, so the
  // code ends after a whole number.
  EXPECT_EQ(CodeToBytes(code), std::string(63, char(200)));
}

}  // namespace
