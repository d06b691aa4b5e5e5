/*
 * Runs a write-only stream against real files and reads them back. GetPos counts the bytes the
 * stream has accepted and Written those that reached the file, which lag behind in whole pages
 * until Drain or the end of the stream. For that reason the files are compared only after the
 * stream's scope has closed, and a failed write is looked for only after Drain.
 */
#include "platform/tv/writebehind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

class WriteBehindTest : public ::testing::Test {
protected:
  owttest::TScratchDir scratch_{"owt_writebehind"};
};

TEST_F(WriteBehindTest, TheFileHoldsEveryByteInOrder) {
  // Pieces smaller than the hand-over size, as large as it and several
  // times larger, with flushes between some of them.
  std::string want;
  {
    tv::TWriteBehindStream s("big.tmp", 1000);
    ASSERT_EQ(tv::stOk, s.status);
    const std::size_t sizes[] = {1, 7, 999, 1000, 1001, 4321, 3, 250, 2000, 17};
    for (int round = 0; round < 30; ++round) {
      for (std::size_t n : sizes) {
        // The letter depends on the position and the round, so that a lost, repeated or swapped
        // piece shows in the comparison.
        std::string piece(n, static_cast<char>('a' + (want.size() + round) % 26));
        // Mixes in bytes that are not letters; the very first one is a zero byte, which must not
        // end the data.
        for (std::size_t i = 0; i < n; i += 97) piece[i] = static_cast<char>(i + round);
        want += piece;
        // Copied and taken, in turns.
        if ((round + n) % 3 == 0) {
          // WriteTaken empties the string it is given, so `want` has to be extended before this
          // call.
          s.WriteTaken(piece);
          ASSERT_TRUE(piece.empty());
        } else {
          s.Write(piece.data(), piece.size());
        }
        ASSERT_EQ(static_cast<std::int64_t>(want.size()), s.GetPos());
        // Whole pages until the end is asked for.
        std::int64_t written = s.Written();
        ASSERT_LE(written, s.GetPos());
        ASSERT_EQ(0, written % 4096);
        if (n % 2 == 1) s.Flush();
      }
    }
    // 30 rounds of 9599 bytes make 287970, which is 70 pages and 1250 bytes over. Drain has to
    // write that part page before the two counts can agree.
    s.Drain();
    EXPECT_EQ(tv::stOk, s.status);
    EXPECT_EQ(s.GetPos(), s.Written());
    // Writing may go on after Drain. Nothing drains these four bytes, so they reach the file only
    // through the stream's destructor.
    s.Write("tail", 4);
    want += "tail";
  }
  EXPECT_TRUE(want == owttest::ReadFile("big.tmp"));
}

TEST_F(WriteBehindTest, AnOldFileIsWrittenOverAndCutAtTheNewEnd) {
  // Longer and shorter than the new contents, with a flush that leaves
  // part of a page behind.
  for (std::size_t old : {std::size_t{3} << 20, std::size_t{100}}) {
    SCOPED_TRACE(old);
    owttest::WriteFile("old.tmp", std::string(old, 'o'));
    std::string want;
    {
      tv::TWriteBehindStream s("old.tmp", 8192);
      for (int i = 0; i < 500; ++i) {
        std::string piece(97, static_cast<char>('a' + i % 26));
        s.Write(piece.data(), piece.size());
        want += piece;
        if (i % 37 == 0) s.Flush();
      }
      s.Drain();
      ASSERT_EQ(tv::stOk, s.status);
      EXPECT_EQ(static_cast<std::int64_t>(want.size()), s.Written());
    }
    EXPECT_TRUE(want == owttest::ReadFile("old.tmp"));
  }
}

TEST_F(WriteBehindTest, AFailedWriteIsTheStatusAndNothingAfterItIsWritten) {
  // With a limit of 0 the file can still be made, so the stream starts out well and fails at its
  // first real write.
  owttest::TFileSizeLimit full(0);
  tv::TWriteBehindStream s("full.tmp", 64);
  ASSERT_EQ(tv::stOk, s.status);
  std::string bytes(200, 'x');
  s.Write(bytes.data(), bytes.size());
  s.Drain();
  EXPECT_EQ(tv::stWriteError, s.status);
  EXPECT_NE(0, s.errorInfo);
  EXPECT_EQ(0, s.Written());
  // After a failure there is no position any more, and the second Write below is ignored.
  EXPECT_EQ(-1, s.GetPos());
  s.Write(bytes.data(), bytes.size());
  s.Drain();
  EXPECT_EQ(0, s.Written());
}

TEST_F(WriteBehindTest, AWriteCutShortPartWayCountsTheBytesItWrote) {
  // Several hand-overs, the limit falling inside a later one: the bytes
  // that went before the limit count as written.
  constexpr std::size_t kLimit = 3 * 4096 + 100;
  std::string want;
  {
    // Declared before the stream and so destroyed after it: the limit still holds while the stream
    // closes.
    owttest::TFileSizeLimit limit(kLimit);
    tv::TWriteBehindStream s("cut.tmp", 5000);
    ASSERT_EQ(tv::stOk, s.status);
    for (int i = 0; i < 8; ++i) {
      std::string piece(2500, static_cast<char>('a' + i));
      want += piece;
      s.WriteTaken(piece);
    }
    s.Drain();
    EXPECT_EQ(tv::stWriteError, s.status);
    // The limit is 12388 of the 20000 bytes offered. The 100 bytes past the third page count too,
    // although no whole page was filled.
    EXPECT_EQ(static_cast<std::int64_t>(kLimit), s.Written());
  }
  EXPECT_TRUE(want.substr(0, kLimit) == owttest::ReadFile("cut.tmp"));
}

TEST_F(WriteBehindTest, OnlyWritesFromTheFront) {
  struct TCase {
    const char* what;
    void (*call)(tv::TWriteBehindStream&);
    int status;
  } cases[] = {
      {"read", [](tv::TWriteBehindStream& s) { char c; s.Read(&c, 1); }, tv::stReadError},
      {"seek", [](tv::TWriteBehindStream& s) { s.Seek(0); }, tv::stError},
      {"size", [](tv::TWriteBehindStream& s) { s.GetSize(); }, tv::stError},
      {"truncate", [](tv::TWriteBehindStream& s) { s.Truncate(); }, tv::stError},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stream for each case, so that one case's error cannot be taken for the next one's.
    tv::TWriteBehindStream s("f.tmp", 16);
    s.Write("abc", 3);
    c.call(s);
    EXPECT_EQ(c.status, s.status);
  }
}

TEST_F(WriteBehindTest, AFileThatCannotBeMadeIsAnInitError) {
  tv::TWriteBehindStream s("NOSUCH\\DIR\\F.TMP", 16);
  EXPECT_EQ(tv::stInitError, s.status);
  // Writing and draining without a file must be harmless and must leave the first error in place.
  s.Write("abc", 3);
  s.Drain();
  EXPECT_EQ(tv::stInitError, s.status);
}

}  // namespace
