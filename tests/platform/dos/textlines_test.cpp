#include "platform/dos/textlines.h"

#include <vector>

#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"
#include "tempdir.h"

namespace {

using TextLinesTest = TempDirTest;
using TLines = std::vector<std::string>;

TLines ReaderLines(const std::string& path, std::size_t maxLen) {
  dos::TTextReader r;
  TLines lines;
  if (r.Open(path) != dos::kOk) return lines;
  std::string line;
  while (r.ReadLine(line, maxLen)) lines.push_back(line);
  return lines;
}

TLines ViewLines(dos::TTextLines& in, std::size_t maxLen) {
  TLines lines;
  std::string_view line;
  while (in.ReadLine(line, maxLen)) lines.emplace_back(line);
  return lines;
}

// The line rules are the line reader's, whatever part of the file the
// window holds: lines across its edge, a CR at its end with the LF in the
// next part, lines longer than the window and cut lines.
TEST_F(TextLinesTest, LinesAreTheLineReadersAtEveryWindowSize) {
  const std::string cases[] = {
      "a\r\nb\r\n",
      "a\nb",
      "a\rb\r\rc",
      "a\r\n\r\nb\n",
      "a\r\nb\x1A" "garbage\r\n",
      "a\r\n\x1A",
      "",
      "\x1A",
      "\r",
      "\n\n",
      "abcdefghij\r\nkl\rmnopqrstuvwxyz\n0123456789abcdef\r",
      std::string(40, 'x') + "\r\n" + std::string(7, 'y') + "\r" + std::string(9, 'z'),
      // Other control characters and high bytes are text.
      "tab\there\x01\x1f\x7f\xa0\xff\x9f\x80\x8d\x8a end\r\n\t\t\t\t\t\t\t\t\t\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\x1b\rlast",
  };
  for (const std::string& bytes : cases) {
    WriteHost("t.txt", bytes);
    for (std::size_t maxLen : {std::size_t{3}, std::size_t{8}, SIZE_MAX}) {
      TLines expected = ReaderLines("t.txt", maxLen);
      for (std::size_t window : {1, 2, 3, 5, 8, 13, 64, 100000}) {
        dos::TTextLines in(window);
        ASSERT_EQ(in.Open("T.TXT"), dos::kOk);
        EXPECT_EQ(ViewLines(in, maxLen), expected) << bytes.substr(0, 20) << " window " << window << " cut " << maxLen;
        EXPECT_TRUE(in.Eof());
        // A second pass gives the same lines, read again or not.
        ASSERT_EQ(in.Rewind(), dos::kOk);
        EXPECT_EQ(ViewLines(in, maxLen), expected) << bytes.substr(0, 20) << " window " << window << " again";
      }
    }
  }
}

TEST_F(TextLinesTest, EofLooksAheadWithoutTakingALine) {
  WriteHost("t.txt", "one\r\ntwo\x1A" "three\r\n");
  dos::TTextLines in(4);
  ASSERT_EQ(in.Open("t.txt"), dos::kOk);
  std::string_view line;
  EXPECT_FALSE(in.Eof());
  ASSERT_TRUE(in.ReadLine(line, 255));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(in.Eof());
  ASSERT_TRUE(in.ReadLine(line, 255));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(in.Eof());
  EXPECT_FALSE(in.ReadLine(line, 255));
  EXPECT_EQ(line, "");
  // Rewinding halfway through a file larger than the window reads it again.
  ASSERT_EQ(in.Rewind(), dos::kOk);
  ASSERT_TRUE(in.ReadLine(line, 255));
  EXPECT_EQ(line, "one");
}

TEST_F(TextLinesTest, MissingOrClosedFile) {
  dos::TTextLines in;
  EXPECT_EQ(in.Open("none.txt"), dos::kFileNotFound);
  std::string_view line;
  EXPECT_TRUE(in.Eof());
  EXPECT_FALSE(in.ReadLine(line));
  EXPECT_EQ(in.Rewind(), dos::kFileNotOpen);
}

}  // namespace
