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

// The tests look for results under dir although ExtractArchive is given no folder, so they depend
// on dir being the current folder. The member scratch must stay declared before dir, which is
// initialised from it.
class SfxExtractTest : public ::testing::Test {
protected:
  static std::string Read(const fs::path& p) { return owttest::ReadFile(p); }
  // Plays the user from a string: an empty answers is end of input at the first read. The output
  // is emptied before each run, so a search for the question sees this run only. Returns
  // ExtractArchive's code, 0 for success.
  int Extract(const std::vector<TArchiveEntry>& entries, const std::string& answers,
              const std::vector<std::string>& keep = {}) {
    std::istringstream in(answers);
    output.str("");
    return ExtractArchive(entries, in, output, keep);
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
  // No input at all, a plain n, and an N behind blanks and line ends must all leave the old map
  // alone. NEW.TXT is written in the first pass whatever the answer, because it does not exist
  // yet.
  for (const char* no : {"", "n", " \r\nN"}) {
    ASSERT_EQ(Extract(entries, no), 0);
    EXPECT_NE(output.str().find(kOverwriteQuestion), std::string::npos);
    EXPECT_EQ(Read(dir / "maps" / "world.smw"), "old map") << no;
    EXPECT_EQ(Read(dir / "NEW.TXT"), "new");
  }
  // By now NEW.TXT exists as well, so two entries clash with files on disk.
  ASSERT_EQ(Extract(entries, "yyyyyyyy\r\n"), 0);
  EXPECT_EQ(Read(dir / "maps" / "world.smw"), "new map");
  // Where case matters in file names, a second MAPS folder beside maps would be an error. Where it
  // does not, both names reach the same folder, and the equivalent test lets that pass.
  EXPECT_FALSE(fs::exists(dir / "MAPS" / "world.smw") && !fs::equivalent(dir / "MAPS", dir / "maps"));
}

TEST_F(SfxExtractTest, FilesToKeepStayWhateverTheAnswer) {
  std::ofstream(dir / "tle.txt") << "the user's elements";
  std::ofstream(dir / "MY.PRM") << "the user's settings";
  std::ofstream(dir / "OWT3") << "old program";
  // The case differs between archive and disk on purpose: TLE.TXT must protect tle.txt, and the
  // pattern *.PRM must match both my.prm and MY.PRM.
  const std::vector<TArchiveEntry> entries = {
      {"TLE.TXT", 0644, "sample elements"}, {"my.prm", 0644, "sample"}, {"OWT3", 0755, "new program"}};
  // Skipping the two kept files is no failure: the code is still 0, and the yes applies to OWT3
  // alone.
  ASSERT_EQ(Extract(entries, "y", {"TLE.TXT", "*.PRM"}), 0);
  EXPECT_EQ(Read(dir / "tle.txt"), "the user's elements");
  EXPECT_EQ(Read(dir / "MY.PRM"), "the user's settings");
  EXPECT_EQ(Read(dir / "OWT3"), "new program");
  // Only kept files exist: nothing to ask.
  fs::remove(dir / "OWT3");
  ASSERT_EQ(Extract(entries, "", {"TLE.TXT", "*.PRM"}), 0);
  EXPECT_EQ(output.str().find(kOverwriteQuestion), std::string::npos);
  EXPECT_EQ(Read(dir / "OWT3"), "new program");
}

TEST_F(SfxExtractTest, NothingIsWrittenThroughAFolderLinkOutOfTheFolder) {
  // The folder extracted into is one level down, so that outside lies beside it and the link maps
  // really leads out.
  const fs::path outside = dir / "outside", target = dir / "target";
  fs::create_directories(outside);
  fs::create_directories(target / "inner");
  fs::create_symlink(outside, target / "maps");
  fs::create_symlink(target / "inner", target / "docs");  // a link that stays inside is a folder like any
  fs::current_path(target);
  // The link is called maps and the entry MAPS, so the folder must be found without regard to case
  // before its target is judged. OWT3 comes first in the list and is still not written, which
  // shows that the paths are checked ahead of the first write.
  EXPECT_EQ(Extract({{"OWT3", 0755, "program"}, {"MAPS\\world.smw", 0644, "map"}}, "y"), 5);
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(target / "OWT3"));  // refused before anything was written
  ASSERT_EQ(Extract({{"DOCS\\readme", 0644, "text"}}, "y"), 0);
  EXPECT_EQ(Read(target / "inner" / "readme"), "text");
  fs::current_path(dir);
}

// Files may not grow past a few bytes here: the write fails half-way.
TEST_F(SfxExtractTest, AFailedWriteLeavesNoHalfFiles) {
  std::ofstream(dir / "KEEP.TXT") << "kept";
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction ignore = {}, oldAction = {};
  // Going past the size limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with an error instead, and that is what is tested.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &oldAction);
  struct rlimit small = old;
  // Between the two sizes: the 4 bytes of SMALL.TXT fit, the 5000 of KEEP.TXT do not. Only the
  // soft limit is lowered, so the process may raise it again.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int rc = Extract({{"SMALL.TXT", 0644, "fits"}, {"KEEP.TXT", 0644, std::string(5000, 'x')}}, "y");
  // The limit holds for the whole process, so it goes before any check can return early or write
  // output. The signal handler follows second, so the default action is never back while the limit
  // is still low.
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &oldAction, nullptr);
  EXPECT_EQ(rc, 101);
  // The old content survives a failed overwrite, so the new data may not go into the file itself
  // until it is complete.
  EXPECT_EQ(Read(dir / "KEEP.TXT"), "kept");
  EXPECT_EQ(Read(dir / "SMALL.TXT"), "fits");
  // KEEP.TXT and SMALL.TXT are the two entries; a third would be a leftover of the failed write.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary left
}

TEST_F(SfxExtractTest, AFileWhereAFolderShouldBeIsAPathError) {
  std::ofstream(dir / "MAPS") << "not a folder";
  // A plain file in the place of a folder gives 3, a code of its own beside the 5 for a link that
  // leads out and the 101 for a failed write.
  EXPECT_EQ(Extract({{"MAPS\\world.smw", 0644, "map"}}, ""), 3);
}

}  // namespace
