// The installer with a real distribution made by mkdist: its archives are
// run and unpack themselves into the program path.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "install_fixture.h"
#include "platform/dos/exec.h"
#include "tests/support/shell.h"

// POSIX leaves this declaration to the program; it hands mkdist the environment of the test.
extern char** environ;

namespace {

using installtest::InstallTest;
using installtest::TScratchDrives;
namespace fs = std::filesystem;

// Takes files through the whole chain: mkdist packs them into OWTPROG.EXE on the source drive, the
// script has the installer copy and run it, and the tests look at what arrives in the program
// path. Tests that need other contents call MakeArchive again over the same archive.
class DistributionTest : public InstallTest {
protected:
  void SetUp() override {
    InstallTest::SetUp();
    // A fatal failure in the base class only returns from its own SetUp, so it has to be checked
    // for before going on.
    if (HasFatalFailure()) return;
    system = TInstallSystem::Host();
    fs::path files = drives_.root / "files";
    TScratchDrives::Write(files / "OWT3", "the program, version 1");
    // The first test expects the owner's execute permission on the unpacked program, so the packed
    // file must have it.
    chmod((files / "OWT3").c_str(), 0755);
    TScratchDrives::Write(files / "world.smw", std::string(100000, 'm'));
    // An entry is either a host file, stored under its own name, or a stored name and a host file
    // joined by "=". The stored name uses DOS backslashes and becomes MAPS/world.smw when
    // unpacked.
    MakeArchive({(files / "OWT3").string(), "MAPS\\world.smw=" + (files / "world.smw").string()});
    // CP brings the archive into the program path, EP runs it there and RP deletes it, so a
    // completed run leaves no OWTPROG.EXE behind.
    Script("# test distribution\nSP 0.001\nCP OWTPROG.EXE\nEP OWTPROG.EXE\nRP OWTPROG.EXE\n");
  }
  void MakeArchive(const std::vector<std::string>& entries) {
    std::vector<std::string> args = {"archive", OWTSFX_PATH, (drives_.source / "OWTPROG.EXE").string()};
    args.insert(args.end(), entries.begin(), entries.end());
    // These pointers lead into the strings of args, so args must not change until the program is
    // started.
    std::vector<char*> argv = {const_cast<char*>(MKDIST_PATH)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, MKDIST_PATH, nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Being ended by a signal counts as a failure as well as a nonzero exit code.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  fs::path Program() const { return drives_.disk / "OWT3"; }
};

TEST_F(DistributionTest, TheArchiveUnpacksItselfInTheProgramPath) {
  ASSERT_EQ(Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}})), TInstallResult::Completed);
  EXPECT_EQ(TScratchDrives::Read(Program() / "OWT3"), "the program, version 1");
  EXPECT_NE(fs::status(Program() / "OWT3").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(TScratchDrives::Read(Program() / "MAPS" / "world.smw"), std::string(100000, 'm'));
  EXPECT_FALSE(fs::exists(Program() / "OWTPROG.EXE"));

  // Installing again answers the archive's overwrite question with yes.
  TScratchDrives::Write(drives_.root / "files" / "OWT3", "the program, version 2");
  MakeArchive({(drives_.root / "files" / "OWT3").string()});
  // Drops the boxes of the first run, so that the count below covers the second one alone: just
  // the completion message, with no question about overwriting.
  boxes.clear();
  ASSERT_EQ(Install({{"Source Path", Press({tv::kbEnter})},
                     {"Program Path", Press({tv::kbEnter})},
                     {"Installation is now complete.", Press({tv::kbEnter})}}),
            TInstallResult::Completed);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(TScratchDrives::Read(Program() / "OWT3"), "the program, version 2");
}

