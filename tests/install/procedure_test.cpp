// The installer's procedure on a headless screen: dialogs, script lines,
// questions and closing messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include "install_fixture.h"
#include "platform/dos/exec.h"

namespace {

using installtest::InstallTest;
using installtest::TScratchDrives;
namespace fs = std::filesystem;

// Expected box texts follow BoxText: rows 10 to 13 are trimmed and joined by "|". A blank first
// row leaves a leading "|", a blank row in the middle gives "||", and blank rows at the end
// disappear.
constexpr char kCompleted[] =
    "Installation is now complete.|Make sure you read README|for information on how to proceed.";
// The line is wider than the box's text: it wraps.
constexpr char kNotCompleted[] = "|Installation has not been completed|satisfactorily.";
// C:\OWT3 is the program path when the script names none. Tests whose script has no program line
// meet this question as their first box, unless the folder is already there.
constexpr char kCreateProgramPath[] = "C:\\OWT3 does not exist.|OK to create it now?";

TEST_F(InstallTest, TheMainFlowCopiesAppendsExtractsRemovesAndEndsInTheProgramPath) {
  // The second letter picks the part: P lines act on the program folder, D lines are skipped here.
  // The path c:\orb watch becomes C:\ORBWATCH and READ ME.TXT finds readme.txt, so case and blanks
  // in names don't count. Comments, empty lines and the unknown XX line must not stop the run.
  Script(
      "# OrbWatch distribution\n"
      "\n"
      "program = c:\\orb watch\n"
      "SP 2\n"
      "cp  prog.exe\n"
      "AP notes.txt  READ ME.TXT\n"
      "CD data.dat\n"
      "EP OWTPROG.EXE\n"
      "CP OWTPROG.EXE\n"
      "EP OWTPROG.EXE\n"
      "RP OWTPROG.EXE\n"
      "XX whatever\n");
  TScratchDrives::Write(drives_.source / "PROG.EXE", "program bytes");
  chmod((drives_.source / "PROG.EXE").c_str(), 0755);
  TScratchDrives::Write(drives_.source / "notes.txt", "more notes\r\n");
  // The file is present in the source, so its absence from the target later proves that the CD
  // line was skipped, not that its copy failed.
  TScratchDrives::Write(drives_.source / "data.dat", "data");
  TScratchDrives::Write(drives_.source / "OWTPROG.EXE", "archive");
  // This also creates the program folder, so the installer doesn't ask to create it and Through
  // gets false below. A step waiting for that question would block the steps after it.
  TScratchDrives::Write(drives_.disk / "ORBWATCH" / "readme.txt", "notes\r\n");
  std::string progress;
  // The snapshot is taken from inside the run, while the status window is still up; after Install
  // returns the screen is closed to the test. The lambda holds progress by reference, which is
  // fine because Install finishes before the variable goes.
  auto result = Install(Through({{"Copying prog.exe", [&] { progress = screen->Snapshot(); }},
                                        {"Installation is now complete.", Press({tv::kbEnter})}},
                                false));

  EXPECT_EQ(result, TInstallResult::Completed);
  ASSERT_EQ(boxes, std::vector<std::string>({kCompleted}));
  EXPECT_NE(progress.find("[ SYSTEM STATUS ]"), std::string::npos);
  EXPECT_NE(progress.find("Installation In Progress.."), std::string::npos);
  fs::path program = drives_.disk / "ORBWATCH";
  EXPECT_EQ(state.Path(TPart::Program), "C:\\ORBWATCH");
  // New files take the name the script gives them.
  EXPECT_EQ(TScratchDrives::Read(program / "prog.exe"), "program bytes");
  EXPECT_EQ(fs::status(program / "prog.exe").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(TScratchDrives::Read(program / "readme.txt"), "notes\r\nmore notes\r\n");
  EXPECT_FALSE(fs::exists(drives_.disk / "OWT3"));  // the data part is not installed
  EXPECT_FALSE(fs::exists(program / "data.dat"));
  // The first EP found no archive in the target yet: the runner still ran,
  // the second one after the copy; each in the target folder.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1], "C:\\ORBWATCH\\OWTPROG.EXE");
  EXPECT_EQ(runDirs[1], program);
  EXPECT_FALSE(fs::exists(program / "OWTPROG.EXE"));
  // Drives are numbered from A = 1, so 3 is C:. One entry means one space query, from the SP line;
  // 100000000 free bytes satisfy its 2 MB without a question.
  EXPECT_EQ(drives, std::vector<int>({3}));
  // A completed run leaves the working directory in the program folder, whereas the failed runs
  // below that check it end in the source folder.
  EXPECT_EQ(fs::current_path(), program);
}

TEST_F(InstallTest, CancellingTheSourceDialogEndsWithoutAMessage) {
  Script("CP PROG.EXE\n");
  auto result = Install({{"Source Path", Press({tv::kbEsc})}});
  EXPECT_EQ(result, TInstallResult::Cancelled);
  // Cancelling this early shows no closing box, unlike cancelling at the target dialog in the next
  // test.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(InstallTest, CancellingTheTargetDialogSaysSo) {
  Script("CP PROG.EXE\n");
  TScratchDrives::Write(drives_.source / "PROG.EXE", "x");
  auto result = Install({{"Source Path", Press({tv::kbEnter})},
                         {"Program Path", Press({tv::kbEsc})},
                         {"Installation Cancelled.", Press({tv::kbEnter})}});
  EXPECT_EQ(result, TInstallResult::Cancelled);
  EXPECT_EQ(boxes, std::vector<std::string>({"|Installation Cancelled."}));
  EXPECT_FALSE(fs::exists(drives_.disk / "OWT3"));
}

TEST_F(InstallTest, AMissingScriptCannotContinue) {
  // No script is written here. The steps go from the source dialog straight to the error, so the
  // script is read before the target path is asked for. The result is Failed, not Cancelled.
  auto result = Install({{"Source Path", Press({tv::kbEnter})},
                         {"Cannot continue", Press({tv::kbEnter})},
                         {"not been completed", Press({tv::kbEnter})}});
  EXPECT_EQ(result, TInstallResult::Failed);
  EXPECT_EQ(boxes, std::vector<std::string>(
                       {"Could not read A:\\install.cfg||Cannot continue with the installation.", kNotCompleted}));
}

TEST_F(InstallTest, ACopyErrorOffersARetryThatRepeatsTheWholeCopy) {
  Script("CP PROG.EXE\nCP OTHER.EXE\n");
  TScratchDrives::Write(drives_.source / "OTHER.EXE", "other");
  // The step puts the missing file in place before it feeds Enter, so the repeated copy succeeds.
  // The source is written as prog.exe and still matches PROG.EXE; the copy takes the script's
  // spelling.
  auto result = Install(Through(
      {{"while trying to copy PROG.EXE",
               [&] {
                 TScratchDrives::Write(drives_.source / "prog.exe", "now here");
                 screen->FeedKey(tv::kbEnter);  // Yes
               }},
              {"Installation is now complete.", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Completed);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], kCreateProgramPath);
  EXPECT_EQ(boxes[1],
            "An error was encountered|while trying to copy PROG.EXE|ERROR = COULDN'T FIND THE FILE|"
            "Do you wish to try again?");
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / "PROG.EXE"), "now here");
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / "OTHER.EXE"), "other");
}

