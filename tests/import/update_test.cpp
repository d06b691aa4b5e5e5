/*
 * Runs updates of the satellite list against a local server and checks the outcome, the files kept
 * under elements and the saved database. The fixture fills MasterSatList from a two-line file,
 * saves it and holds the bytes in before_; a test that must change nothing saves again and
 * compares. Requests go through UpdateFromSource with the fixture's list, progress and options.
 * The last test needs no server: it takes the sources and time limits through the settings text
 * and back.
 */
#include <filesystem>
#include <optional>

#include "fixture.h"
#include "import/elementupdate.h"
#include "store/satdb.h"
#include "tests/support/element_server.h"
#include "tests/support/shell.h"

namespace {

// The order in the constructor matters: the files come first, then the list read from one of them,
// then the saved copy that before_ is read from.
class UpdateTest : public ImportTest {
protected:
  UpdateTest() {
    std::filesystem::copy_file(Fixture("omm_sets.xml"), "sets.xml");
    std::filesystem::copy_file(Fixture("omm_sets.tle"), "sets.tle");
    std::filesystem::copy_file(Fixture("tle_current.txt"), "other.tle");
    // Plain text that is neither empty nor a web page, so it gets as far as the search for element
    // sets and fails there.
    Put("words.txt", "These are not element sets.\r\nNor is this.\r\n");
    // A database to leave alone: the two-line sets of the fixture, saved.
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    ImportTwoLineFile("other.tle", *MasterSatList, progress);
    // With an empty list, the later comparisons with before_ would prove little.
    EXPECT_GT(MasterSatList->Count(), 0);
    EXPECT_EQ(WriteSatFile(kSatFileName), 0);
    before_ = owttest::ReadFile(kSatFileName);
    server_.emplace(scratch_.Path().string());
    options_.connectTimeoutSeconds = 2;
    options_.timeoutSeconds = 2;
  }
  // The list is global and would otherwise outlive this test.
  ~UpdateTest() override { MasterSatList.reset(); }

  TUpdateOutcome Update(const std::string& path, TSourceFormat format = TSourceFormat::Omm) {
    TElementSource source{"Test group", server_->Url(path), format};
    return UpdateFromSource(source, *MasterSatList, progress, options_);
  }

  std::string Saved() {
    // Overwrites the file that before_ was read from, which is why before_ holds the bytes
    // themselves.
    EXPECT_EQ(WriteSatFile(kSatFileName), 0);
    return owttest::ReadFile(kSatFileName);
  }