TEST_F(DistributionTest, ADamagedArchiveChangesNothingAndFailsOnNo) {
  std::string bytes = TScratchDrives::Read(drives_.source / "OWTPROG.EXE");
  // Flips a single bit and keeps the length, so the fault is found by the checksum and not by
  // missing data.
  bytes[bytes.size() - 100] ^= 1;  // inside the map
  TScratchDrives::Write(drives_.source / "OWTPROG.EXE", bytes);
  // Without the execute permission the run would fail for a different reason than the damage.
  chmod((drives_.source / "OWTPROG.EXE").c_str(), 0755);
  auto result = Install(Through({{"extracting files from", Press({tv::kbEnter})},  // Yes: the same again
                                 {"extracting files from", Type("n")},
                                 {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  ASSERT_GE(boxes.size(), 3u);
  // The program folder is new here, which brings up a box of its own first, so the error is at
  // index 1. The retry must give the same text again.
  EXPECT_EQ(boxes[1],
            "An error occurred while|extracting files from C:\\OWT3|ERROR = CRC ERROR IN DATA|"
            "Do you wish to try again?");
  EXPECT_EQ(boxes[2], boxes[1]);
  // The program's own data is intact, yet it must not appear either: damage in one file keeps the
  // others from being unpacked.
  EXPECT_FALSE(fs::exists(Program() / "OWT3"));
  EXPECT_FALSE(fs::exists(Program() / "MAPS"));
  EXPECT_TRUE(fs::exists(Program() / "OWTPROG.EXE"));  // the run stopped before RP
}

TEST_F(DistributionTest, AnArchiveThatCannotRunSaysWhyWhereItCan) {
  struct {
    mode_t mode;
    const char* box;
  } cases[] = {
      {0644, "Could not unarchive files:|the archive OWTPROG.EXE|is not executable."},
      // Executable but no program: nothing tells why.
      {0755, "Could not unarchive files.|Files could be corrupted."},
  };
  TScratchDrives::Write(drives_.source / "OWTPROG.EXE", "not a program");
  for (const auto& c : cases) {
    boxes.clear();
    chmod((drives_.source / "OWTPROG.EXE").c_str(), c.mode);
    // The first pass leaves the program folder behind, so the steps for a new folder are expected
    // only while it does not exist.
    auto result = Install(Through({{"Could not unarchive", Press({tv::kbEnter})},
                                   {"not been completed", Press({tv::kbEnter})}},
                                  !fs::exists(Program())));
    EXPECT_EQ(result, TInstallResult::Failed);
    ASSERT_GE(boxes.size(), 2u);
    // The last box says that the installation was not completed, and the reason is the one before
    // it. Counting from the end works for both passes, whose opening boxes differ.
    EXPECT_EQ(boxes[boxes.size() - 2], c.box);
  }
}

TEST_F(DistributionTest, AReinstallKeepsTheUsersSampleFilesAndReplacesTheProgram) {
  fs::path files = drives_.root / "files";
  TScratchDrives::Write(files / "tle.txt", "sample elements");
  MakeArchive({(files / "OWT3").string(), (files / "tle.txt").string()});
  ASSERT_EQ(Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}})), TInstallResult::Completed);
  ASSERT_EQ(TScratchDrives::Read(Program() / "tle.txt"), "sample elements");
  // Differs from the text in the archive, so the check below can tell a kept file from one
  // unpacked again. The new program version does the same for a replaced file.
  TScratchDrives::Write(Program() / "tle.txt", "the user's elements");
  TScratchDrives::Write(files / "OWT3", "the program, version 2");
  MakeArchive({(files / "OWT3").string(), (files / "tle.txt").string()});
  ASSERT_EQ(Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}}, false)),
            TInstallResult::Completed);
  // The list of files to keep has TLE.TXT in capitals, so the match with tle.txt must ignore case.
  EXPECT_EQ(TScratchDrives::Read(Program() / "tle.txt"), "the user's elements");
  EXPECT_EQ(TScratchDrives::Read(Program() / "OWT3"), "the program, version 2");
}

TEST_F(DistributionTest, AFolderLinkOutOfTheTargetStopsTheUnpacking) {
  const fs::path outside = drives_.root / "elsewhere";
  fs::create_directories(outside);
  fs::create_directories(Program());
  // The archive holds MAPS\world.smw; following this link would write the map into the folder
  // outside the target.
  fs::create_symlink(outside, Program() / "MAPS");
  auto result = Install(Through({{"extracting files from", Type("n")}, {"not been completed", Press({tv::kbEnter})}},
                                false));
  EXPECT_EQ(result, TInstallResult::Failed);
  ASSERT_GE(boxes.size(), 1u);
  // Only the presence of an error is checked, not its wording. The folder already exists, so the
  // error is the first box.
  EXPECT_NE(boxes[0].find("ERROR = "), std::string::npos) << boxes[0];
  EXPECT_TRUE(fs::is_empty(outside));
  // The program's path does not pass through the link, but it is not unpacked either.
  EXPECT_FALSE(fs::exists(Program() / "OWT3"));
}