TEST_F(InstallTest, AnsweringNoFailsTheLineAndEndsTheRun) {
  Script("CP PROG.EXE\nCP OTHER.EXE\n");
  TScratchDrives::Write(drives_.source / "OTHER.EXE", "other");
  auto result = Install(Through({{"while trying to copy PROG.EXE", Type("n")},
                                        {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  EXPECT_EQ(boxes.back(), kNotCompleted);
  // OTHER.EXE is ready in the source, so only the stop after the first line can explain why it
  // wasn't copied.
  EXPECT_FALSE(fs::exists(drives_.disk / "OWT3" / "OTHER.EXE"));
}

TEST_F(InstallTest, RemovingAMissingFileAsksAndNoFails) {
  Script("RP GONE.TMP\n");
  // Esc on the retry question counts as No.
  auto result = Install(Through({{"while trying to remove", Press({tv::kbEsc})},
                                        {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1],
            "An error was encountered|while trying to remove GONE.TMP|ERROR = COULDN'T FIND THE FILE|"
            "Do you wish to try again?");
}

TEST_F(InstallTest, ANameThatLeavesItsFolderIsRefusedAndSaysSo) {
  // Each file is what ..\secret would reach: the one in the root from the source folder, the one
  // on the disk from C:\OWT3. Both exist, so a refusal can't be mistaken for a missing file.
  TScratchDrives::Write(drives_.root / "secret", "keep out");
  TScratchDrives::Write(drives_.disk / "secret", "keep too");
  for (const char* line : {"CP ..\\secret\n", "RP ..\\secret\n", "EP ..\\secret\n"}) {
    boxes.clear();
    Script(line);
    // The program folder made in the first round stays for the later ones, so the step that
    // confirms its creation is added only while the folder is missing.
    auto result = Install(Through({{"was refused", Press({tv::kbEnter})}, {"not been completed", Press({tv::kbEnter})}},
                                  !fs::exists(drives_.disk / "OWT3")));
    EXPECT_EQ(result, TInstallResult::Failed) << line;
    ASSERT_GE(boxes.size(), 2u) << line;
    // The last box is the closing message, so the refusal is the one before it. Only the text up
    // to the row starting with "it " is compared exactly, since the rest depends on the line.
    EXPECT_EQ(boxes[boxes.size() - 2].substr(0, boxes[boxes.size() - 2].find("|it ")),
              "The name ..\\secret|was refused:")
        << line;
    EXPECT_NE(boxes[boxes.size() - 2].find("outside the"), std::string::npos) << boxes[boxes.size() - 2];
  }
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "secret"), "keep too");
  EXPECT_TRUE(runs.empty());
}

TEST_F(InstallTest, LongNamesAreCutSoTheQuestionStaysInTheBox) {
  const std::string name = "A_VERY_LONG_FILE_NAME_THAT_FILLS_MORE_THAN_ONE_LINE_OF_THE_BOX.TXT";
  Script("CP " + name + "\n");
  auto result = Install(Through({{"Do you wish to try again?", Press({tv::kbEsc})},
                                 {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  ASSERT_GE(boxes.size(), 2u);
  // "while trying to copy " takes 21 columns, the dots 3 and the kept end of the name 21: together
  // 45, the width BoxText reads. The 66-character name is cut at its front, so the extension stays
  // visible.
  EXPECT_EQ(boxes[1], "An error was encountered|while trying to copy ..." + name.substr(name.size() - 21) +
                          "|ERROR = COULDN'T FIND THE FILE|Do you wish to try again?");
}

TEST_F(InstallTest, TheProgressLineNamesTheStepWhileItRuns) {
  Script("CP OWTPROG.EXE\nEP OWTPROG.EXE\n");
  TScratchDrives::Write(drives_.source / "OWTPROG.EXE", "archive");
  // What the terminal shows while the archive runs: the screen as last sent.
  std::string shown;
  // This replaces the fixture's runner, so runs stays empty in this test. ShownText is used
  // because text drawn but not yet sent would be invisible to the user while the archive has
  // control.
  system.runArchive = [&](const std::string&, int& exitCode) {
    for (int y = 0; y < 25; ++y) shown += screen->ShownText(0, y, 80) + "\n";
    exitCode = 0;
    return 0;
  };
  auto result = Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Completed);
  EXPECT_NE(shown.find("Extracting files from OWTPROG.EXE"), std::string::npos) << shown;
  // The previous line's progress text must be gone by then, not merely followed by the new one.
  EXPECT_EQ(shown.find("Copying OWTPROG.EXE"), std::string::npos) << shown;
}

TEST_F(InstallTest, AnArchiveThatCannotRunSaysWhy) {
  struct {
    const char* why;
    const char* box;
  } cases[] = {
      {"is not executable.", "Could not unarchive files:|the archive OWTPROG.EXE|is not executable."},
      {"is on a file system mounted noexec.",
       "Could not unarchive files:|the archive OWTPROG.EXE|is on a file system mounted noexec."},
      {"", "Could not unarchive files.|Files could be corrupted."},
  };
  Script("EP OWTPROG.EXE\n");
  // A nonzero start code means the archive never began, which is separate from its exit code. It
  // holds for all rounds, and the reason in the box comes from runProblem; an empty reason gives
  // the general text.
  startCode = 5;
  for (const auto& c : cases) {
    boxes.clear();
    std::vector<std::string> asked;
    // The lambda refers to this round's c and asked, so it has to be set again in every round
    // before Install runs.
    system.runProblem = [&](const std::string& archive) {
      asked.push_back(archive);
      return std::string(c.why);
    };
    auto result = Install(Through({{"Could not unarchive", Press({tv::kbEnter})},
                                   {"not been completed", Press({tv::kbEnter})}},
                                  !fs::exists(drives_.disk / "OWT3")));
    EXPECT_EQ(result, TInstallResult::Failed);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2], c.box);
    // The reason is asked for once, with the full path in the target folder.
    EXPECT_EQ(asked, std::vector<std::string>{"C:\\OWT3\\OWTPROG.EXE"});
  }
}

TEST_F(InstallTest, TooLittleSpaceIsAQuestion) {
  struct TCase {
    uint16_t answer;
    TInstallResult result;
    const char* closing;
  };
  // The order of the cases matters: the Enter round creates the program folder, and the Esc round
  // passes false to Through because the folder is then there.
  for (TCase c : {TCase{tv::kbEnter, TInstallResult::Completed, "Installation is now complete."},
                  TCase{tv::kbEsc, TInstallResult::Failed, "not been completed"}}) {
    boxes.clear();
    drives.clear();
    // 1500000 bytes are shown as 1.5MB, so a megabyte counts as a million bytes here, and SP 2
    // asks for more than is free.
    freeBytes = 1500000;
    Script("SP 2\nSD 50\n");
    auto result = Install(Through({{"Continue anyway?", Press({c.answer})},
                                          {c.closing, Press({tv::kbEnter})}},
                                  c.answer == tv::kbEnter));
    EXPECT_EQ(result, c.result);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2],
              "This application requires at least|2MB. You have  1.5MB available.|Continue anyway?");
    EXPECT_EQ(drives, std::vector<int>({3}));  // the data line is skipped
  }
}

TEST_F(InstallTest, EnoughSpaceAsksNothing) {
  // One byte over two million is enough for SP 2. Counted in units of 1048576, 2 MB would be
  // 2097152 bytes and the question would appear.
  freeBytes = 2000001;
  Script("SP 2\n");
  EXPECT_EQ(Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}})),
            TInstallResult::Completed);
  EXPECT_EQ(boxes, std::vector<std::string>({kCreateProgramPath, kCompleted}));
}

