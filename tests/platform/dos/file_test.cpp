#include "platform/dos/file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/doserror.h"
#include "tempdir.h"
#include "tests/support/file_size_limit.h"

namespace {

using FileTest = TempDirTest;

TEST_F(FileTest, OpenFailuresGiveDosCodes) {
  mkdir("sub", 0777);
  dos::TFile f;
  EXPECT_EQ(f.Open("missing.dat", dos::TOpenMode::kRead), dos::kFileNotFound);
  EXPECT_EQ(f.Open("nodir\\missing.dat", dos::TOpenMode::kRead), dos::kPathNotFound);
  EXPECT_EQ(f.Open("sub", dos::TOpenMode::kRead), dos::kAccessDenied);
  EXPECT_EQ(f.Create("nodir\\new.dat"), dos::kPathNotFound);
  EXPECT_EQ(f.CreateReplacing("nodir\\new.dat"), dos::kPathNotFound);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(dos::Erase("missing.dat"), dos::kFileNotFound);
}

TEST(DosErrorTest, HostErrorsMapToDosCodes) {
  struct Case {
    int err;
    dos::TOperation op;
    int code;
  } cases[] = {
      {ENOENT, dos::TOperation::kOpen, 2}, {ENOTDIR, dos::TOperation::kOpen, 3},
      {EMFILE, dos::TOperation::kOpen, 4}, {EACCES, dos::TOperation::kOpen, 5},
      {ENOSPC, dos::TOperation::kWrite, 101}, {EFBIG, dos::TOperation::kWrite, 101},
      {EIO, dos::TOperation::kRead, 161}, {EIO, dos::TOperation::kWrite, 160},
      {EIO, dos::TOperation::kOther, 162}, {EROFS, dos::TOperation::kWrite, 150},
      {ENXIO, dos::TOperation::kOpen, 152}, {EXDEV, dos::TOperation::kOther, 17},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::DosErrorFromErrno(c.err, c.op), c.code) << c.err;
}

TEST_F(FileTest, ReadWriteSeekSizeTruncate) {
  dos::TFile f;
  ASSERT_EQ(f.Create("Data.Bin"), dos::kOk);
  ASSERT_EQ(f.Write("abcdef", 6), dos::kOk);
  int64_t size = 0;
  ASSERT_EQ(f.Size(size), dos::kOk);
  EXPECT_EQ(size, 6);
  ASSERT_EQ(f.Seek(2), dos::kOk);
  char buf[8] = {};
  size_t got = 0;
  ASSERT_EQ(f.Read(buf, sizeof buf, got), dos::kOk);
  EXPECT_EQ(std::string(buf, got), "cdef");
  ASSERT_EQ(f.Seek(3), dos::kOk);
  ASSERT_EQ(f.Truncate(), dos::kOk);
  ASSERT_EQ(f.Close(), dos::kOk);
  EXPECT_EQ(ReadHost("Data.Bin"), "abc");
  // Found again under another case.
  EXPECT_TRUE(dos::FileExists("DATA.BIN"));
  int rc = -1;
  EXPECT_EQ(dos::FileSize("data.bin", rc), 3);
  EXPECT_EQ(rc, dos::kOk);
}

TEST_F(FileTest, AppendAddsAtTheEnd) {
  WriteHost("log.txt", "one");
  dos::TFile f;
  ASSERT_EQ(f.OpenAppend("LOG.TXT"), dos::kOk);
  ASSERT_EQ(f.Write("two", 3), dos::kOk);
  f.Close();
  EXPECT_EQ(ReadHost("log.txt"), "onetwo");
  EXPECT_EQ(f.OpenAppend("none.txt"), dos::kFileNotFound);
}

TEST_F(FileTest, RenameAndErase) {
  WriteHost("a.dat", "A");
  WriteHost("b.dat", "B");
  EXPECT_EQ(dos::Rename("A.DAT", "B.DAT"), dos::kAccessDenied);
  EXPECT_EQ(dos::Rename("A.DAT", "c.dat"), dos::kOk);
  EXPECT_EQ(ReadHost("c.dat"), "A");
  EXPECT_EQ(dos::Rename("a.dat", "d.dat"), dos::kFileNotFound);
  EXPECT_EQ(dos::Erase("C.DAT"), dos::kOk);
  EXPECT_FALSE(dos::FileExists("c.dat"));
}

// Lists the directory's entries so a stray temporary shows up.
std::string Entries(const std::string& dir) {
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(dir)) all += e.path().filename().string() + ";";
  return all;
}

TEST_F(FileTest, ReplacingWritesNothingUntilCommit) {
  WriteHost("target.dat", "old contents");
  chmod("target.dat", 0640);
  {
    dos::TFile f;
    ASSERT_EQ(f.CreateReplacing("TARGET.DAT"), dos::kOk);
    ASSERT_EQ(f.Write("new", 3), dos::kOk);
    EXPECT_EQ(ReadHost("target.dat"), "old contents");
  }  // destroyed uncommitted: the old file stays, the temporary goes
  EXPECT_EQ(ReadHost("target.dat"), "old contents");
  EXPECT_EQ(Entries("."), "target.dat;");

  dos::TFile f;
  ASSERT_EQ(f.CreateReplacing("TARGET.DAT"), dos::kOk);
  ASSERT_EQ(f.Write("new", 3), dos::kOk);
  ASSERT_EQ(f.Commit(), dos::kOk);
  EXPECT_EQ(ReadHost("target.dat"), "new");
  EXPECT_EQ(Entries("."), "target.dat;");
  struct stat st;
  ASSERT_EQ(stat("target.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileTest, FailedReplacementLeavesOldFileAndReportsWriteError) {
  std::string old(300, 'o');
  WriteHost("target.dat", old);
  std::string big(4096, 'n');
  dos::TFile f;
  ASSERT_EQ(f.CreateReplacing("target.dat"), dos::kOk);
  {
    owttest::TFileSizeLimit limit(1000);
    EXPECT_EQ(f.Write(big.data(), big.size()), dos::kDiskWriteError);
  }
  f.Close();
  EXPECT_EQ(ReadHost("target.dat"), old);
  EXPECT_EQ(Entries("."), "target.dat;");
}

}  // namespace