TEST_F(DistributionTest, TheSpaceFigureIsTheArchiveBesideItsUnpackedFiles) {
  TScratchDrives::Write(drives_.root / "in.cfg", "SP 0.001\nCP OWTPROG.EXE\nEP OWTPROG.EXE\nRP OWTPROG.EXE\n");
  const std::string out = (drives_.root / "install.cfg").string();
  // Reads in.cfg, works out the space from the archives in the source folder and writes the result
  // to install.cfg. The "ok" appears only if mkdist succeeded.
  const std::string command = owttest::ShellQuote(MKDIST_PATH) + " space " +
                              owttest::ShellQuote((drives_.root / "in.cfg").string()) + " " +
                              owttest::ShellQuote(out) + " " + owttest::ShellQuote(drives_.source.string()) +
                              " && echo ok";
  ASSERT_EQ(owttest::Shell(command), "ok\n");
  // Rounds up to whole blocks of 4096 bytes: 22 becomes 4096 and 100000 becomes 102400.
  auto blocks = [](std::uintmax_t n) { return (n + 4095) / 4096 * 4096; };
  // The archive, the program (22 bytes) and the map (100000 bytes) at once.
  const std::uintmax_t peak = blocks(fs::file_size(drives_.source / "OWTPROG.EXE")) + blocks(22) + blocks(100000);
  char figure[32];
  // Rounds up to tenths of a million bytes, so the figure is not below the need: a peak of 110592
  // gives 2 in whole numbers and prints as 0.2.
  std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>((peak + 99999) / 100000) / 10);
  // The script comes out as it went in except for the SP figure, which replaces the 0.001.
  EXPECT_EQ(TScratchDrives::Read(out),
            std::string("SP ") + figure + "\nCP OWTPROG.EXE\nEP OWTPROG.EXE\nRP OWTPROG.EXE\n");
}

// A name from the script reaches the archive as one argument of its own,
// never through a shell: a name full of shell syntax is just a missing file.
TEST_F(DistributionTest, ScriptNamesNeverReachAShell) {
  // A shell would turn ${IFS} into a space and create the files; written this way, the name itself
  // contains no space that could split it.
  Script("EP $(touch${IFS}pwned);touch${IFS}pwned2|x\n");
  auto result = Install(Through({{"Could not unarchive", Press({tv::kbEnter})},
                                 {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  // Looks in the folders where such a command could have left its files.
  for (const fs::path& where : {drives_.work, Program(), drives_.source})
    for (const char* f : {"pwned", "pwned2"}) EXPECT_FALSE(fs::exists(where / f)) << where;
}

TEST(ArchiveRunner, GivesTheAnswersAndTheFilesToKeepAndDiscardsTheOutput) {
  // A script stands in for an archive: it checks what it was given.
  int exitCode = -1;
  TScratchDrives d;
  // Each check has an exit code of its own, so a failure below tells which one it was. The input
  // must be a line of 61 "y" and a carriage return, both outputs must be /dev/null, and the
  // arguments must match in order, with *.PRM passed on as a pattern and not expanded.
  TScratchDrives::Write(d.source / "CHECK.EXE",
                        "#!/bin/sh\n"
                        "read a\n"
                        "[ \"$a\" = \"$(printf 'y%.0s' $(seq 61))$(printf '\\r')\" ] || exit 1\n"
                        "[ /proc/$$/fd/1 -ef /dev/null ] || exit 2\n"
                        "[ /proc/$$/fd/2 -ef /dev/null ] || exit 3\n"
                        "[ \"$*\" = '--keep TLE.TXT --keep SITES.TXT --keep OBJECTS.DAT --keep OBSERVER.DAT "
                        "--keep MSATS.DAT --keep MSATS.EXT --keep MSITES.DAT --keep *.PRM --keep OWTSYS.INI "
                        "--keep ORBWATCH.INI' ] || exit 4\n"
                        "echo noise; echo noise >&2; exit 0\n");
  chmod((d.source / "CHECK.EXE").c_str(), 0755);
  // The return value says whether the archive could be run; what it reported itself comes back in
  // exitCode.
  ASSERT_EQ(RunArchive("A:\\CHECK.EXE", exitCode), 0);
  EXPECT_EQ(exitCode, 0);
  TScratchDrives::Write(d.source / "FAIL.EXE", "#!/bin/sh\nexit 154\n");
  chmod((d.source / "FAIL.EXE").c_str(), 0755);
  // A failing archive still counts as run, so the call returns 0 and 154 arrives in exitCode.
  ASSERT_EQ(RunArchive("A:\\FAIL.EXE", exitCode), 0);
  EXPECT_EQ(exitCode, 154);
  // Here nothing could be run, and the result is 2, the DOS error for a file that is not found.
  EXPECT_EQ(RunArchive("A:\\MISSING.EXE", exitCode), 2);
}

}  // namespace