  TScriptedProgress progress;
  std::string before_;
  // Optional, so that the constructor can start the server after the files are written.
  std::optional<owttest::TElementServer> server_;
  net::TDownloadOptions options_;
};

TEST_F(UpdateTest, GoodRepliesAreKeptAndImported) {
  struct TCase {
    const char* path;
    TSourceFormat format;
    const char* kept;
    const char* served;
  };
  const TCase cases[] = {
      {"/files/sets.xml", TSourceFormat::Omm, "elements/test_group.xml", "sets.xml"},
      {"/files/sets.tle", TSourceFormat::TwoLine, "elements/test_group.tle", "sets.tle"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    // Both cases update the same list, so the count is taken afresh for each; sets already present
    // may be replaced without raising it.
    int count = MasterSatList->Count();
    TUpdateOutcome o = Update(c.path, c.format);
    ASSERT_TRUE(o.Imported()) << UpdateFailureCause(o);
    EXPECT_EQ(o.result.read, 3);
    EXPECT_EQ(owttest::ReadFile(c.kept), owttest::ReadFile(c.served));
    EXPECT_FALSE(std::filesystem::exists(std::string(c.kept) + ".new"));
    EXPECT_TRUE(Named(*MasterSatList, "OBJECT C") != nullptr);
    EXPECT_GE(MasterSatList->Count(), count);
  }
  EXPECT_NE(Saved(), before_);
}

TEST_F(UpdateTest, ABadReplyLeavesTheDatabaseAsItWasAndSaysWhy) {
  struct TCase {
    const char* path;
    TSourceFormat format;
    const char* cause;
  };
  const TCase cases[] = {
      {"/html", TSourceFormat::Omm, "The reply is a web page, not element sets."},
      {"/html", TSourceFormat::TwoLine, "The reply is a web page, not element sets."},
      {"/empty", TSourceFormat::Omm, "The reply is empty."},
      {"/cut/sets.xml", TSourceFormat::Omm, "The reply was cut off before its end."},
      {"/cut/sets.tle", TSourceFormat::TwoLine, "The reply was cut off before its end."},
      {"/status/404", TSourceFormat::Omm, "The server answered HTTP 404."},
      {"/status/500", TSourceFormat::TwoLine, "The server answered HTTP 500."},
      {"/loop", TSourceFormat::Omm, "Too many redirects."},
      {"/hang", TSourceFormat::Omm, "The server did not answer in time."},
      {"/files/words.txt", TSourceFormat::TwoLine, "The reply holds no element sets."},
      // An OMM source that sends two-line sets is not taken either.
      {"/files/sets.tle", TSourceFormat::Omm, "The reply holds no element sets."},
  };
  // Shortens the wait for the path that never answers.
  options_.timeoutSeconds = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    TUpdateOutcome o = Update(c.path, c.format);
    EXPECT_FALSE(o.Imported());
    // The address is left empty here: the two lines are built from the source's name and the
    // outcome.
    EXPECT_EQ(UpdateFailureLines({"Test group", "", c.format}, o),
              (std::vector<std::string>{"Update failed: Test group", c.cause}));
    EXPECT_EQ(Saved(), before_);
    // Both names are checked whatever the format, so a reply kept under the wrong extension shows
    // up too.
    EXPECT_FALSE(std::filesystem::exists("elements/test_group.xml"));
    EXPECT_FALSE(std::filesystem::exists("elements/test_group.tle"));
  }
}

TEST_F(UpdateTest, EscWhileDownloadingCancelsWithNothingChanged) {
  // Counted from the polls already made: with 5 behind it, Esc comes at poll 7, while the silent
  // server is still being waited for.
  progress.escAtPoll = progress.polls + 2;
  TUpdateOutcome o = Update("/hang");
  EXPECT_TRUE(o.Cancelled());
  EXPECT_EQ(Saved(), before_);
}

TEST_F(UpdateTest, AServerWhoseCertificateIsRefusedChangesNothing) {
  std::string made = owttest::Shell(
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out cert.pem "
      "-days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1 && echo made");
  ASSERT_EQ(made, "made\n");
  owttest::TElementServer tls(scratch_.Path().string(), "cert.pem", "key.pem");
  TElementSource source{"Secure group", tls.Url("/files/sets.xml", true), TSourceFormat::Omm};
  // Update would ask the plain server of the fixture, so the call is made directly.
  TUpdateOutcome o = UpdateFromSource(source, *MasterSatList, progress, options_);
  EXPECT_FALSE(o.Imported());
  EXPECT_EQ(UpdateFailureLines(source, o),
            (std::vector<std::string>{"Update failed: Secure group", "The server's certificate was refused."}));
  EXPECT_EQ(Saved(), before_);
  EXPECT_FALSE(std::filesystem::exists("elements/secure_group.xml"));
}

TEST(UpdateSettings, SourcesAndLimitsInTheSettings) {
  TExtSettings settings;
  EXPECT_EQ(ElementSources(settings), PresetSources());
  EXPECT_EQ(NetConnectTimeout(settings), 10);
  EXPECT_EQ(NetTimeout(settings), 60);
  // The first address holds "=" and "|", which must come through writing and parsing unchanged.
  std::vector<TElementSource> mine = {{"Mine", "http://127.0.0.1:1/a?x=1|2", TSourceFormat::TwoLine},
                                      {"Other", "https://127.0.0.1/b", TSourceFormat::Omm}};
  SetElementSources(settings, mine);
  TExtSettings read;
  read.Parse(settings.Text());
  EXPECT_EQ(ElementSources(read), mine);
  // Emptied, the list stays empty; the lines it had go.
  SetElementSources(read, {});
  EXPECT_TRUE(ElementSources(read).empty());
  EXPECT_FALSE(read.Find("SOURCE1"));
  // A connect timeout of 0 is not accepted and gives the default of 10, while 3 is taken as it
  // stands.
  read.Parse("NET_TIMEOUT = 3\nNET_CONNECT_TIMEOUT = 0\n");
  EXPECT_EQ(NetTimeout(read), 3);
  EXPECT_EQ(NetConnectTimeout(read), 10);
}

}  // namespace
