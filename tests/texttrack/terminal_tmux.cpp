// F3 in the real program on a real terminal: tmux runs OWT3 in a working
// directory prepared as `make run` prepares it, keys are sent, the pane is read.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/text_track_tmux.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

class TTmuxProgram : public owttest::TTmuxSession {
public:
  TTmuxProgram() : TTmuxSession(owttest::UniqueSocket("owt-texttrack")), run_(scratch_.Path() / "run") {
    owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                   owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run_.string()) + " >/dev/null 2>&1");
    const fs::path script = scratch_.Path() / "run.sh";
    // No print queue: printouts propose a disk file.
    owttest::WriteFile(script, owttest::ProgramScript(run_, owttest::ShellQuote(OWT3_PATH),
                                                      "export OWT_PRINTER=/nonexistent/lp\n"));
    Start(script);
  }
  // The program ends before its directory goes.
  ~TTmuxProgram() { Stop(); }
  std::string ReadRunFile(const std::string& name) const { return owttest::ReadFile(run_ / name); }

private:
  owttest::TScratchDir scratch_{"owt-texttrack"};
  fs::path run_;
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

TEST(TextTrackTerminal, F3TracksTheSampleSatelliteInRealTimeAndInStepsAndPrints) {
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

  // The sample settings open in real time: the shown time follows the
  // clock, a second behind at most.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::string clock = UtcClock();
  std::string shown = t.Cells(kTimeRow, kTimeX, 8);
  ASSERT_EQ(shown.size(), 8u) << t.Pane();
  EXPECT_LE((Seconds(clock) - Seconds(shown) + 86400) % 86400, 2) << clock << " " << shown;

  // Stepped: one interval a tick, so the numbers move many times a second.
  t.Keys("M-r");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string time1 = t.Cells(kTimeRow, kTimeX, 8), lat1 = t.Cells(kLatRow, kLatX, 6);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const std::string time2 = t.Cells(kTimeRow, kTimeX, 8), lat2 = t.Cells(kLatRow, kLatX, 6);
  EXPECT_NE(time1, time2) << t.Pane();
  EXPECT_NE(lat1, lat2) << t.Pane();
  ASSERT_EQ(time2.size(), 8u);
  EXPECT_GE((Seconds(time2) - Seconds(time1) + 86400) % 86400, 5) << time1 << " " << time2;

  // Real time again: the clock's time comes back.
  t.Keys("M-r");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  clock = UtcClock();
  shown = t.Cells(kTimeRow, kTimeX, 8);
  const int behind = (Seconds(clock) - Seconds(shown) + 86400) % 86400;
  EXPECT_LE(behind, 2) << clock << " " << shown;

  // A continuous listing to the proposed pass.txt, then the printer off.
  owttest::ListThenExit(t, std::chrono::milliseconds(2500));
  if (HasFatalFailure()) return;

  const std::string listing = t.ReadRunFile("pass.txt");
  EXPECT_NE(listing.find("\r\nEphemeris Listing\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Primary Site  : London"), std::string::npos) << listing;
  // Real time prints a line a second: at least two in the span above.
  size_t lines = 0;
  for (size_t p = listing.find("ISS (ZARYA)     "); p != std::string::npos; p = listing.find("ISS (ZARYA)     ", p + 1))
    ++lines;
  EXPECT_GE(lines, 2u) << listing;
}
