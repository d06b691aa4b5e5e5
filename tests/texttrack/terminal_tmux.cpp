// F3 in the real program on a real terminal: tmux runs OWT3 in a working
// directory prepared as `make run` prepares it, keys are sent, the pane is read.
#include <gtest/gtest.h>

#include <chrono>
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
  explicit TTmuxProgram(const std::string& clock = owttest::kSampleClock)
      : TTmuxSession(owttest::UniqueSocket("owt-texttrack")), run_(scratch_.Path() / "run") {
    owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                   owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run_.string()) + " >/dev/null 2>&1");
    const fs::path script = scratch_.Path() / "run.sh";
    // No print queue: printouts propose a disk file. The clock goes to the
    // program as OWT_CLOCK.
    owttest::WriteFile(script, owttest::ProgramScript(run_, owttest::ShellQuote(OWT3_PATH),
                                                      "export OWT_PRINTER=/nonexistent/lp\n", clock));
    began_ = std::chrono::steady_clock::now();
    Start(script);
  }
  // The program ends before its directory goes.
  ~TTmuxProgram() { Stop(); }
  std::string ReadRunFile(const std::string& name) const { return owttest::ReadFile(run_ / name); }
  // The program's clock started at 12:00:00 (owttest::kSampleClock) between
  // the start of the session and Up.
  void Up() { up_ = std::chrono::steady_clock::now(); }
  // Seconds since the session started and since the program was up.
  double SinceStart() const { return Since(began_); }
  double SinceUp() const { return Since(up_); }

private:
  static double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
  owttest::TScratchDir scratch_{"owt-texttrack"};
  fs::path run_;
  std::chrono::steady_clock::time_point began_, up_;
};

// Screen cells of the track window's fields (the window sits at 1,1).
constexpr int kTimeRow = 3, kTimeX = 14, kLatRow = 5, kLatX = 9;

int Seconds(const std::string& hms) {
  return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 + std::stoi(hms.substr(6, 2));
}

}  // namespace

TEST(TextTrackTerminal, F3TracksTheSampleSatelliteInRealTimeAndInStepsAndPrints) {
  TTmuxProgram t;
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  t.Up();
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
  // program's clock, a second behind at most. That clock started at 12:00:00
  // while the program came up, so it shows a time between then and now.
  auto expectClockTime = [&t](const char* when) {
    const double earliest = 12 * 3600 + t.SinceUp() - 2;
    const std::string shown = t.Cells(kTimeRow, kTimeX, 8);
    const double latest = 12 * 3600 + t.SinceStart();
    ASSERT_EQ(shown.size(), 8u) << t.Pane();
    EXPECT_GE(Seconds(shown), earliest) << when << " " << shown;
    EXPECT_LE(Seconds(shown), latest) << when << " " << shown;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  expectClockTime("real time");
  if (HasFatalFailure()) return;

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
  expectClockTime("real time again");
  if (HasFatalFailure()) return;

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

// Seven weeks past the samples' epochs, the first F3 names the old set and
// the way to fresh ones; a later start on it in the same run says nothing.
TEST(TextTrackTerminal, AnOldSetIsNamedOnceARun) {
  TTmuxProgram t(owttest::kStaleClock);
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  for (int i = 0; i < 5 && t.Pane().find("[■]") != std::string::npos; ++i) {
    t.Keys("Enter");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("The element set of ISS (ZARYA)")) << t.Pane();
  const std::string box = t.Pane();
  EXPECT_NE(box.find("is 49."), std::string::npos) << box;
  EXPECT_NE(box.find("File / Import / Satellites /"), std::string::npos) << box;
  EXPECT_NE(box.find("From Internet (Update All)."), std::string::npos) << box;
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Text Track Mode [ISS (ZARYA)]")) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Text Track Mode", false)) << t.Pane();
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("Text Track Mode [ISS (ZARYA)]")) << t.Pane();
  EXPECT_EQ(t.Pane().find("The element set of"), std::string::npos) << t.Pane();
}
