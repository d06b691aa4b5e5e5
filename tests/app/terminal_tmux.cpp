// The real OWT3 on a real terminal: tmux runs it in an empty directory, keys
// are sent, the pane is read, and the files it leaves are checked.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

// OWT3 started in workDir; its script stands beside that directory, so the
// program finds only the files the test put there.
class TProgramSession : public owttest::TTmuxSession {
public:
  explicit TProgramSession(const fs::path& workDir, const std::string& setup = "")
      : owttest::TTmuxSession(owttest::UniqueSocket("owt-app")),
        script_(workDir.parent_path() / (workDir.filename().string() + ".sh")) {
    owttest::WriteFile(script_, owttest::ProgramScript(workDir, owttest::ShellQuote(OWT3_PATH), setup));
    Start(script_);
  }
  ~TProgramSession() {
    Stop();
    fs::remove(script_);
  }

private:
  fs::path script_;
};

// A first start in an empty directory names each missing file once.
void AnswerFirstStartMessages(const TProgramSession& t) {
  for (const char* message : {"Can't load satellite data.", "Can't load site data.", "Can't load parameter data.",
                              "Can't find graphics files!"}) {
    ASSERT_TRUE(t.WaitFor(message)) << t.Pane();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor(message, false)) << t.Pane();
  }
}

TEST(AppTerminal, FirstStartAddASatelliteAndExit) {
  owttest::TScratchDir scratch("owt-app-run");
  const fs::path dir = scratch.Path();
  {
    TProgramSession t(dir);
    ASSERT_NO_FATAL_FAILURE(AnswerFirstStartMessages(t));
    ASSERT_TRUE(t.WaitFor("OrbWatch Version 3.0")) << t.Pane();
    EXPECT_NE(t.Pane().find("File  Edit  View  Options"), std::string::npos) << t.Pane();
    // The session's clock (OWT_CLOCK) is not the computer's: the desktop says so.
    EXPECT_NE(t.Line(24).find("Clock: set"), std::string::npos) << t.Pane();
    t.Keys("F5");
    ASSERT_TRUE(t.WaitFor("Master Satellite List")) << t.Pane();
    ASSERT_TRUE(t.WaitFor("0 Satellites")) << t.Pane();
    t.Keys("IC");  // Ins
    ASSERT_TRUE(t.WaitFor("Edit Satellite")) << t.Pane();
    t.Keys("-l 'TEST SAT'");
    t.Keys("Tab");
    t.Keys("-l 12345");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("1 Satellite")) << t.Pane();
    EXPECT_NE(t.Pane().find("TEST SAT"), std::string::npos) << t.Pane();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitFor("Master Satellite List", false)) << t.Pane();
    t.Keys("M-x");
    ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
  }
  const std::string bytes = owttest::ReadFile(dir / "msats.dat");
  EXPECT_EQ(bytes.size(), 2u + 6u + 217u + 1u);
  EXPECT_NE(bytes.find("TEST SAT"), std::string::npos);
  EXPECT_NE(bytes.find("12345"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "owtsys.ini"));
  EXPECT_TRUE(fs::exists(dir / "DEFAULT.PRM"));
  EXPECT_FALSE(fs::exists(dir / "msites.dat"));
}

TEST(AppTerminal, FilesThatCannotBeSavedAreNamedAfterTheScreenIsRestored) {
  owttest::TScratchDir scratch("owt-app-fail");
  const fs::path dir = scratch.Path();
  // A folder where the parameter file belongs can never be replaced by one.
  fs::create_directories(dir / "DEFAULT.PRM");
  {
    TProgramSession t(dir);
    ASSERT_NO_FATAL_FAILURE(AnswerFirstStartMessages(t));
    ASSERT_TRUE(t.WaitFor("OrbWatch Version 3.0")) << t.Pane();
    t.Keys("M-x");
    ASSERT_TRUE(t.WaitFor("STATUS=1")) << t.Pane();
    std::string pane = t.Pane();
    EXPECT_NE(pane.find("DEFAULT.PRM: "), std::string::npos) << pane;
    // The desktop is gone: the line stands on the restored terminal.
    EXPECT_EQ(pane.find("Alt-X Exit"), std::string::npos) << pane;
  }
  // The rest was still written.
  EXPECT_TRUE(fs::exists(dir / "owtsys.ini"));
}

TEST(AppTerminal, AFileSizeLimitFailsTheSaveThatPassesItAndTheRestGoesOn) {
  owttest::TScratchDir scratch("owt-app-fsize");
  const fs::path dir = scratch.Path();
  {
    // 512 bytes: owtsys.ini fits, the parameter file does not.
    TProgramSession t(dir, "ulimit -f 1\n");
    ASSERT_NO_FATAL_FAILURE(AnswerFirstStartMessages(t));
    ASSERT_TRUE(t.WaitFor("OrbWatch Version 3.0")) << t.Pane();
    t.Keys("M-x");
    ASSERT_TRUE(t.WaitFor("STATUS=1")) << t.Pane();
    EXPECT_NE(t.Pane().find("DEFAULT.PRM: DISK WRITE ERROR"), std::string::npos) << t.Pane();
  }
  EXPECT_TRUE(fs::exists(dir / "owtsys.ini"));
  EXPECT_FALSE(fs::exists(dir / "DEFAULT.PRM"));
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST(AppTerminal, WithoutATerminalItSaysSoAndEndsWithStatus2) {
  owttest::TScratchDir scratch("owt-app-noterm");
  const fs::path dir = scratch.Path();
  const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
  for (const std::string& redirect : {std::string(" </dev/null"), " >" + owttest::ShellQuote(out)}) {
    std::string command = "cd " + owttest::ShellQuote(dir.string()) + " && TERM=xterm-256color timeout 10 " +
                          owttest::ShellQuote(OWT3_PATH) + redirect + " 2>" + owttest::ShellQuote(err);
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << redirect;
    EXPECT_EQ(WEXITSTATUS(status), 2) << redirect;
    EXPECT_NE(owttest::ReadFile(err).find("OWT3 needs a terminal"), std::string::npos) << redirect;
    EXPECT_FALSE(fs::exists(dir / "owtsys.ini")) << redirect;
  }
}

}  // namespace
