// F3 in the real program on the seeded samples with hamlib's dummy radio:
// from the first start the text track window tunes the ISS and SO-50 with
// their modes, and SO-50 with its 67.0 Hz tone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/hamlib_daemon.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct TSeededCase {
  const char* primary;
  const char* mode;
  const char* tone;  // tenths of Hz, as hamlib counts
  const char* toneOn;
  const char* frequencyMhz;  // the downlink's first figures
};

TEST(TextTrackRadio, F3OnTheSeededSamplesTunesWithTheTransmittersModeAndTone) {
  const TSeededCase cases[] = {
      {"ISS (ZARYA)", "FM", "0", "0", "145.80"},
      {"SO-50", "FM", "670", "1", "436.79"},
  };
  for (const TSeededCase& c : cases) {
    SCOPED_TRACE(c.primary);
    radiotest::TDaemon rigctld("rigctld");
    ASSERT_TRUE(rigctld.Ready());
    auto rigctl = [&](const std::string& command) {
      std::string out = owttest::Shell("rigctl -m 2 -r " + rigctld.Address() + " " + command + " 2>/dev/null");
      return out.substr(0, out.find('\n'));
    };
    // A radio left in another mode with no tone.
    rigctl("M USB 0 U TONE 0");

    owttest::TScratchDir scratch{"owt-f3-radio"};
    const fs::path run = scratch.Path() / "run";
    owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                   owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run.string()) + " >/dev/null 2>&1");
    ASSERT_TRUE(fs::exists(run / "msats.trx"));
    // The station's radio, and the satellite to track.
    {
      std::ofstream ini(run / "orbwatch.ini", std::ios::app);
      ini << "RADIO_LINK = NETWORK\r\nRADIO_ADDRESS = " << rigctld.Address() << "\r\n";
    }
    owttest::Shell("sed -i 's/^PRIMARYSAT = .*/PRIMARYSAT = " + std::string(c.primary) + "/' " +
                   owttest::ShellQuote((run / "DEFAULT.PRM").string()));

    owttest::TTmuxSession t(owttest::UniqueSocket("owt-f3-radio"));
    const fs::path script = scratch.Path() / "run.sh";
    // ProgramScript sets the program's clock (OWT_CLOCK): nothing here reads the calendar.
    owttest::WriteFile(script, owttest::ProgramScript(run, owttest::ShellQuote(OWT3_PATH)));
    t.Start(script);
    ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
    for (int i = 0; i < 5 && t.Pane().find("[■]") != std::string::npos; ++i) {
      t.Keys("Enter");
      std::this_thread::sleep_for(200ms);
    }
    t.Keys("F3");
    ASSERT_TRUE(t.WaitFor(std::string("Text Track Mode [") + c.primary + "]")) << t.Pane();
    ASSERT_TRUE(t.WaitFor("Radio connected")) << t.Pane();
    bool tuned = false;
    for (int i = 0; i < 100 && !tuned; ++i) {
      tuned = rigctl("m") == c.mode && rigctl("c") == c.tone && rigctl("u TONE") == c.toneOn;
      if (!tuned) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(tuned) << rigctl("m") << " " << rigctl("c") << " " << rigctl("u TONE") << "\n" << t.Pane();
    EXPECT_EQ(rigctl("f").substr(0, 5), std::string(c.frequencyMhz).substr(0, 3) + std::string(c.frequencyMhz).substr(4, 2))
        << rigctl("f");
    t.Stop();  // the scratch folder goes with the program
  }
}

}  // namespace
