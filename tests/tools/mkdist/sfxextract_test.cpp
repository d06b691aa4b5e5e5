// Extracting an archive's files into the current folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "tools/mkdist/sfxextract.h"

namespace {

namespace fs = std::filesystem;

class SfxExtractTest : public ::testing::Test {
protected:
  static std::string Read(const fs::path& p) { return owttest::ReadFile(p); }
  int Extract(const std::vector<TArchiveEntry>& entries, const std::string& answers) {
    std::istringstream in(answers);
    output.str("");
    return ExtractArchive(entries, in, output);
  }
  owttest::TScratchDir scratch{"owt_sfx"};
  const fs::path dir = scratch.Path();
  std::ostringstream output;
};

TEST_F(SfxExtractTest, WritesFilesAndFoldersWithTheirModes) {
  ASSERT_EQ(Extract({{"OWT3", 0755, "program"}, {"MAPS\\world.smw", 0644, "map"}}, ""), 0);
  EXPECT_EQ(Read(dir / "OWT3"), "program");
  EXPECT_EQ(Read(dir / "MAPS" / "world.smw"), "map");
  EXPECT_EQ(fs::status(dir / "OWT3").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(output.str().find(kOverwriteQuestion), std::string::npos);  // nothing to ask
}

TEST_F(SfxExtractTest, ExistingFilesAreOverwrittenOnlyOnYes) {
  fs::create_directories(dir / "maps");  // an existing folder, whatever its case
  std::ofstream(dir / "maps" / "world.smw") << "old map";
  std::ofstream(dir / "readme") << "old";
  const std::vector<TArchiveEntry> entries = {{"MAPS\\world.smw", 0644, "new map"}, {"NEW.TXT", 0644, "new"}};
  for (const char* no : {"", "n", " \r\nN"}) {
    ASSERT_EQ(Extract(entries, no), 0);
    EXPECT_NE(output.str().find(kOverwriteQuestion), std::string::npos);
    EXPECT_EQ(Read(dir / "maps" / "world.smw"), "old map") << no;
    EXPECT_EQ(Read(dir / "NEW.TXT"), "new");
  }
  ASSERT_EQ(Extract(entries, "yyyyyyyy\r\n"), 0);
  EXPECT_EQ(Read(dir / "maps" / "world.smw"), "new map");
  EXPECT_FALSE(fs::exists(dir / "MAPS" / "world.smw") && !fs::equivalent(dir / "MAPS", dir / "maps"));
}

// Files may not grow past a few bytes here: the write fails half-way.
TEST_F(SfxExtractTest, AFailedWriteLeavesNoHalfFiles) {
  std::ofstream(dir / "KEEP.TXT") << "kept";
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction ignore = {}, oldAction = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &oldAction);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int rc = Extract({{"SMALL.TXT", 0644, "fits"}, {"KEEP.TXT", 0644, std::string(5000, 'x')}}, "y");
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &oldAction, nullptr);
  EXPECT_EQ(rc, 101);
  EXPECT_EQ(Read(dir / "KEEP.TXT"), "kept");
  EXPECT_EQ(Read(dir / "SMALL.TXT"), "fits");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary left
}

TEST_F(SfxExtractTest, AFileWhereAFolderShouldBeIsAPathError) {
  std::ofstream(dir / "MAPS") << "not a folder";
  EXPECT_EQ(Extract({{"MAPS\\world.smw", 0644, "map"}}, ""), 3);
}

}  // namespace
