// The Debian package as a user gets it: built when it is out of date,
// unpacked into a scratch root, its owt3 started with a new home folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

TEST(Package, UnpackedOwt3SeedsItsDataFolderAndTracks) {
  const std::string built = owttest::Shell("cmake --build " + owttest::ShellQuote(OWT_BINARY_DIR) +
                                           " --target deb >/dev/null 2>&1 && echo built");
  ASSERT_EQ(built, "built\n");
  owttest::TScratchDir scratch("owt-package");
  const fs::path root = scratch.Path() / "root", home = scratch.Path() / "home", elsewhere = scratch.Path() / "cwd";
  fs::create_directories(home);
  fs::create_directories(elsewhere);
  owttest::Shell("dpkg-deb -x " + owttest::ShellQuote(OWT_DEB_FILE) + " " + owttest::ShellQuote(root.string()));
  const fs::path owt3 = root / "usr/bin/owt3";
  ASSERT_TRUE(fs::exists(owt3));
  EXPECT_EQ(owttest::Shell(owttest::ShellQuote(owt3.string()) + " --version"), "OrbWatch " OWT_VERSION "\n");

  const std::string env = "export HOME=" + owttest::ShellQuote(home.string()) + "\nunset XDG_DATA_HOME OWT_DRIVE_A\n";
  owttest::WriteFile(scratch.Path() / "run.sh",
                     owttest::ProgramScript(elsewhere, owttest::ShellQuote(owt3.string()), env));
  owttest::TTmuxSession t(owttest::UniqueSocket("owt-package"));
  t.Start(scratch.Path() / "run.sh");
  ASSERT_TRUE(t.WaitFor("Alt-X Exit")) << t.Pane();
  const fs::path data = home / ".local/share/orbwatch";
  for (const char* f : {"msats.dat", "msites.dat", "DEFAULT.PRM", "tle.txt", "sites.txt"})
    EXPECT_TRUE(fs::exists(data / f)) << f;
  // Nothing asked about missing maps or help: they come from the package.
  EXPECT_EQ(t.Pane().find("[■]"), std::string::npos) << t.Pane();
  t.Keys("F3");
  ASSERT_TRUE(t.WaitFor("Text Track Mode [ISS (ZARYA)]")) << t.Pane();
  // The numbers move (in real time, once a second).
  const std::string lat1 = t.Cells(5, 9, 6);
  bool moved = false;
  for (int i = 0; i < 60 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    moved = t.Cells(5, 9, 6) != lat1;
  }
  EXPECT_TRUE(moved) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("Text Track Mode", false)) << t.Pane();
  // Help comes from the package too: on the desktop, how to begin.
  t.Keys("F1");
  ASSERT_TRUE(t.WaitFor("The first start fills")) << t.Pane();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor("The first start fills", false)) << t.Pane();
  t.Keys("M-x");
  ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
  t.Stop();
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_NE(owttest::ReadFile(data / "DEFAULT.PRM").find("MAPPATH = A:\\MAPS\\"), std::string::npos);

  // The commands find the same folder.
  const std::string passes = owttest::Shell("HOME=" + owttest::ShellQuote(home.string()) +
                                            " OWT_CLOCK=" + owttest::kSampleClock + " " +
                                            owttest::ShellQuote(owt3.string()) +
                                            " passes --sites London --from 2026-12-24T00:00:00Z; echo rc=$?");
  EXPECT_NE(passes.find("Mutual Visible Pass Summary"), std::string::npos) << passes;
  EXPECT_NE(passes.find("rc=0"), std::string::npos) << passes;
}

TEST(Package, InstallIntoAPrefixPutsEveryFileWhereTheProgramFindsIt) {
  owttest::TScratchDir scratch("owt-install");
  const fs::path prefix = scratch.Path() / "prefix";
  const std::string out = owttest::Shell("cmake --install " + owttest::ShellQuote(OWT_BINARY_DIR) + " --prefix " +
                                         owttest::ShellQuote(prefix.string()) + " >/dev/null 2>&1 && echo done");
  ASSERT_EQ(out, "done\n");
  for (const char* f : {"bin/owt3", "share/orbwatch/OWT3.HLP", "share/orbwatch/printers.dat",
                        "share/orbwatch/maps/world.smw", "share/man/man1/owt3.1.gz",
                        "share/applications/orbwatch.desktop", "share/doc/orbwatch/copyright",
                        "share/doc/orbwatch/changelog.gz"})
    EXPECT_TRUE(fs::exists(prefix / f)) << f;
  // Every sample the first start copies and the import dialogs propose.
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(OWT_SOURCE_DIR) / "data/samples"))
    EXPECT_TRUE(fs::exists(prefix / "share/orbwatch/samples" / e.path().filename())) << e.path().filename();
  EXPECT_NE(owttest::ReadFile(prefix / "share/applications/orbwatch.desktop").find("Terminal=true"),
            std::string::npos);
  // The man page's options are those of --help, at the prefix installed.
  const std::string page =
      owttest::Shell("gzip -dc " + owttest::ShellQuote((prefix / "share/man/man1/owt3.1.gz").string()));
  EXPECT_NE(page.find(".TH OWT3 1"), std::string::npos);
  for (const char* part : {"\\fB\\-\\-clock\\fR \\fITIME\\fR", "\\fB\\-h,\\fR \\fB\\-\\-help\\fR",
                           "\\fB\\-\\-model\\fR", "OWT_CLOCK", "OWT_GRAPHICS", "msats.ext", "elements/",
                           "ELEMENT_AGE_LIMIT", "From Internet", "OMM", ".SH SEE ALSO\n.BR rigctld (1),\n.BR rotctld (1)"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  EXPECT_EQ(page.find("option list"), std::string::npos);
  // --dir names a data folder not there yet: a command makes it and seeds
  // it as the screen program does, and says so.
  const fs::path data = scratch.Path() / "data";
  const std::string seeded =
      owttest::Shell("OWT_CLOCK=" + std::string(owttest::kSampleClock) + " " +
                     owttest::ShellQuote((prefix / "bin/owt3").string()) + " --dir " +
                     owttest::ShellQuote(data.string()) + " passes --sites London 2>&1; echo rc=$?");
  EXPECT_EQ(seeded.rfind("owt3: a new data folder, " + data.string() + ": the sample satellites and sites go in.\n", 0),
            0u)
      << seeded;
  EXPECT_NE(seeded.find("Mutual Visible Pass Summary"), std::string::npos) << seeded;
  EXPECT_NE(seeded.find("rc=0"), std::string::npos) << seeded;
  EXPECT_TRUE(fs::exists(data / "msats.dat"));
}

// Debian's own checker finds nothing to warn of: the program stripped and
// hardened, the man page and changelog compressed, a copyright file, a
// maintainer that can be written to.
TEST(Package, LintianFindsNoErrorOrWarning) {
  if (owttest::Shell("command -v lintian").empty()) GTEST_SKIP() << "lintian is not installed";
  ASSERT_EQ(owttest::Shell("cmake --build " + owttest::ShellQuote(OWT_BINARY_DIR) +
                           " --target deb >/dev/null 2>&1 && echo built"),
            "built\n");
  const std::string out = owttest::Shell("out=$(lintian --fail-on error,warning " + owttest::ShellQuote(OWT_DEB_FILE) +
                                         " 2>&1); rc=$?; printf '%s\\n' \"$out\" | grep -v -e '^$' -e "
                                         "'running with root privileges'; echo rc=$rc");
  EXPECT_EQ(out, "rc=0\n");
}

}  // namespace
