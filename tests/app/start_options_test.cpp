/*
 * Checks what is settled before the program proper runs: the command line, the clock setting,
 * where the installed files and the user's data folder lie, and whether a new data folder gets the
 * samples. The parsing and path tests work on strings alone, with lambdas standing in for the list
 * of commands and the file system. The seeding tests touch the disk: they name files without a
 * path, so they count on the scratch folder being the current one while its object lives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "app/clock_option.h"
#include "app/first_start.h"
#include "app/program_home.h"
#include "app/start_options.h"
#include "store/params.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(StartOptions, CommandLines) {
  using V = std::vector<std::string>;
  struct {
    V args;
    bool help, version;
    const char* dir;  // nullptr: none
    V command;
    const char* clock;  // nullptr: none
    // An empty string means the line is accepted. When an error is expected the other columns are
    // not compared, so the "a" in the row that gives --dir twice is not checked.
    const char* error;
  } cases[] = {
      {{}, false, false, nullptr, {}, nullptr, ""},
      {{"--help"}, true, false, nullptr, {}, nullptr, ""},
      {{"--version"}, false, true, nullptr, {}, nullptr, ""},
      {{"--dir", "/d"}, false, false, "/d", {}, nullptr, ""},
      {{"--dir=/d", "passes", "--days", "2"}, false, false, "/d", {"passes", "--days", "2"}, nullptr, ""},
      // --dir after the command still names the folder; the command keeps the rest.
      {{"ephemeris", "ISS", "--dir", "/d", "--help"}, false, false, "/d", {"ephemeris", "ISS", "--help"}, nullptr, ""},
      {{"--dir"}, false, false, nullptr, {}, nullptr, "--dir needs a folder"},
      {{"--dir="}, false, false, nullptr, {}, nullptr, "--dir needs a folder"},
      {{"--dir", "a", "--dir", "b"}, false, false, "a", {}, nullptr, "--dir given twice"},
      {{"--fast"}, false, false, nullptr, {}, nullptr, "unknown option --fast"},
      {{"track"}, false, false, nullptr, {}, nullptr, "unknown command track"},
      // --clock, as --dir, anywhere on the line; its value is read later.
      {{"--clock", "2026-12-20T12:00:00Z!"}, false, false, nullptr, {}, "2026-12-20T12:00:00Z!", ""},
      {{"passes", "--clock=x", "--days", "2"}, false, false, nullptr, {"passes", "--days", "2"}, "x", ""},
      {{"--clock"}, false, false, nullptr, {}, nullptr, "--clock needs a time"},
      {{"--clock=", "passes"}, false, false, nullptr, {}, nullptr, "--clock needs a time"},
      {{"--clock", "a", "--clock=b"}, false, false, nullptr, {}, nullptr, "--clock given twice"},
      // -h is --help; "--" ends the options: the command and its words follow as given.
      {{"-h"}, true, false, nullptr, {}, nullptr, ""},
      {{"--"}, false, false, nullptr, {}, nullptr, ""},
      {{"--dir", "/d", "--", "passes", "--dir", "x"}, false, false, "/d", {"passes", "--dir", "x"}, nullptr, ""},
      {{"ephemeris", "--", "--clock", "x"}, false, false, nullptr, {"ephemeris", "--", "--clock", "x"}, nullptr, ""},
      {{"--", "--help"}, false, false, nullptr, {}, nullptr, "unknown command --help"},
  };
  for (const auto& c : cases) {
    // The parser learns the command names from this predicate, so "track" is refused here just
    // because it is neither of the two. After "--" even --help is put to it as a command name,
    // hence "unknown command --help".
    TStartOptions o =
        ParseStartOptions(c.args, [](const std::string& w) { return w == "passes" || w == "ephemeris"; });
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(o.error, c.error) << line;
    if (!o.error.empty()) continue;
    EXPECT_EQ(o.help, c.help) << line;
    EXPECT_EQ(o.version, c.version) << line;
    EXPECT_EQ(o.dir.has_value(), c.dir != nullptr) << line;
    // EXPECT_EQ above doesn't stop the test, so o.dir is tested again before it is dereferenced.
    if (c.dir != nullptr && o.dir) {
      EXPECT_EQ(*o.dir, c.dir) << line;
    }
    EXPECT_EQ(o.command, c.command) << line;
    EXPECT_EQ(o.clock.has_value(), c.clock != nullptr) << line;
    if (c.clock != nullptr && o.clock) {
      EXPECT_EQ(*o.clock, c.clock) << line;
    }
  }
}

TEST(ClockSetting, IsoTimesRunningOrStill) {
  using std::chrono::milliseconds;
  struct {
    const char* text;
    bool ok, still;
    // Milliseconds in UTC. A date alone means midnight: 1797724800000 is 43200000, or twelve
    // hours, below the noon rows. Rows with ok false stop before this column and still are
    // compared. A real date can be refused too, as 2038-01-01 is.
    std::int64_t ms;  // since 1970
  } cases[] = {
      {"2026-12-20T12:00:00Z", true, false, 1797768000000},
      {"2026-12-20T12:00:00Z!", true, true, 1797768000000},
      {"2026-12-20T12:00:00.250Z", true, false, 1797768000250},
      {"2026-12-20", true, false, 1797724800000},
      {"1970-01-01T00:00:01Z", true, false, 1000},
      {"", false, false, 0},
      {"!", false, false, 0},
      {"2026-12-20T12:00:00Z!!", false, false, 0},
      {"2026-12-20T12:00:00+01:00", false, false, 0},
      {"2026-02-30T12:00:00Z", false, false, 0},
      {"2038-01-01T00:00:00Z", false, false, 0},
      {"tomorrow", false, false, 0},
  };
  for (const auto& c : cases) {
    const std::optional<TClockSetting> s = ParseClockSetting(c.text);
    ASSERT_EQ(s.has_value(), c.ok) << c.text;
    if (!s) continue;
    EXPECT_EQ(s->still, c.still) << c.text;
    // The cast brings the clock's own tick to milliseconds, fine enough to show that the .250
    // fraction is kept.
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(s->start.time_since_epoch()).count(), c.ms) << c.text;
  }
  EXPECT_EQ(BadClockMessage("OWT_CLOCK", "x"),
            "bad time for OWT_CLOCK: \"x\" (use 2026-12-24T12:00:00Z, or 2026-12-24T12:00:00Z! for a clock that "
            "stands still)");
}

TEST(ProgramHome, InstalledOnlyWithShareOrbwatchBesideTheProgramsFolder) {
  // Static, so that the lambda can read it without a capture. It is filled by a separate
  // assignment, which sets it afresh if the test is repeated in one process.
  static std::set<std::string> dirs;
  dirs = {"/usr/share/orbwatch", "/opt/ow/share/orbwatch"};
  auto isDir = [](const std::string& p) { return dirs.count(p) > 0; };
  struct {
    // For /opt/ow/bin/owt3 the folder looked for is /opt/ow/share/orbwatch, which is in the set.
    // The build folder's counterpart, /home/u/src/share/orbwatch, is not, so that program counts
    // as not installed.
    const char* exe;
    bool installed;
    const char* share;
  } cases[] = {
      {"/usr/bin/owt3", true, "/usr/share/orbwatch"},
      {"/opt/ow/bin/owt3", true, "/opt/ow/share/orbwatch"},
      {"/home/u/src/build/OWT3", false, ""},
      {"/owt3", false, ""},
      {"owt3", false, ""},
  };
  for (const auto& c : cases) {
    TProgramHome h = FindProgramHome(c.exe, isDir);
    EXPECT_EQ(h.installed, c.installed) << c.exe;
    EXPECT_EQ(h.shareDir, c.share) << c.exe;
  }
}

TEST(ProgramHome, UserDataFolderFollowsTheBaseDirectoryRules) {
  EXPECT_EQ(UserDataFolder("/x/data", "/home/u"), "/x/data/orbwatch");
  // A slash at the end of either argument must not be doubled in the result.
  EXPECT_EQ(UserDataFolder("/x/data/", "/home/u"), "/x/data/orbwatch");
  // Unset, empty or relative: the default under the home folder.
  EXPECT_EQ(UserDataFolder(nullptr, "/home/u"), "/home/u/.local/share/orbwatch");
  EXPECT_EQ(UserDataFolder("", "/home/u/"), "/home/u/.local/share/orbwatch");
  EXPECT_EQ(UserDataFolder("rel", "/home/u"), "/home/u/.local/share/orbwatch");
}

namespace fs = std::filesystem;

TEST(FirstStart, AFreshFolderGetsTheSamplesTheDatabaseAndTheMapPath) {
  owttest::TScratchDir dir("owt-seed");
  TSeedResult r = SeedDataFolder(OWT_SOURCE_DIR "/data/samples", "A:\\MAPS\\");
  EXPECT_TRUE(r.seeded);
  EXPECT_TRUE(r.ok);
  for (const char* f : {"msats.dat", "msites.dat", "DEFAULT.PRM", "tle.txt", "sites.txt"})
    EXPECT_TRUE(fs::exists(f)) << f;
  // A leftover seed.prm would lie among the user's own files.
  EXPECT_FALSE(fs::exists("seed.prm"));
  const std::string prm = owttest::ReadFile("DEFAULT.PRM");
  // The second argument of SeedDataFolder comes back as the map path in the parameter file.
  EXPECT_NE(prm.find("MAPPATH = A:\\MAPS\\"), std::string::npos) << prm;
  EXPECT_NE(prm.find("PRIMARYSAT = ISS (ZARYA)"), std::string::npos) << prm;
  // Once seeded, the folder no longer counts as fresh, so a later start leaves the user's data
  // alone.
  EXPECT_FALSE(IsFreshDataFolder("."));
}

TEST(FirstStart, AnyOneOfTheFourFilesKeepsTheFolderAsItIs) {
  for (const char* existing : {"msats.dat", "msites.dat", "DEFAULT.PRM", "owtsys.ini"}) {
    // Made anew in each round, so that exactly one of the four files is present.
    owttest::TScratchDir dir("owt-seed");
    // The text is no valid database or parameter file: being there is enough to prevent seeding.
    owttest::WriteFile(existing, "mine");
    EXPECT_FALSE(IsFreshDataFolder(".")) << existing;
    TSeedResult r = SeedDataFolder(OWT_SOURCE_DIR "/data/samples", "");
    EXPECT_FALSE(r.seeded) << existing;
    EXPECT_EQ(owttest::ReadFile(existing), "mine");
    // A sample file here would mean that copying began before the folder was found to be in use.
    EXPECT_FALSE(fs::exists("tle.txt")) << existing;
  }
}

}  // namespace
