// F2 in the real program on a terminal without sixel and without a display:
// tmux runs OWT3 in a working directory prepared as `make run` prepares it;
// the track screen comes in colour half blocks and the pane is read back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

class TTmuxProgram : public owttest::TTmuxSession {
public:
  explicit TTmuxProgram(int cols = 100, int rows = 30)
      : TTmuxSession(owttest::UniqueSocket("owt-termgfx")), run_(scratch_.Path() / "run") {
    owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                   owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run_.string()) + " >/dev/null 2>&1");
    const fs::path script = scratch_.Path() / "run.sh";
    // ProgramScript sets the program's clock (OWT_CLOCK): nothing here reads the calendar.
    owttest::WriteFile(script, owttest::ProgramScript(run_, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                                                owttest::ShellQuote(OWT3_PATH)));
    Start(script, cols, rows);
  }
  ~TTmuxProgram() { Stop(); }
  // The pane with its colours.
  std::string ColourPane() const { return Tmux("capture-pane -p -e"); }

private:
  owttest::TScratchDir scratch_{"owt-termgfx"};
  fs::path run_;
};

const std::string kHalfBlock = "\xE2\x96\x80";

}  // namespace

TEST(TrackScreenTerminal, F2WithoutADisplayDrawsBlocksThatMoveAndEscReturns) {
  TTmuxProgram t;
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  const std::string desktop = t.Pane();
  t.Keys("F2");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit", false)) << t.Pane();
  ASSERT_TRUE(t.WaitFor(kHalfBlock)) << t.Pane();
  // 100 x 30 cells hold 80 x 60 block pixels: 80 columns of 30 rows.
  EXPECT_EQ(t.Cells(0, 0, 80), [] {
    std::string row;
    for (int i = 0; i < 80; ++i) row += kHalfBlock;
    return row;
  }()) << t.Pane();
  EXPECT_EQ(t.Cells(29, 79, 1), kHalfBlock) << t.Pane();
  EXPECT_EQ(t.Cells(29, 80, 20).find_first_not_of(' '), std::string::npos) << t.Pane();
  // Land, sea and the picture's frames are in several colours.
  const std::string colours = t.ColourPane();
  for (const char* sgr : {"34m", "44m", "32m", "42m"})
    EXPECT_NE(colours.find(sgr), std::string::npos) << sgr << " missing in\n" << colours;

  // The clock runs: the picture changes within a few seconds.
  bool moved = false;
  for (int i = 0; i < 50 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    moved = t.ColourPane() != colours;
  }
  EXPECT_TRUE(moved) << "the picture stood still";

  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  EXPECT_EQ(t.Pane().find(kHalfBlock), std::string::npos) << t.Pane();
  EXPECT_EQ(t.Pane(), desktop);
  t.Keys("M-x");
  EXPECT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
}

// At 80 x 25 a cell holds about 10 x 19 of the screen's pixels: the time,
// the labels, the names and the key list are written as the terminal's
// characters in the picture.
TEST(TrackScreenTerminal, F2At80x25ShowsTheTimeNamesAndKeysAsText) {
  TTmuxProgram t(80, 25);
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  t.Keys("F2");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit", false)) << t.Pane();
  ASSERT_TRUE(t.WaitFor("TIME [UTC]")) << t.Pane();
  for (const char* text : {"DATE", "INTERVAL", "London", "Washington DC", "OrbWatch Version 3.0", "Satellite Tracker",
                           "F1 : HELP", "Model: SGP4/SDP4"})
    EXPECT_NE(t.Pane().find(text), std::string::npos) << text << " missing in\n" << t.Pane();
  // The satellites in view are named (which are in view depends on the time).
  bool named = false;
  for (const char* name : {"ISS (ZARYA)", "CSS (TIANHE", "HST", "NOAA 15", "NOAA 19", "TERRA", "AO-07", "SO-50",
                           "GPS BIIF-1", "GOES 19", "MOLNIYA 1-9", "LAGEOS 1"})
    named = named || t.Pane().find(name) != std::string::npos;
  EXPECT_TRUE(named) << t.Pane();
  // The date and the clock's hours, minutes and seconds, two digits each, in
  // the row under the labels; the seconds move.
  auto clock = [&t] {
    const std::string pane = t.Pane();
    const std::size_t label = pane.find("TIME [UTC]");
    const std::size_t line = pane.find('\n', label);
    if (label == std::string::npos || line == std::string::npos) return std::string();
    std::string digits;
    for (std::size_t i = line + 1; i < pane.size() && pane[i] != '\n'; ++i)
      if (pane[i] >= '0' && pane[i] <= '9') digits += pane[i];
    return digits;
  };
  const std::string first = clock();
  EXPECT_GE(first.size(), 12u) << t.Pane();
  bool moved = false;
  for (int i = 0; i < 40 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    moved = clock() != first;
  }
  EXPECT_TRUE(moved) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  t.Keys("M-x");
  EXPECT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
}
