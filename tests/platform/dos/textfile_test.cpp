/*
 * Checks reading and writing text files by DOS rules: CR LF, LF or CR ends a line, and a Ctrl-Z
 * byte ends the text. The reader tests write raw bytes and compare the lines, while the writer
 * tests read the raw bytes back so that the exact line ends count.
 */
#include "platform/dos/textfile.h"

#include <vector>

#include "platform/dos/doserror.h"
#include "tempdir.h"

namespace {

using TextFileTest = TempDirTest;

std::vector<std::string> ReadAll(const std::string& path) {
  dos::TTextReader r;
  std::vector<std::string> lines;
  // A failed open looks like an empty file here, so the missing-file test uses the reader
  // directly.
  if (r.Open(path) != dos::kOk) return lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST_F(TextFileTest, LineEndsAndCtrlZ) {
  using V = std::vector<std::string>;
  struct Case {
    std::string bytes;
    V lines;
  } cases[] = {
      {"a\r\nb\r\n", V{"a", "b"}},
      {"a\nb", V{"a", "b"}},
      {"a\rb\r\rc", V{"a", "b", "", "c"}},
      {"a\r\n\r\nb\n", V{"a", "", "b"}},
      {"a\r\nb\x1A" "garbage\r\n", V{"a", "b"}},
      {"a\r\n\x1A", V{"a"}},
      {"", V{}},
      {"\x1A", V{}},
      {std::string(20000, 'x') + "\r\ny", V{std::string(20000, 'x'), "y"}},
  };
  for (const Case& c : cases) {
    WriteHost("t.txt", c.bytes);
    EXPECT_EQ(ReadAll("T.TXT"), c.lines) << c.bytes.substr(0, 20);
  }
}

TEST_F(TextFileTest, CrLfSplitAcrossReadChunks) {
  // With chunks of 16384 bytes the CR at offset 16383 is the last byte of one and the LF the first
  // of the next; taking them as two line ends would add an empty line.
  std::string bytes(16383, 'x');
  bytes += "\r\nnext";
  WriteHost("t.txt", bytes);
  EXPECT_EQ(ReadAll("t.txt"), (std::vector<std::string>{std::string(16383, 'x'), "next"}));
}

TEST_F(TextFileTest, MissingFileIsNotFound) {
  dos::TTextReader r;
  EXPECT_EQ(r.Open("none.txt"), dos::kFileNotFound);
  std::string line;
  EXPECT_FALSE(r.ReadLine(line));
}

TEST_F(TextFileTest, WriterEndsLinesAsAsked) {
  dos::TTextWriter w;
  ASSERT_EQ(w.Create("dos.txt"), dos::kOk);
  w.WriteLine("PARAMFILE=DEFAULT.PRM");
  w.Write("PRINTER=");
  w.WriteLine("NONE");
  ASSERT_EQ(w.Close(), dos::kOk);
  EXPECT_EQ(ReadHost("dos.txt"), "PARAMFILE=DEFAULT.PRM\r\nPRINTER=NONE\r\n");

  dos::TTextWriter unix(dos::TLineEnd::kLf);
  // Appending leaves the existing CR LF ends alone; only the new line gets the bare LF.
  ASSERT_EQ(unix.Append("dos.txt"), dos::kOk);
  unix.WriteLine("more");
  ASSERT_EQ(unix.Close(), dos::kOk);
  EXPECT_EQ(ReadHost("dos.txt"), "PARAMFILE=DEFAULT.PRM\r\nPRINTER=NONE\r\nmore\n");
}

TEST_F(TextFileTest, ReplacingWriterKeepsOldFileUntilClose) {
  WriteHost("p.prm", "old\r\n");
  dos::TTextWriter w;
  ASSERT_EQ(w.CreateReplacing("P.PRM"), dos::kOk);
  w.WriteLine("new");
  EXPECT_EQ(ReadHost("p.prm"), "old\r\n");
  ASSERT_EQ(w.Close(), dos::kOk);
  EXPECT_EQ(ReadHost("p.prm"), "new\r\n");
}

}  // namespace
