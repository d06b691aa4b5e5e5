// The demo in a real terminal: tmux runs it, send-keys types, capture-pane reads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

// The demo in a window of its own; the script notes the demo's process id
// and, after its exit, the terminal modes it left.
class TTmux : public owttest::TTmuxSession {
public:
  // The base constructor and scratch_ are both ready before this body runs, so the script can be
  // written into the directory and then started.
  TTmux(int cols, int rows) : TTmuxSession(owttest::UniqueSocket("owt-tvdemo")) {
    const fs::path script = scratch_.Path() / "run.sh";
    // The inner shell writes its own process id and then execs the demo, which keeps that id. The
    // single quotes leave $$ to that inner shell; the outer one would note the wrong process.
    // STATUS must come straight after the demo, as $? holds only the last command's result. The
    // stty output is cut to one mode per line, and grep -x keeps whole lines only, so echoe or
    // echok does not pass for echo. The sleep holds the pane open for reading.
    owttest::WriteFile(script, "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8\n"
                               "sh -c 'echo $$ > \"$1\"; exec \"$2\"' sh " +
                                   owttest::ShellQuote((scratch_.Path() / "pid").string()) + " " +
                                   owttest::ShellQuote(TVDEMO_PATH) +
                                   "\n"
                                   "echo \"STATUS=$?\"\n"
                                   "stty -a | tr ' ;' '\\n\\n' | grep -x -e '-*icanon' -e '-*echo'\n"
                                   "echo STTY-DONE\n"
                                   "sleep 60\n");
    // The framework's demo shows no time: it needs no OWT_CLOCK.
    Start(script, cols, rows);
  }
  // The demo ends before its directory goes.
  ~TTmux() { Stop(); }
  // Gives 0 when the file is absent or holds no number, so callers must check for a positive id.
  int DemoPid() const {
    std::ifstream f(scratch_.Path() / "pid");
    int pid = 0;
    f >> pid;
    return pid;
  }

private:
  // As a member of the derived class this goes before the base destructor runs, hence the Stop()
  // in ~TTmux.
  owttest::TScratchDir scratch_{"owt-tvdemo"};
};

// Counts occurrences that do not overlap, and whole strings rather than bytes: a shade is three
// bytes in UTF-8, yet a row of 100 counts as 100. The text sought must not be empty, or the search
// would never move on.
int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

}  // namespace

TEST(TvDemoTerminal, MenusDialogWindowsAndACleanExit) {
  TTmux t(100, 30);
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  // Searching backwards from position 0 can match only at the start of the line, so this is a test
  // for a prefix.
  EXPECT_EQ(t.Line(0).rfind("  File  Window", 0), 0u) << t.Pane();
  EXPECT_EQ(Count(t.Line(1), "░"), 100);  // the desktop fills the wider terminal

  t.Keys("M-f");
  ASSERT_TRUE(t.WaitFor("Dialog...")) << t.Pane();
  std::string menu = t.Pane();
  EXPECT_NE(menu.find("┌──"), std::string::npos);
  EXPECT_NE(menu.find("│ Dialog...      F2 │"), std::string::npos) << menu;
  EXPECT_NE(menu.find("├"), std::string::npos);
  EXPECT_TRUE(t.WaitFor("│ Open the demo dialog")) << t.Pane();  // hint of the highlighted item
  t.Keys("Escape");
  t.Keys("Escape");
  // With false the wait is for the text to be gone, so that F2 is not typed into a menu still
  // open.
  ASSERT_TRUE(t.WaitFor("Dialog...", false)) << t.Pane();

  t.Keys("F2");
  ASSERT_TRUE(t.WaitFor("Demo Dialog")) << t.Pane();
  std::string dialog = t.Pane();
  EXPECT_NE(dialog.find("╔═[■]"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("Box drawing: ╔═╗ ┌─┐  shades: ░▒▓█"), std::string::npos) << dialog;
  ASSERT_TRUE(t.WaitFor("│ Enter accepts, Esc cancels")) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Demo Dialog", false)) << t.Pane();
  // The dialog is opened again to see that the Enter before was counted; the Escape after it then
  // closes the dialog the other way.
  t.Keys("F2");
  ASSERT_TRUE(t.WaitFor("Accepted 1 times")) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Demo Dialog", false)) << t.Pane();

  t.Keys("F4");
  ASSERT_TRUE(t.WaitFor("Controls")) << t.Pane();
  std::string controls = t.Pane();
  for (const char* text : {"Name", "( ) Miles", "[ ] Sun", "AO-07", "Done", "12 satellites listed"})
    EXPECT_NE(controls.find(text), std::string::npos) << text << "\n" << controls;
  t.Keys("ISS");
  t.Keys("M-y");
  ASSERT_TRUE(t.WaitFor("Information")) << t.Pane();
  EXPECT_NE(t.Pane().find("Yes."), std::string::npos) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Information", false)) << t.Pane();

  t.Keys("F3");
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("Window 2")) << t.Pane();
  t.Keys("M-1");  // the first window comes to the front
  ASSERT_TRUE(t.WaitFor("Window 1")) << t.Pane();
  t.Keys("M-x");
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
  // The script prints this mark after the modes, so the pane captured next holds all of them.
  ASSERT_TRUE(t.WaitFor("STTY-DONE")) << t.Pane();
  std::string after = t.Pane();
  // The line breaks on both sides tell a mode that is on from one that is off: "-icanon" on its
  // line does not match.
  EXPECT_NE(after.find("\nicanon\n"), std::string::npos) << after;
  EXPECT_NE(after.find("\necho\n"), std::string::npos) << after;
}

