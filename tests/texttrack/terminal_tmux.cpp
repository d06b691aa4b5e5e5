// F3 in the real program on a real terminal: tmux runs OWT3 in a working
// directory prepared as `make run` prepares it, keys are sent, the pane is read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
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
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

class TTmuxProgram {
public:
  TTmuxProgram() {
    socket_ = "owt-texttrack-" + std::to_string(getpid());
    dir_ = fs::temp_directory_path() / socket_;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    run_ = dir_ / "run";
    Shell("cd " + Quote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " + Quote(OWT_BINARY_DIR) + " " +
          Quote(run_.string()) + " >/dev/null 2>&1");
    std::ofstream script(dir_ / "run.sh");
    script << "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC0\n"
           << "cd " << Quote(run_.string()) << "\n"
           << Quote(OWT3_PATH) << "\n"
           << "echo \"STATUS=$?\"\n"
           << "sleep 60\n";
    script.close();
    Tmux("-f /dev/null new-session -d -x 80 -y 25 sh " + Quote((dir_ / "run.sh").string()));
  }
  ~TTmuxProgram() {
    Tmux("kill-server");
    std::error_code ec;
    fs::remove_all(dir_, ec);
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
  // Cells of one pane row; a cell may take several bytes of UTF-8.
  std::string Cells(int row, int x, int width) const {
    std::string pane = Pane();
    size_t pos = 0;
    for (int i = 0; i < row && pos != std::string::npos; ++i) {
      pos = pane.find('\n', pos);
      if (pos != std::string::npos) ++pos;
    }
    if (pos == std::string::npos) return {};
    const std::string line = pane.substr(pos, pane.find('\n', pos) - pos);
    std::string out;
    int column = 0;
    for (size_t i = 0; i < line.size(); ++column) {
      size_t n = 1;
      while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
      if (column >= x && column < x + width) out += line.substr(i, n);
      i += n;
    }
    return out;
  }
  std::string ReadRunFile(const std::string& name) const {
    std::ifstream in(run_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

private:
  std::string socket_;
  fs::path dir_, run_;
};

// Screen cells of the track window's fields (the window sits at 1,1).
constexpr int kTimeRow = 3, kTimeX = 14, kLatRow = 5, kLatX = 9;

std::string UtcClock() {
  std::time_t now = std::time(nullptr);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", std::gmtime(&now));
  return buf;
}

int Seconds(const std::string& hms) {
  return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 + std::stoi(hms.substr(6, 2));
}

}  // namespace

TEST(TextTrackTerminal, F3TracksTheSampleSatelliteInStepsAndInRealTimeAndPrints) {
  TTmuxProgram t;
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  // Start-up messages (a build without maps) are answered first.
  for (int i = 0; i < 5 && t.Pane().find("[■]") != std::string::npos; ++i) {
    t.Keys("Enter");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("Text Track Mode [ISS (ZARYA)]")) << t.Pane();
  ASSERT_TRUE(t.WaitFor("Primary Site: London")) << t.Pane();
  EXPECT_NE(t.Pane().find("Secondary Site: Washington DC"), std::string::npos) << t.Pane();

  // Stepped: one interval a tick, so the numbers move many times a second.
  const std::string time1 = t.Cells(kTimeRow, kTimeX, 8), lat1 = t.Cells(kLatRow, kLatX, 6);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const std::string time2 = t.Cells(kTimeRow, kTimeX, 8), lat2 = t.Cells(kLatRow, kLatX, 6);
  EXPECT_NE(time1, time2) << t.Pane();
  EXPECT_NE(lat1, lat2) << t.Pane();
  ASSERT_EQ(time2.size(), 8u);
  EXPECT_GE((Seconds(time2) - Seconds(time1) + 86400) % 86400, 5) << time1 << " " << time2;

  // Real time: the shown time follows the clock, a second behind at most.
  t.Keys("M-r");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const std::string clock = UtcClock();
  const std::string shown = t.Cells(kTimeRow, kTimeX, 8);
  ASSERT_EQ(shown.size(), 8u) << t.Pane();
  const int behind = (Seconds(clock) - Seconds(shown) + 86400) % 86400;
  EXPECT_LE(behind, 2) << clock << " " << shown;

  // A continuous listing to the proposed pass.txt, then the printer off.
  t.Keys("M-c");
  ASSERT_TRUE(t.WaitFor("Output Destination")) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Output Destination", false)) << t.Pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  t.Keys("M-o");
  ASSERT_TRUE(t.WaitFor("Printer Off!")) << t.Pane();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Printer Off!", false)) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Text Track Mode", false)) << t.Pane();
  t.Keys("M-x");
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();

  const std::string listing = t.ReadRunFile("pass.txt");
  EXPECT_NE(listing.find("\r\nEphemeris Listing\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Primary Site  : London"), std::string::npos) << listing;
  // Real time prints a line a second: at least two in the span above.
  size_t lines = 0;
  for (size_t p = listing.find("ISS (ZARYA)     "); p != std::string::npos; p = listing.find("ISS (ZARYA)     ", p + 1))
    ++lines;
  EXPECT_GE(lines, 2u) << listing;
}
