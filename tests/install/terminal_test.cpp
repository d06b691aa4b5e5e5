// The real INSTALL in a terminal: tmux runs it from a distribution folder
// (its own folder is drive A:), keys are sent, the pane is read.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

// Handed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program, waits for its end and returns its exit code, or -1 if it could not be started or
// was ended by a signal. args[0] must be a path, as posix_spawn does not search PATH.
int Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is taken by value and lives until the
  // return. The list must end in a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstallTerminalTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(dist);
    fs::create_directories(home);
    fs::copy_file(INSTALL_PATH, dist / "INSTALL");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // chmod and the archive tool use it.
    std::ofstream(root / "OWT3") << "the program";
    chmod((root / "OWT3").c_str(), 0755);
    ASSERT_EQ(Spawn({MKDIST_PATH, "archive", OWTSFX_PATH, (dist / "OWTPROG.EXE").string(), (root / "OWT3").string()}),
              0);
    // The archive is the only thing to install. The first test sees the result of these lines:
    // OWT3 unpacked in ORBIT, and no OWTPROG.EXE left there.
    std::ofstream(dist / "install.cfg") << "PROGRAM=C:\\ORBIT\nSP 0.01\nCP OWTPROG.EXE\nEP OWTPROG.EXE\nRP OWTPROG.EXE\n";
    owttest::WriteFile(root / "run.sh",
                       // ProgramScript sets the program's clock (OWT_CLOCK): nothing here reads the calendar.
                       owttest::ProgramScript(root, owttest::ShellQuote((dist / "INSTALL").string()),
                                              "export OWT_DRIVE_C=" + owttest::ShellQuote(home.string()) +
                                                  "\nunset OWT_DRIVE_A\n"));
  }
  // INSTALL ends before its folders go.
  void TearDown() override { tmux.Stop(); }
  void Start() const { tmux.Start(root / "run.sh"); }
  // The same run under a shell that sets up something first.
  void StartAfter(const std::string& setup) const {
    // Replaces the run.sh from SetUp, so the drive settings have to be written again. Call this
    // instead of Start, not after it.
    owttest::WriteFile(root / "run.sh",
                       owttest::ProgramScript(root, owttest::ShellQuote((dist / "INSTALL").string()),
                                              "export OWT_DRIVE_C=" + owttest::ShellQuote(home.string()) +
                                                  "\nunset OWT_DRIVE_A\n" + setup));
    tmux.Start(root / "run.sh");
  }

  // Declared before root, which is initialised from it.
  owttest::TScratchDir scratch{"owt_install_tty"};
  const fs::path root = scratch.Path(), dist = root / "floppy", home = root / "home";
  owttest::TTmuxSession tmux{owttest::UniqueSocket("owt-install")};
};

// Each key is sent only after WaitFor has seen the dialog it answers.
TEST_F(InstallTerminalTest, InstallsFromItsOwnFolderAndEndsInTheProgramPath) {
  Start();
  ASSERT_TRUE(tmux.WaitFor("Source Path")) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("A:\\"), std::string::npos);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Program Path")) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("C:\\ORBIT"), std::string::npos);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("OK to create it now?")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Installation is now complete.")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("STATUS=0")) << tmux.Pane();
  std::ifstream in(home / "ORBIT" / "OWT3");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "the program");
  EXPECT_FALSE(fs::exists(home / "ORBIT" / "OWTPROG.EXE"));
}

TEST_F(InstallTerminalTest, EscOnTheFirstDialogEndsAtOnce) {
  Start();
  ASSERT_TRUE(tmux.WaitFor("Source Path")) << tmux.Pane();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("STATUS=0")) << tmux.Pane();
  EXPECT_TRUE(fs::is_empty(home));
}

// A write past the limit raises SIGXFSZ, which by default ends the process, so the error box also
// shows that INSTALL outlives the signal. Answering n declines the retry, and the run ends with
// status 1.
TEST_F(InstallTerminalTest, AFileSizeLimitIsAWriteErrorWithItsRetryBox) {
  // 512 bytes: less than the archive copied.
  StartAfter("ulimit -f 1\n");
  ASSERT_TRUE(tmux.WaitFor("Source Path")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Program Path")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("OK to create it now?")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("while trying to copy OWTPROG.EXE")) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("ERROR = "), std::string::npos) << tmux.Pane();
  tmux.Keys("n");
  ASSERT_TRUE(tmux.WaitFor("not been completed")) << tmux.Pane();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("STATUS=1")) << tmux.Pane();
  // Nothing half copied, not even a temporary.
  EXPECT_TRUE(fs::is_empty(home / "ORBIT"));
}

}  // namespace
