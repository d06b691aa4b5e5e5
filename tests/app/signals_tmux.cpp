// The real OWT3 asked to end from outside: SIGTERM while a dialog is open,
// and the terminal window closing (SIGHUP). Either way the work done so far
// is on disk, and after SIGTERM the terminal is as it was before.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using owttest::ReadFile;

// OWT3 under a shell in a tmux pane; after it ends the shell notes its exit
// status and the terminal modes.
class TSession : public owttest::TTmuxSession {
public:
  explicit TSession(const fs::path& dir) : TTmuxSession(owttest::UniqueSocket("owt-signals")) {
    fs::path script = dir / "run.sh";
    // ProgramScript sets the program's clock (OWT_CLOCK): nothing here reads the calendar.
    owttest::WriteFile(script, owttest::ProgramScript(dir, owttest::ShellQuote(OWT3_PATH) +
                                                               "\nrc=$?\nstty -a > stty.txt\n(exit $rc)"));
    Start(script);
  }
  // The program itself: the only child of the pane's shell.
  pid_t Program() const {
    std::string shell = Tmux("display -p '#{pane_pid}'");
    std::string pid = shell.substr(0, shell.find('\n'));
    std::string children = ReadFile("/proc/" + pid + "/task/" + pid + "/children");
    return children.empty() ? -1 : static_cast<pid_t>(std::stol(children));
  }
  // First start: the four messages, then one satellite added, then the
  // editor opened again with a name half typed.
  void AddSatelliteAndStartAnother() const {
    for (const char* message : {"Can't load satellite data.", "Can't load site data.", "Can't load parameter data.",
                                "Can't find graphics files!"}) {
      ASSERT_TRUE(WaitFor(message)) << Pane();
      Keys("Enter");
      ASSERT_TRUE(WaitFor(message, false)) << Pane();
    }
    ASSERT_TRUE(WaitFor("Alt-X Exit")) << Pane();
    Keys("F5");
    ASSERT_TRUE(WaitFor("0 Satellites")) << Pane();
    Keys("IC");
    ASSERT_TRUE(WaitFor("Edit Satellite")) << Pane();
    Keys("-l 'KEPT SAT'");
    Keys("Tab");
    Keys("-l 24680");
    Keys("Enter");
    ASSERT_TRUE(WaitFor("1 Satellite")) << Pane();
    Keys("IC");
    ASSERT_TRUE(WaitFor("Edit Satellite")) << Pane();
    Keys("-l 'HALF'");
    ASSERT_TRUE(WaitFor("HALF")) << Pane();
  }
};

// Gone, or a zombie nobody reaps: either way it has finished.
bool Ended(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z';
}

bool WaitEnded(pid_t pid) {
  auto end = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < end) {
    if (Ended(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class SignalsTerminal : public ::testing::Test {
protected:
  // The first satellite is saved whole; the one being typed is not.
  void ExpectSavedWork() const {
    std::string sats = ReadFile(dir / "msats.dat");
    EXPECT_EQ(sats.size(), 2u + 6u + 217u + 1u);
    EXPECT_NE(sats.find("KEPT SAT"), std::string::npos);
    EXPECT_NE(sats.find("24680"), std::string::npos);
    EXPECT_EQ(sats.find("HALF"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "owtsys.ini"));
    EXPECT_TRUE(fs::exists(dir / "DEFAULT.PRM"));
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "msats.dat" || name == "owtsys.ini" || name == "DEFAULT.PRM" || name == "run.sh" ||
                  name == "stty.txt")
          << "left behind: " << name;
    }
  }
  owttest::TScratchDir scratch{"owt_signals"};
  fs::path dir = scratch.Path();
};

TEST_F(SignalsTerminal, TermWithADialogOpenSavesAndGivesTheTerminalBack) {
  TSession t(dir);
  ASSERT_NO_FATAL_FAILURE(t.AddSatelliteAndStartAnother());
  pid_t pid = t.Program();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
  ASSERT_TRUE(WaitEnded(pid));
  ExpectSavedWork();
  // The terminal: off the alternate screen, cursor shown, no mouse
  // reporting, line editing and echo back on.
  EXPECT_EQ(t.Tmux("display -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag}'"), "0 1 0\n");
  std::string pane = t.Pane();
  EXPECT_EQ(pane.find("Alt-X Exit"), std::string::npos) << pane;
  std::string modes = std::string(" ").append(ReadFile(dir / "stty.txt"));  // appended: see -Wrestrict in GCC 12
  for (char& c : modes)
    if (c == '\n') c = ' ';
  for (const char* mode : {" icanon", " echo", " isig", " icrnl", " opost"})
    EXPECT_NE(modes.find(mode), std::string::npos) << mode << " in" << modes;
}

TEST_F(SignalsTerminal, ClosingTheTerminalSavesTheWork) {
  pid_t pid;
  {
    TSession t(dir);
    ASSERT_NO_FATAL_FAILURE(t.AddSatelliteAndStartAnother());
    pid = t.Program();
    ASSERT_GT(pid, 0);
  }  // the tmux server goes, and with it the terminal: SIGHUP
  ASSERT_TRUE(WaitEnded(pid)) << "still running after its terminal closed";
  ExpectSavedWork();
}

}  // namespace
