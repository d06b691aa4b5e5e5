#include "fixture.h"

namespace {

using LineSourceTest = ImportTest;

TEST_F(LineSourceTest, LongLinesAreCutAndTheirRestSkipped) {
  // Lines longer than the 16384-byte read buffer; the second long line's
  // CR ends the third buffer and its LF begins the fourth.
  std::string huge(40000, 'x');
  std::string split(3 * 16384 - 1 - (40000 + 2 + 4 + 2), 'y');
  Put("l.txt", huge + "\r\nnext\r\n" + split + "\r\nlast");
  TLineSource in;
  ASSERT_EQ(in.Open("l.txt"), 0);
  EXPECT_EQ(in.Read(), std::string(255, 'x'));
  EXPECT_EQ(in.Peek(), "next");
  EXPECT_FALSE(in.Eof());
  EXPECT_EQ(in.Read(), "next");
  EXPECT_EQ(in.Read(), std::string(255, 'y'));
  EXPECT_EQ(in.Read(), "last");
  EXPECT_TRUE(in.Eof());
  // Past the end: empty lines, and the end stays the end after a look.
  EXPECT_EQ(in.Peek(), "");
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.Read(), "");
}

TEST_F(LineSourceTest, LookAheadAtTheLastLine) {
  Put("l.txt", "only\x1a" "after the end");
  TLineSource in;
  ASSERT_EQ(in.Open("l.txt"), 0);
  EXPECT_EQ(in.Peek(), "only");
  EXPECT_FALSE(in.Eof());
  EXPECT_EQ(in.Read(), "only");
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.Open("missing.txt"), 2);
}

}  // namespace
