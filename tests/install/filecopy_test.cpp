// Copying and appending files for the C and A commands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "install/filecopy.h"
#include "install_fixture.h"

namespace {

using installtest::TScratchDrives;
namespace fs = std::filesystem;

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// 1793 & 0xFF = 1. A block written twice or out of order is then likely to show.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

TEST(FileCopy, CopiesEveryByteAcrossBlockBoundaries) {
  TScratchDrives d;
  for (size_t n : {size_t{0}, size_t{1}, kCopyBlock - 1, kCopyBlock, kCopyBlock + 1, 3 * kCopyBlock + 17}) {
    std::string data = Bytes(n);
    TScratchDrives::Write(d.source / "IN.BIN", data);
    // At 0 and 1 bytes the old text is longer than the new, so a target that isn't cut to length
    // keeps a tail and fails the comparison.
    TScratchDrives::Write(d.disk / "OUT.BIN", "old contents that are longer than some of the copies");
    ASSERT_EQ(CopyInstallFile("A:\\IN.BIN", "C:\\OUT.BIN", false), 0) << n;
    EXPECT_EQ(TScratchDrives::Read(d.disk / "OUT.BIN"), data) << n;
  }
}

TEST(FileCopy, AppendsToTheEndOrMakesTheFile) {
  TScratchDrives d;
  TScratchDrives::Write(d.source / "PART.TXT", Bytes(kCopyBlock + 5));
  ASSERT_EQ(CopyInstallFile("A:\\PART.TXT", "C:\\ALL.TXT", true), 0);
  EXPECT_EQ(TScratchDrives::Read(d.disk / "ALL.TXT"), Bytes(kCopyBlock + 5));
  // The five extra bytes make this second append start off a block boundary.
  ASSERT_EQ(CopyInstallFile("A:\\PART.TXT", "C:\\ALL.TXT", true), 0);
  EXPECT_EQ(TScratchDrives::Read(d.disk / "ALL.TXT"), Bytes(kCopyBlock + 5) + Bytes(kCopyBlock + 5));
}

TEST(FileCopy, AFileCopiedOntoItselfKeepsItsBytes) {
  TScratchDrives d;
  TScratchDrives::Write(d.source / "SAME.DAT", "precious");
  // The names differ only in case, so both mean one file; emptying the target before reading the
  // source would lose the data.
  ASSERT_EQ(CopyInstallFile("A:\\SAME.DAT", "A:\\same.dat", false), 0);
  EXPECT_EQ(TScratchDrives::Read(d.source / "SAME.DAT"), "precious");
}

TEST(FileCopy, AFailedCopyLeavesTheTargetAsItWas) {
  TScratchDrives d;
  TScratchDrives::Write(d.disk / "KEEP.TXT", "old");
  EXPECT_EQ(CopyInstallFile("A:\\MISSING.TXT", "C:\\KEEP.TXT", false), 2);
  // Append mode must report the same code, 2 (DOS: file not found), and not touch the target
  // either.
  EXPECT_EQ(CopyInstallFile("A:\\MISSING.TXT", "C:\\KEEP.TXT", true), 2);
  EXPECT_EQ(TScratchDrives::Read(d.disk / "KEEP.TXT"), "old");
  // A source that cannot be read to its end (a folder) fails too.
  fs::create_directories(d.source / "DIR.TXT");
  EXPECT_NE(CopyInstallFile("A:\\DIR.TXT", "C:\\KEEP.TXT", false), 0);
  EXPECT_EQ(TScratchDrives::Read(d.disk / "KEEP.TXT"), "old");
  // With source and target folder both missing, the source decides: 2. Once X exists, the missing
  // folder gives 3, DOS's path not found.
  EXPECT_EQ(CopyInstallFile("A:\\X", "C:\\NOFOLDER\\KEEP.TXT", false), 2);
  TScratchDrives::Write(d.source / "X", "x");
  EXPECT_EQ(CopyInstallFile("A:\\X", "C:\\NOFOLDER\\KEEP.TXT", false), 3);
  // Nothing but the target is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.disk), fs::directory_iterator()), 1);
}

TEST(FileCopy, AProgramStaysExecutable) {
  TScratchDrives d;
  TScratchDrives::Write(d.source / "OWT3", "program");
  chmod((d.source / "OWT3").c_str(), 0750);
  TScratchDrives::Write(d.source / "README", "text");
  chmod((d.source / "README").c_str(), 0640);
  ASSERT_EQ(CopyInstallFile("A:\\OWT3", "C:\\OWT3", false), 0);
  ASSERT_EQ(CopyInstallFile("A:\\README", "C:\\README", false), 0);
  // Only the owner's execute bit is compared, so the other mode bits may differ.
  EXPECT_NE(fs::status(d.disk / "OWT3").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(fs::status(d.disk / "README").permissions() & fs::perms::owner_exec, fs::perms::none);
}

}  // namespace
