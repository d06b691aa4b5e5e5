// `OWT3 ephemeris` against the screen program: the text track window prints
// its ephemeris listing to a file while it steps; the command line over the
// same span from the same data gives the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/text_track_tmux.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

bool IsSatelliteLine(const std::string& l) { return l.size() > 17 && l.compare(1, 16, "ISS (ZARYA)     ") == 0; }

// "12/24/26 00:00:00" in a satellite line to 2026-12-24T00:00:00Z.
std::string IsoOf(const std::string& l) {
  return "20" + l.substr(23, 2) + "-" + l.substr(17, 2) + "-" + l.substr(20, 2) + "T" + l.substr(26, 8) + "Z";
}

// The satellite's lines and London's, the only site the command is given.
std::vector<std::string> SatelliteAndLondon(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  bool started = false;
  for (const std::string& l : lines) {
    started = started || IsSatelliteLine(l);
    if (started && (IsSatelliteLine(l) || (l.size() > 7 && l.compare(1, 6, "London") == 0))) out.push_back(l);
  }
  return out;
}

TEST(CliTerminal, EphemerisGivesTheLinesTheTextTrackWindowPrints) {
  owttest::TScratchDir scratch("owt-cli-term");
  const fs::path run = scratch.Path() / "run";
  owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                 owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run.string()) + " >/dev/null 2>&1");
  // Stepping starts at a whole second, 2026-12-24 05:50 UTC, as a time typed
  // into the window would, just as London begins to see the station.
  std::string prm = owttest::ReadFile(run / "DEFAULT.PRM");
  const size_t at = prm.find("TRACKSTARTTIME =");
  ASSERT_NE(at, std::string::npos) << prm;
  prm.replace(at, prm.find('\r', at) - at, "TRACKSTARTTIME = 20811.24305555556");
  const size_t realTime = prm.find("TRACKREALTIME =");
  ASSERT_NE(realTime, std::string::npos) << prm;
  prm.replace(realTime, prm.find('\r', realTime) - realTime, "TRACKREALTIME = NO");
  owttest::WriteFile(run / "DEFAULT.PRM", prm);
  owttest::WriteFile(scratch.Path() / "run.sh", owttest::ProgramScript(run, owttest::ShellQuote(OWT3_PATH),
                                                                          // No print queue: the listing goes to a file.
                                                                          "export OWT_PRINTER=/nonexistent/lp\n"));
  owttest::TTmuxSession t(owttest::UniqueSocket("owt-cli"));
  t.Start(scratch.Path() / "run.sh");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("Text Track Mode [ISS (ZARYA)]")) << t.Pane();
  owttest::ListThenExit(t, std::chrono::milliseconds(1500));
  if (HasFatalFailure()) return;
  t.Stop();

  const std::vector<std::string> screen = SatelliteAndLondon(Lines(owttest::ReadFile(run / "pass.txt")));
  ASSERT_GE(screen.size(), 5u);
  EXPECT_EQ(screen.front().substr(17, 12), "12/24/26 05:") << screen.front();
  const std::string from = IsoOf(screen.front()),
                    to = IsoOf(*std::find_if(screen.rbegin(), screen.rend(), IsSatelliteLine));
  const std::string cli =
      owttest::Shell(owttest::ShellQuote(OWT3_PATH) + " --dir " + owttest::ShellQuote(run.string()) +
                     " --clock " + owttest::kSampleClock + " ephemeris 'ISS (ZARYA)' --site London --step 1 --from " +
                     from + " --to " + to + " 2>&1");
  const std::vector<std::string> lines = Lines(cli);
  ASSERT_GT(lines.size(), 10u) << cli;
  EXPECT_EQ(lines[1], "Ephemeris Listing");
  EXPECT_EQ(SatelliteAndLondon(lines), screen) << cli;
  EXPECT_GT(screen.size(), 2 * static_cast<size_t>(std::count_if(screen.begin(), screen.end(), IsSatelliteLine)) - 5)
      << "London's lines are compared too";
}

// The program's clock, set on the command line or in OWT_CLOCK (the command
// line first), is the commands' now: the start when no --from is given.
TEST(CliTerminal, TheSetClockIsTheCommandsNow) {
  owttest::TScratchDir scratch("owt-cli-clock");
  const fs::path run = scratch.Path() / "run";
  owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                 owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run.string()) + " >/dev/null 2>&1");
  const std::string ephemeris = " ephemeris 'ISS (ZARYA)' --format csv --step 600";
  struct {
    const char* env;  // OWT_CLOCK
    const char* line;
    const char* first;  // what the output starts with, the first time in its second line
    bool running;       // the first time lies in the minute after 12:00
  } cases[] = {
      {"", " --clock '2026-12-20T12:00:00Z!'", "time,", false},
      {"2026-12-20T12:00:00Z!", "", "time,", false},
      {"2031-01-01T00:00:00Z!", " --clock '2026-12-20T12:00:00Z!'", "time,", false},
      {"", " --clock 2026-12-20T12:00:00Z", "time,", true},
      {"", " --clock 2026-12-20T25:00:00Z", "OWT3: bad time for --clock: \"2026-12-20T25:00:00Z\"", false},
      {"yesterday", "", "OWT3: bad time for OWT_CLOCK: \"yesterday\"", false},
  };
  for (const auto& c : cases) {
    const std::string command = "cd " + owttest::ShellQuote(run.string()) +
                                " && OWT_CLOCK=" + owttest::ShellQuote(c.env) + " " + owttest::ShellQuote(OWT3_PATH) +
                                c.line + ephemeris + " 2>&1; echo \"STATUS=$?\"";
    const std::vector<std::string> lines = Lines(owttest::Shell(command));
    ASSERT_GE(lines.size(), 2u) << command;
    EXPECT_EQ(lines[0].rfind(c.first, 0), 0u) << command << "\n" << lines[0];
    if (lines[0].rfind("OWT3:", 0) == 0) {
      EXPECT_EQ(lines.size(), 2u) << command;
      EXPECT_EQ(lines.back(), "STATUS=2") << command;
      continue;
    }
    EXPECT_EQ(lines.back(), "STATUS=0") << command;
    // An hour in 10-minute steps.
    EXPECT_EQ(lines.size(), 9u) << command;
    if (c.running) {
      EXPECT_EQ(lines[1].rfind("2026-12-20T12:00:", 0), 0u) << command << "\n" << lines[1];
    } else {
      EXPECT_EQ(lines[1].rfind("2026-12-20T12:00:00Z,", 0), 0u) << command << "\n" << lines[1];
      EXPECT_EQ(lines[7].rfind("2026-12-20T13:00:00Z,", 0), 0u) << command << "\n" << lines[7];
    }
  }
}

}  // namespace
