// What an installation may change in its target: the user's own files stay
// on a reinstall, and nothing goes through a folder link out of the target.
#include <gtest/gtest.h>

#include "install/userfiles.h"
#include "install_fixture.h"

namespace {

using installtest::InstallTest;
using installtest::TScratchDrives;
namespace fs = std::filesystem;

TEST(UserFiles, TheFilesAUserMayHaveChanged) {
  for (const char* name : {"tle.txt", "SITES.TXT", "msats.dat", "MSITES.DAT", "DEFAULT.PRM", "my.prm", "owtsys.ini"})
    EXPECT_TRUE(IsUserFile(name)) << name;
  // The whole name decides, in any case, except that .PRM is enough as an extension; so
  // tle.txt.bak and a bare prm fall outside.
  for (const char* name : {"OWT3", "OWT3.HLP", "printers.dat", "README", "amsat.txt", "prm", "tle.txt.bak"})
    EXPECT_FALSE(IsUserFile(name)) << name;
}

TEST_F(InstallTest, AReinstallCopiesProgramFilesAndKeepsTheUsersOwn) {
  const std::vector<std::string> userFiles = {"TLE.TXT", "sites.txt", "MSATS.DAT", "msites.dat", "DEFAULT.PRM",
                                              "OWTSYS.INI"};
  std::string script = "CP README\n";
  for (const std::string& f : userFiles) {
    script += "CP " + f + "\n";
    // The two copies differ in their text, so what is read back tells which one the install left.
    TScratchDrives::Write(drives_.source / f, "shipped " + f);
    TScratchDrives::Write(drives_.disk / "OWT3" / f, "the user's " + f);
  }
  TScratchDrives::Write(drives_.source / "README", "new readme");
  TScratchDrives::Write(drives_.disk / "OWT3" / "README", "old readme");
  TScratchDrives::Write(drives_.source / "new.prm", "shipped prm");
  script += "CP new.prm\n";
  Script(script);
  // Keeping a user's file is no failure: the run still has to end as Completed.
  auto result = Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}}, false));
  EXPECT_EQ(result, TInstallResult::Completed);
  for (const std::string& f : userFiles) EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / f), "the user's " + f);
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / "README"), "new readme");
  // A user file that is not there yet comes from the distribution.
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / "new.prm"), "shipped prm");
}

TEST_F(InstallTest, NothingGoesThroughAFolderLinkOutOfTheTarget) {
  const fs::path outside = drives_.root / "elsewhere";
  fs::create_directories(outside);
  fs::create_directories(drives_.disk / "OWT3");
  // By its spelling maps\world.smw stays inside the target, with no dots, drive or leading slash.
  // It leaves only once this link is followed, so the refusal has to come from looking at the
  // folders on disk.
  fs::create_symlink(outside, drives_.disk / "OWT3" / "maps");
  TScratchDrives::Write(outside / "world.smw", "not the installer's");
  TScratchDrives::Write(drives_.source / "maps" / "world.smw", "map");
  // One command to a script, so that CP, RP and EP each have to refuse the name themselves.
  for (const char* line : {"CP maps\\world.smw\n", "RP maps\\world.smw\n", "EP maps\\world.smw\n"}) {
    // Emptied for each run, because boxes[0] below must be this run's first box and not one from
    // the line before.
    boxes.clear();
    Script(line);
    auto result = Install(Through({{"was refused", Press({tv::kbEnter})}, {"not been completed", Press({tv::kbEnter})}},
                                  false));
    EXPECT_EQ(result, TInstallResult::Failed) << line;
    ASSERT_GE(boxes.size(), 2u) << line;
    EXPECT_EQ(boxes[0], "The name maps\\world.smw|was refused:|it leads through a link out of the target.") << line;
  }
  // Read after all three runs: the file was neither overwritten nor deleted.
  EXPECT_EQ(TScratchDrives::Read(outside / "world.smw"), "not the installer's");
  EXPECT_TRUE(runs.empty());
}

}  // namespace
