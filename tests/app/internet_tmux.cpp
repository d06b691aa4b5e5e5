// File / Import / Satellites / From Internet in the real OWT3 on a real
// terminal, against the tests' own server on 127.0.0.1: good sources land
// in the database and in elements/, a broken one changes nothing and says
// why, naming itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/element_server.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;

TEST(InternetTerminal, UpdateAllFromALocalServer) {
  owttest::TScratchDir served("owt-net-served");
  fs::copy_file(std::string(OWT_SOURCE_DIR) + "/tests/import/data/omm_sets.xml", served.Path() / "sets.xml");
  fs::copy_file(std::string(OWT_SOURCE_DIR) + "/tests/import/data/tle_current.txt", served.Path() / "sets.tle");
  owttest::TElementServer server(served.Path().string());

  owttest::TScratchDir scratch("owt-net-run");
  const fs::path dir = scratch.Path();
  owttest::WriteFile(dir / "orbwatch.ini",
                     "SOURCES = 5\r\n"
                     "SOURCE1 = OMM|Local OMM|" + server.Url("/files/sets.xml") + "\r\n"
                     "SOURCE2 = TLE|Local TLE|" + server.Url("/files/sets.tle") + "\r\n"
                     "SOURCE3 = OMM|Web page|" + server.Url("/html") + "\r\n"
                     "SOURCE4 = TLE|Silent|" + server.Url("/hang") + "\r\n"
                     // As without a network: nothing answers there.
                     "SOURCE5 = OMM|Nowhere|http://127.0.0.1:9/gp.xml\r\n"
                     "NET_TIMEOUT = 1\r\n");
  const fs::path script = dir.parent_path() / (dir.filename().string() + ".sh");
  // ProgramScript sets the program's clock (OWT_CLOCK): nothing here reads the calendar.
  owttest::WriteFile(script, owttest::ProgramScript(dir, owttest::ShellQuote(OWT3_PATH)));
  {
    owttest::TTmuxSession t(owttest::UniqueSocket("owt-net"));
    t.Start(script);
    // The first start in an empty folder names each missing file once.
    for (const char* message : {"Can't load satellite data.", "Can't load site data.", "Can't load parameter data.",
                                "Can't find graphics files!"}) {
      ASSERT_TRUE(t.WaitFor(message)) << t.Pane();
      t.Keys("Enter");
      ASSERT_TRUE(t.WaitFor(message, false)) << t.Pane();
    }
    t.Keys("M-f");
    t.Keys("i");
    t.Keys("s");
    ASSERT_TRUE(t.WaitFor("From Internet")) << t.Pane();
    t.Keys("i");
    ASSERT_TRUE(t.WaitFor("Internet Update")) << t.Pane();
    EXPECT_NE(t.Pane().find("Local OMM"), std::string::npos) << t.Pane();
    // The whole address of a source is in reach: Right moves the list's
    // text sideways.
    for (int i = 0; i < 30; ++i) t.Keys("Right");
    ASSERT_TRUE(t.WaitFor("/gp.xml")) << t.Pane();
    t.Keys("M-u");
    // The silent server keeps its status window up until the time limit.
    ASSERT_TRUE(t.WaitFor("Updating From Silent")) << t.Pane();
    // Then one box for all, a line a source. The second holds one set the
    // first gave: it is current, no update.
    ASSERT_TRUE(t.WaitFor("Nowhere: The server cannot be reached.")) << t.Pane();
    for (const char* line : {"Local OMM: 0 updated, 3 added, 0 skipped.", "1 already current.",
                             "Web page: The reply is a web page, not element sets.",
                             "Silent: The server did not answer in time."})
      EXPECT_NE(t.Pane().find(line), std::string::npos) << line << " missing in\n" << t.Pane();
    EXPECT_EQ(t.Pane().find("Update failed"), std::string::npos) << t.Pane();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("Nowhere: The server", false)) << t.Pane();
    t.Keys("M-d");
    ASSERT_TRUE(t.WaitFor("Internet Update", false)) << t.Pane();
    t.Keys("F5");
    ASSERT_TRUE(t.WaitFor("Master Satellite List")) << t.Pane();
    EXPECT_NE(t.Pane().find("OBJECT C"), std::string::npos) << t.Pane();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitFor("Master Satellite List", false)) << t.Pane();
    t.Keys("M-x");
    ASSERT_TRUE(t.WaitFor("STATUS=0")) << t.Pane();
  }
  fs::remove(script);
  EXPECT_EQ(owttest::ReadFile(dir / "elements" / "local_omm.xml"), owttest::ReadFile(served.Path() / "sets.xml"));
  EXPECT_EQ(owttest::ReadFile(dir / "elements" / "local_tle.tle"), owttest::ReadFile(served.Path() / "sets.tle"));
  EXPECT_FALSE(fs::exists(dir / "elements" / "web_page.xml"));
  EXPECT_FALSE(fs::exists(dir / "elements" / "silent.tle"));
  const std::string sats = owttest::ReadFile(dir / "msats.dat");
  EXPECT_NE(sats.find("OBJECT C"), std::string::npos);
  EXPECT_NE(sats.find("C3456"), std::string::npos);
  // The full numbers and drag terms went to the companion file.
  EXPECT_NE(owttest::ReadFile(dir / "msats.ext").find("OBJECT C"), std::string::npos);
}

}  // namespace