TEST_F(InstallTest, AnArchiveThatFailsOffersARetry) {
  Script("EP OWTPROG.EXE\n");
  // The fixture's runner hands out these codes in order: the first run ends with 154, reported as
  // a CRC error, and the retry ends with 0.
  exitCodes = {154, 0};
  auto result = Install(Through({{"extracting files from", Press({tv::kbEnter})},
                                        {"Installation is now complete.", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Completed);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1],
            "An error occurred while|extracting files from C:\\OWT3|ERROR = CRC ERROR IN DATA|"
            "Do you wish to try again?");
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_EQ(runDirs[0], drives_.disk / "OWT3");
  // The retry has to run in the target folder too, or the archive would unpack somewhere else.
  EXPECT_EQ(runDirs[1], drives_.disk / "OWT3");
}

TEST_F(InstallTest, AnArchiveASignalEndedIsReportedAsKilledNotAsADosCode) {
  Script("EP OWTPROG.EXE\n");
  // The runner reports a signal as kExitBySignal plus its number. The box must show the signal
  // number alone, 25 for SIGXFSZ on common Linux systems, and offer the same retry as for an exit
  // code.
  exitCodes = {dos::kExitBySignal + SIGXFSZ, 0};
  auto result = Install(Through({{"extracting files from", Press({tv::kbEnter})},
                                        {"Installation is now complete.", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Completed);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], "An error occurred while|extracting files from C:\\OWT3|ERROR = KILLED BY SIGNAL 25|"
                      "Do you wish to try again?");
}

TEST_F(InstallTest, AnArchiveThatKeepsFailingFailsTheInstallationOnNo) {
  Script("EP OWTPROG.EXE\nCP PROG.EXE\n");
  exitCodes = {7};
  auto result = Install(Through({{"extracting files from", Type("n")},
                                        {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  // A code without a text of its own is shown as its number. The CP line after it is never
  // reached, or its missing file would bring up another question.
  EXPECT_EQ(boxes[1], "An error occurred while|extracting files from C:\\OWT3|ERROR = 7|Do you wish to try again?");
  // Back in the source folder after the archive.
  EXPECT_EQ(fs::current_path(), drives_.source);
}

TEST_F(InstallTest, AnArchiveThatCannotStartCannotUnarchive) {
  Script("EP OWTPROG.EXE\n");
  startCode = 2;
  auto result = Install(Through({{"Could not unarchive", Press({tv::kbEnter})},
                                        {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  EXPECT_EQ(boxes[1], "Could not unarchive files.|Files could be corrupted.");
  // A failed start offers no retry, so the runner is called just once.
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(InstallTest, AnArchiveIsNotRunOutsideItsTarget) {
  Script("CP A.TXT\nEP OWTPROG.EXE\n");
  TScratchDrives::Write(drives_.source / "A.TXT", "a");
  // The program folder goes away between the two lines.
  auto result = Install(Through({{"Copying A.TXT", [&] { fs::remove_all(drives_.disk / "OWT3"); }},
                                 {"Could not unarchive", Press({tv::kbEnter})},
                                 {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(fs::current_path(), drives_.source);
}

TEST_F(InstallTest, EscWhileTheScriptRunsFailsTheNextLine) {
  Script("CP A.TXT\nCP B.TXT\n");
  TScratchDrives::Write(drives_.source / "A.TXT", "a");
  TScratchDrives::Write(drives_.source / "B.TXT", "b");
  // Esc doesn't interrupt the copy in progress: A.TXT arrives whole, and the run fails before
  // B.TXT without a retry question.
  auto result = Install(Through({{"Copying A.TXT", Press({tv::kbEsc})},
                                        {"not been completed", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Failed);
  EXPECT_EQ(boxes.back(), kNotCompleted);
  EXPECT_TRUE(fs::exists(drives_.disk / "OWT3" / "A.TXT"));
  EXPECT_FALSE(fs::exists(drives_.disk / "OWT3" / "B.TXT"));
}

TEST_F(InstallTest, OtherKeysWhileTheScriptRunsAreSwallowed) {
  Script("CP A.TXT\nCP B.TXT\n");
  TScratchDrives::Write(drives_.source / "A.TXT", "a");
  TScratchDrives::Write(drives_.source / "B.TXT", "b");
  // The next step waits until no key is pending, so the x has to be consumed while the script runs
  // and must not answer a later dialog.
  auto result = Install(Through({{"Copying A.TXT", Type("x")},
                                        {"Installation is now complete.", Press({tv::kbEnter})}}));
  EXPECT_EQ(result, TInstallResult::Completed);
  EXPECT_TRUE(fs::exists(drives_.disk / "OWT3" / "B.TXT"));
}

TEST_F(InstallTest, AMissingDiskIsAskedForThenTheSourceDialogComesBack) {
  fs::path second = drives_.root / "disk2";
  TScratchDrives::Write(second / "PROG.EXE", "from disk 2");
  // The fixture clears only drives A and C, so this test has to unset B itself.
  setenv("OWT_DRIVE_B", second.c_str(), 1);
  Script("ID prog.exe Disk 2\nCP PROG.EXE\n");
  std::string prompt;
  // Through has already used the first source dialog; this second one opens because OK was pressed
  // with prog.exe still missing. Ctrl+Y empties the field before the new path is typed. The second
  // disk holds no install.cfg, so the run goes on with the script already read.
  auto result = Install(Through({{"into drive", [&] {
                                           prompt = BoxText();
                                           screen->FeedKey(tv::kbEnter);  // OK: still missing
                                         }},
                                        {"Source Path", [&] {
                                           screen->FeedKey(tv::kbCtrlY);
                                           screen->FeedText("B:\\");
                                           screen->FeedKey(tv::kbEnter);
                                         }},
                                        {"Installation is now complete.", Press({tv::kbEnter})}}));
  unsetenv("OWT_DRIVE_B");
  EXPECT_EQ(result, TInstallResult::Completed);
  EXPECT_EQ(prompt, "Please insert Disk 2 into drive A:");
  EXPECT_EQ(state.sourcePath, "B:");
  EXPECT_EQ(TScratchDrives::Read(drives_.disk / "OWT3" / "PROG.EXE"), "from disk 2");
}

TEST_F(InstallTest, CancellingTheDiskQuestionFails) {
  Script("ID prog.exe Disk 2\n");
  auto result = Install(Through({{"into drive", Press({tv::kbEsc})},
                                        {"not been completed", Press({tv::kbEnter})}}));
  // Once the script is running, giving up counts as Failed, not Cancelled.
  EXPECT_EQ(result, TInstallResult::Failed);
}

TEST_F(InstallTest, APresentDiskAsksNothing) {
  Script("ID prog.exe Disk 2\n");
  TScratchDrives::Write(drives_.source / "PROG.EXE", "x");
  EXPECT_EQ(Install(Through({{"Installation is now complete.", Press({tv::kbEnter})}})),
            TInstallResult::Completed);
  // Only the folder question and the closing message appear; PROG.EXE satisfies the lower-case
  // name in the ID line.
  EXPECT_EQ(boxes, std::vector<std::string>({kCreateProgramPath, kCompleted}));
}

TEST_F(InstallTest, ASourcePathThatIsNotThereIsQuestioned) {
  // No keeps the dialog open; Yes takes the path as it is, and the script
  // is then missing there.
  auto result = Install({{"Source Path", [&] {
                            screen->FeedKey(tv::kbCtrlY);
                            screen->FeedText("C:\\NOWHERE");
                            screen->FeedKey(tv::kbEnter);
                          }},
                         {"Try again?", Type("n")},
                         {"Source Path", Press({tv::kbEnter})},
                         {"Try again?", Press({tv::kbEnter})},
                         {"Cannot continue", Press({tv::kbEnter})},
                         {"not been completed", Press({tv::kbEnter})}});
  EXPECT_EQ(result, TInstallResult::Failed);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0], "|Something is wrong with C:\\NOWHERE|Try again?");
  // The same text is recorded twice because the fixture forgets the last box after each step. The
  // second Enter sends the path still standing in the dialog.
  EXPECT_EQ(boxes[1], boxes[0]);
  EXPECT_EQ(boxes[2], "Could not read C:\\NOWHERE\\install.cfg||Cannot continue with the installation.");
  EXPECT_FALSE(fs::exists(drives_.disk / "NOWHERE"));
}

TEST_F(InstallTest, ATargetPathNotCreatedKeepsTheDialogOpen) {
  Script("CP PROG.EXE\n");
  TScratchDrives::Write(drives_.source / "PROG.EXE", "x");
  // Refusing to create the folder returns to the target dialog instead of ending the run; only the
  // Esc there cancels, and nothing has been created by then.
  auto result = Install({{"Source Path", Press({tv::kbEnter})},
                         {"Program Path", Press({tv::kbEnter})},
                         {"OK to create it now?", Press({tv::kbEsc})},
                         {"Program Path", Press({tv::kbEsc})},
                         {"Installation Cancelled.", Press({tv::kbEnter})}});
  EXPECT_EQ(result, TInstallResult::Cancelled);
  EXPECT_FALSE(fs::exists(drives_.disk / "OWT3"));
}

TEST_F(InstallTest, TooLittleMemoryForTheFirstDialogCountsAsCancelled) {
  setenv("OWT_MEMAVAIL", "1000", 1);
  auto result = Install({{"for this operation.", Press({tv::kbEnter})}});
  // Cleared before the checks so that the low memory figure can't reach later tests in the same
  // process.
  unsetenv("OWT_MEMAVAIL");
  EXPECT_EQ(result, TInstallResult::Cancelled);
  EXPECT_EQ(boxes, std::vector<std::string>({"|Sorry...|There is not enough memory available|for this operation."}));
}

}  // namespace
