// The real OWT3 on a real terminal: tmux runs it in an empty directory, keys
// are sent, the pane is read, and the files it leaves are checked.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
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

namespace {

// The terminal as the user's environment describes it: a locale that is not
// UTF-8 gets the terminal's own line drawing, NO_COLOR the terminal's own
// colours (monochrome attributes), a dumb terminal a refusal.
TEST(AppTerminal, TheLocaleNoColorAndADumbTerminalAreHonoured) {
  owttest::TScratchDir scratch("owt-app-env");
  struct TCase {
    const char* what;
    const char* setup;
    std::function<void(const TProgramSession&, const std::string& raw)> check;
  };
  const TCase cases[] = {
      {"LANG=C", "export LANG=C LC_ALL=C\n",
       [](const TProgramSession& t, const std::string& raw) {
         EXPECT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
         // The menu box's lines: the line drawing set switched in, no UTF-8
         // box characters (E2 94 .., E2 95 ..) anywhere.
         EXPECT_NE(raw.find("\033(0"), std::string::npos);
         EXPECT_EQ(raw.find("\xE2\x94"), std::string::npos);
         EXPECT_EQ(raw.find("\xE2\x95"), std::string::npos);
       }},
      {"NO_COLOR", "export NO_COLOR=1\n",
       [](const TProgramSession& t, const std::string&) {
         EXPECT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
         const std::string pane = t.Tmux("capture-pane -p -e");
         // No colour but the terminal's own (39, 49).
         const std::regex colour("\033\\[([0-9]+;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]");
         EXPECT_FALSE(std::regex_search(pane, colour)) << pane;
         // Still told apart: the menu's selected item in reverse video.
         EXPECT_NE(pane.find("\033[7m"), std::string::npos) << pane;
       }},
      {"TERM=dumb", "export TERM=dumb\n",
       [](const TProgramSession& t, const std::string&) {
         EXPECT_TRUE(t.WaitFor("STATUS=2")) << t.Pane();
         EXPECT_NE(t.Pane().find("OWT3 needs a terminal"), std::string::npos) << t.Pane();
       }},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string each = std::to_string(++n);
    const fs::path dir = scratch.Path() / ("run" + each);
    fs::create_directories(dir);
    const fs::path raw = scratch.Path() / ("raw" + each + ".txt");
    TProgramSession t(dir, c.setup);
    // What the program writes from here on, byte for byte.
    t.Tmux("pipe-pane -o " + owttest::ShellQuote("cat >> " + owttest::ShellQuote(raw.string())));
    if (std::string(c.what) != "TERM=dumb") {
      ASSERT_NO_FATAL_FAILURE(AnswerFirstStartMessages(t));
      ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
      t.Keys("F10");
      ASSERT_TRUE(t.WaitFor("About")) << t.Pane();
    }
    c.check(t, fs::exists(raw) ? owttest::ReadFile(raw) : std::string());
  }
}

}  // namespace
