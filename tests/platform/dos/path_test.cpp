/*
 * Checks how DOS paths become host paths, and the directory calls built on the same drive mapping.
 * The fixture maps drive D to the scratch directory through an environment variable, so an
 * expected host path is dir_ plus the rest in its real case. That variable belongs to the whole
 * process, so it is set before each fixture test and removed after it.
 */
#include "platform/dos/path.h"

#include <sys/stat.h>

#include "platform/dos/doserror.h"
#include "tempdir.h"

namespace {

class PathTest : public TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failed base setup has to be
    // asked for here before drive D is mapped.
    if (HasFatalFailure()) return;
    setenv("OWT_DRIVE_D", dir_.c_str(), 1);
    mkdir((dir_ + "/Maps").c_str(), 0777);
    WriteHost(dir_ + "/Maps/World.SMW", "x");
    WriteHost(dir_ + "/msats.dat", "x");
  }
  void TearDown() override {
    unsetenv("OWT_DRIVE_D");
    TempDirTest::TearDown();
  }
};

TEST_F(PathTest, ResolvesDrivesSeparatorsAndCaseOfExistingNames) {
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"MSATS.DAT", dir_ + "/msats.dat"},
      {"D:\\MAPS\\WORLD.smw", dir_ + "/Maps/World.SMW"},
      {"d:/maps/world.smw", dir_ + "/Maps/World.SMW"},
      {".\\maps\\", dir_ + "/Maps/"},
      {"maps\\..\\msats.dat", dir_ + "/msats.dat"},
      // Names that do not exist keep the case the program gave them.
      {"D:\\MAPS\\New.Dat", dir_ + "/Maps/New.Dat"},
      {"D:\\NoDir\\maps", dir_ + "/NoDir/maps"},
      {"D:\\", dir_ + "/"},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(dos::ResolvePath(c.dos, host), dos::kOk) << c.dos;
    EXPECT_EQ(host, c.host) << c.dos;
  }
}

TEST_F(PathTest, UnmappedDriveIsInvalid) {
  unsetenv("OWT_DRIVE_Q");
  std::string host;
  EXPECT_EQ(dos::ResolvePath("Q:\\X.DAT", host), dos::kInvalidDrive);
  EXPECT_EQ(dos::HostPath("Q:\\X.DAT"), "");
  std::string dir;
  // Drive numbers count from 1 for A, so 17 is the unmapped Q and 4, used further down, is D; 0
  // stands for the current drive.
  EXPECT_EQ(dos::GetDir(17, dir), dos::kInvalidDrive);
}

TEST_F(PathTest, HomeIsDriveCAndProgramDirIsDriveA) {
  setenv("HOME", dir_.c_str(), 1);
  unsetenv("OWT_DRIVE_C");
  EXPECT_EQ(dos::HostPath("C:\\MSATS.DAT"), dir_ + "/msats.dat");
  std::string exe = dos::ProgramHostPath();
  ASSERT_FALSE(exe.empty());
  // The cut keeps the slash with the file name, so the root of A must be the program's directory
  // without a trailing slash, and its letter may be lower case.
  EXPECT_EQ(dos::DriveRoot('a') + exe.substr(exe.rfind('/')), exe);
  EXPECT_EQ(dos::ProgramPath().substr(0, 3), "A:\\");
}

TEST_F(PathTest, CurrentDirectoryInDosForm) {
  ASSERT_EQ(dos::ChDir("D:\\maps"), dos::kOk);
  EXPECT_EQ(dos::CurrentDrive(), 'D');
  std::string dir;
  ASSERT_EQ(dos::GetDir(0, dir), dos::kOk);
  // ChDir was given maps, yet the answer carries the directory's own spelling.
  EXPECT_EQ(dir, "D:\\Maps");
  ASSERT_EQ(dos::GetDir(4, dir), dos::kOk);
  EXPECT_EQ(dir, "D:\\Maps");
  // A drive-rooted path without a drive starts at the current drive's root.
  EXPECT_EQ(dos::HostPath("\\msats.dat"), dir_ + "/msats.dat");
  EXPECT_EQ(dos::ChDir("D:\\nowhere"), dos::kPathNotFound);
}

TEST_F(PathTest, MakeAndRemoveDirectories) {
  EXPECT_EQ(dos::MkDir("D:\\Out"), dos::kOk);
  EXPECT_EQ(dos::MkDir("D:\\OUT"), dos::kAccessDenied);  // exists, under any case
  EXPECT_EQ(dos::MkDir("D:\\none\\deeper"), dos::kPathNotFound);
  EXPECT_EQ(dos::RmDir("d:\\out"), dos::kOk);
  struct stat st;
  // stat asks the host directly, so the removal is not judged by the code under test.
  EXPECT_NE(stat((dir_ + "/Out").c_str(), &st), 0);
}

TEST(SplitPathTest, DirectoryAndName) {
  struct Case {
    const char *path, *dir, *name;
  } cases[] = {
      {"C:\\OWT\\A.DAT", "C:\\OWT\\", "A.DAT"},
      {"A.DAT", "", "A.DAT"},
      {"C:A.DAT", "C:", "A.DAT"},
      {".\\maps\\", ".\\maps\\", ""},
  };
  // In these rows dir and name joined give the path back; a drive colon ends the directory part
  // just as a separator does.
  for (const Case& c : cases) {
    std::string dir, name;
    dos::SplitPath(c.path, dir, name);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

}  // namespace
