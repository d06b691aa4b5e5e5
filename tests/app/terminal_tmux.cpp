// The real OWT3 on a real terminal: tmux runs it in an empty directory, keys
// are sent, the pane is read, and the files it leaves are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class TTmuxSession {
public:
  explicit TTmuxSession(const fs::path& workDir) {
    socket_ = "owt-app-" + std::to_string(getpid());
    script_ = workDir.parent_path() / (socket_ + ".sh");
    std::ofstream s(script_);
    s << "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC0\n"
      << "cd " << Quote(workDir.string()) << "\n"
      << Quote(OWT3_PATH) << "\n"
      << "echo \"STATUS=$?\"\n"
      << "sleep 60\n";
    s.close();
    Tmux("-f /dev/null new-session -d -x 80 -y 25 sh " + Quote(script_.string()));
  }
  ~TTmuxSession() {
    Tmux("kill-server");
    fs::remove(script_);
  }
  std::string Tmux(const std::string& args) const {
    return Shell(std::string(TMUX_PATH) + " -L " + socket_ + " " + args + " 2>&1");
  }
  std::string Pane() const { return Tmux("capture-pane -p"); }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
  bool WaitFor(const std::string& text, bool present = true) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if ((Pane().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
  }

private:
  std::string socket_;
  fs::path script_;
};

TEST(AppTerminal, FirstStartAddASatelliteAndExit) {
  fs::path dir = fs::temp_directory_path() / ("owt-app-run-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    TTmuxSession t(dir);
    for (const char* message : {"Can't load satellite data.", "Can't load site data.", "Can't load parameter data.",
                                "Can't find graphics files!"}) {
      ASSERT_TRUE(t.WaitFor(message)) << t.Pane();
      t.Keys("Enter");
      ASSERT_TRUE(t.WaitFor(message, false)) << t.Pane();
    }
    ASSERT_TRUE(t.WaitFor("OrbWatch Version 3.0")) << t.Pane();
    EXPECT_NE(t.Pane().find("File  Edit  View  Options"), std::string::npos) << t.Pane();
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
  std::ifstream in(dir / "msats.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.size(), 2u + 6u + 217u + 1u);
  EXPECT_NE(bytes.find("TEST SAT"), std::string::npos);
  EXPECT_NE(bytes.find("12345"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "owtsys.ini"));
  EXPECT_TRUE(fs::exists(dir / "DEFAULT.PRM"));
  EXPECT_FALSE(fs::exists(dir / "msites.dat"));
  fs::remove_all(dir);
}

TEST(AppTerminal, FilesThatCannotBeSavedAreNamedAfterTheScreenIsRestored) {
  fs::path dir = fs::temp_directory_path() / ("owt-app-fail-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // A folder where the parameter file belongs can never be replaced by one.
  fs::create_directories(dir / "DEFAULT.PRM");
  {
    TTmuxSession t(dir);
    for (const char* message : {"Can't load satellite data.", "Can't load site data.", "Can't load parameter data.",
                                "Can't find graphics files!"}) {
      ASSERT_TRUE(t.WaitFor(message)) << t.Pane();
      t.Keys("Enter");
      ASSERT_TRUE(t.WaitFor(message, false)) << t.Pane();
    }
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
  fs::remove_all(dir);
}

}  // namespace