TEST(TvDemoTerminal, FollowsTheTerminalSizeAndAsksForAtLeast80x25) {
  TTmux t(80, 25);
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  t.Resize(120, 35);
  // A plain wait for the text could be met by the old status line on row 24. The loop asks for it
  // on row 34, the last of 35 counted from 0, and gives up after 30 seconds.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (t.Line(34).find("Alt-X Exit") == std::string::npos && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_NE(t.Line(34).find("Alt-X Exit"), std::string::npos) << t.Pane();
  EXPECT_EQ(Count(t.Line(20), "░"), 120);

  t.Resize(70, 20);
  ASSERT_TRUE(t.WaitFor("at least 80 x 25")) << t.Pane();
  EXPECT_NE(t.Pane().find("70 x 20"), std::string::npos) << t.Pane();
  // Growing past the minimum brings the desktop back in the same run, now 90 columns wide.
  t.Resize(90, 28);
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  EXPECT_EQ(Count(t.Line(5), "░"), 90);
  t.Keys("M-x");
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
}

TEST(TvDemoTerminal, SignalsAndCrashesRestoreTheTerminal) {
  // TERM and INT end the program in order, as Alt-X does; a crash signal
  // only gives the terminal back.
  struct Case {
    const char* signal;
    // A shell reports a program killed by a signal as 128 plus the signal's number, so SEGV, 11,
    // gives 139; an orderly end gives 0.
    int status;
  } cases[] = {{"TERM", 0}, {"INT", 0}, {"SEGV", 128 + 11}};
  for (const Case& c : cases) {
    TTmux t(80, 25);
    ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
    // The id is written before the demo starts, so once its status line shows, the file is
    // complete.
    int pid = t.DemoPid();
    // This must stop the test on 0: kill with process id 0 signals the caller's whole process
    // group, the test included.
    ASSERT_GT(pid, 0);
    owttest::Shell(std::string("kill -") + c.signal + " " + std::to_string(pid));
    ASSERT_TRUE(t.WaitFor("STATUS=" + std::to_string(c.status))) << c.signal << "\n" << t.Pane();
    ASSERT_TRUE(t.WaitFor("STTY-DONE")) << c.signal << "\n" << t.Pane();
    std::string after = t.Pane();
    EXPECT_NE(after.find("\nicanon\n"), std::string::npos) << c.signal << "\n" << after;
    EXPECT_NE(after.find("\necho\n"), std::string::npos) << c.signal << "\n" << after;
    EXPECT_EQ(after.find("░"), std::string::npos) << c.signal << "\n" << after;  // back on the normal screen
  }
}
