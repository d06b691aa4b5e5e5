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
  TTmuxProgram() : TTmuxSession(owttest::UniqueSocket("owt-termgfx")), run_(scratch_.Path() / "run") {
    owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                   owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run_.string()) + " >/dev/null 2>&1");
    const fs::path script = scratch_.Path() / "run.sh";
    owttest::WriteFile(script, owttest::ProgramScript(run_, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                                                owttest::ShellQuote(OWT3_PATH)));
    Start(script, 100, 30);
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
