// The real INSTALL in a terminal: tmux runs it from a distribution folder
// (its own folder is drive A:), keys are sent, the pane is read.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

class InstallTerminalTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/owt_install_tty_XXXXXX";
    root = mkdtemp(tmpl);
    dist = root / "floppy";
    home = root / "home";
    fs::create_directories(dist);
    fs::create_directories(home);
    socket = "owt-install-" + std::to_string(getpid());
    fs::copy_file(INSTALL_PATH, dist / "INSTALL");
    std::ofstream(root / "OWT3") << "the program";
    chmod((root / "OWT3").c_str(), 0755);
    ASSERT_EQ(Spawn({MKDIST_PATH, "archive", OWTSFX_PATH, (dist / "OWTPROG.EXE").string(), (root / "OWT3").string()}),
              0);
    std::ofstream(dist / "install.cfg") << "PROGRAM=C:\\ORBIT\nSP 0.01\nCP OWTPROG.EXE\nEP OWTPROG.EXE\nRP OWTPROG.EXE\n";
    std::ofstream script(root / "run.sh");
    script << "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 OWT_DRIVE_C=" << Quote(home.string()) << "\n"
           << "unset OWT_DRIVE_A\n"
           << "cd " << Quote(root.string()) << "\n"
           << Quote((dist / "INSTALL").string()) << "\n"
           << "echo \"STATUS=$?\"\n"
           << "sleep 60\n";
  }
  void TearDown() override {
    Tmux("kill-server");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Tmux(const std::string& args) const {
    return Output(std::string(TMUX_PATH) + " -L " + socket + " " + args + " 2>&1");
  }
  void Start() { Tmux("-f /dev/null new-session -d -x 80 -y 25 sh " + Quote((root / "run.sh").string())); }
  std::string Pane() const { return Tmux("capture-pane -p"); }
  bool WaitFor(const std::string& text) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
  }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }

  fs::path root, dist, home;
  std::string socket;
};

TEST_F(InstallTerminalTest, InstallsFromItsOwnFolderAndEndsInTheProgramPath) {
  Start();
  ASSERT_TRUE(WaitFor("Source Path")) << Pane();
  EXPECT_NE(Pane().find("A:\\"), std::string::npos);
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Program Path")) << Pane();
  EXPECT_NE(Pane().find("C:\\ORBIT"), std::string::npos);
  Keys("Enter");
  ASSERT_TRUE(WaitFor("OK to create it now?")) << Pane();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Installation is now complete.")) << Pane();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("STATUS=0")) << Pane();
  std::ifstream in(home / "ORBIT" / "OWT3");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "the program");
  EXPECT_FALSE(fs::exists(home / "ORBIT" / "OWTPROG.EXE"));
}

TEST_F(InstallTerminalTest, EscOnTheFirstDialogEndsAtOnce) {
  Start();
  ASSERT_TRUE(WaitFor("Source Path")) << Pane();
  Keys("Escape");
  ASSERT_TRUE(WaitFor("STATUS=0")) << Pane();
  EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
