/*
 * Runs LoadAll and SaveAll against real files in a temporary working directory and checks three
 * things: the messages shown, the global state left behind, and the bytes on disk. Apart from the
 * last test, which only checks failure texts, each test loads before it saves, because loading
 * creates the lists that saving writes out. The settings, the satellite and site lists, Params and
 * CurrentParamFile are globals shared by all tests, so the fixture clears most of that state
 * first. A recorder stands in for the screen and keeps messages in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/app_texts.h"
#include "app/load_save.h"
#include "store/companion.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"
#include "temp_dir.h"

namespace {

// Records what loading and saving show, in order.
struct TRecorder {
  std::vector<std::string> shown;  // "status:" and "box:" lines
  // The three callbacks capture this, so the recorder must outlive the returned object and stay
  // where it is. Their order is fixed by position: status line, clear, message box.
  TLoadSaveUi Ui() {
    return {[this](const std::string& s) { shown.push_back("status:" + s); },
            [this] { shown.push_back("clear"); },
            [this](const std::string& s) { shown.push_back("box:" + s); }};
  }
  // Drops the four characters of "box:", so tests can compare the bare message text regardless of
  // the status lines around it.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& s : shown)
      if (s.rfind("box:", 0) == 0) out.push_back(s.substr(4));
    return out;
  }
};

class LoadSave : public TTempDirTest {
protected:
  void SetUp() override {
    TTempDirTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // fixture would carry on in a directory that was not prepared.
    if (HasFatalFailure()) return;
    // Params is not reset here; a test that depends on its defaults has to call NewParams itself.
    SystemSettings.reset();
    MasterSatList.reset();
    MasterSiteList.reset();
    ActiveSatNames.FreeAll();
    ActiveSiteNames.FreeAll();
  }
};

TEST_F(LoadSave, FirstStartInAnEmptyDirectory) {
  TRecorder r;
  LoadAll(r.Ui());
  // The literals are split after \x03 where the text starts with C, because a hex escape takes
  // every hex digit that follows and "\x03C" would become one character. A space ends the escape,
  // so those lines need no split.
  std::vector<std::string> expected = {
      "status:Reading System Info...",
      "status:Reading Satellite Data...",
      "box:\x03" "Can't load satellite data.\r\x03 Can't read or find the file!",
      "status:Reading Site Data...",
      "box:\x03" "Can't load site data.\r\x03" "Can't read or find the file!",
      "status:Reading Parameter Data...",
      "box:\x03" "Can't load parameter data.\r\x03 Can't read or find the file!",
      "box:\x03" "Can't find graphics files!\r\x03" "Check Map Path in\r\x03" "Options | System Config",
      "clear",
  };
  EXPECT_EQ(r.shown, expected);
  EXPECT_EQ(CurrentParamFile, "DEFAULT.PRM");
  // A missing database still yields a list, an empty one, so later code can insert without a null
  // check.
  ASSERT_TRUE(MasterSatList);
  EXPECT_EQ(MasterSatList->Count(), 0);

  TRecorder s;
  auto failures = SaveAll(s.Ui(), true);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(s.shown, (std::vector<std::string>{"status:Writing Satellite Data...", "status:Writing Site Data...",
                                               "status:Writing Parameter Data...", "status:Writing System Data...",
                                               "clear"}));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
  EXPECT_EQ(Read("owtsys.ini"), "PARAMFILE=DEFAULT.PRM\r\nPRINTER=NONE\r\n");
  // Both database steps announced themselves above, yet an empty list produces no file.
  EXPECT_FALSE(Exists("msats.dat"));
  EXPECT_FALSE(Exists("msites.dat"));
}

TEST_F(LoadSave, TheParameterFileNamedInOwtsysIniIsLoadedAndWrittenBack) {
  Write("owtsys.ini", "PARAMFILE=MINE.PRM\r\nPRINTER=NONE\r\n");
  Write("MINE.PRM", "PRIMARYSAT = AO-07\r\nDIST_KM = NO\r\n");
  TRecorder r;
  LoadAll(r.Ui());
  EXPECT_EQ(CurrentParamFile, "MINE.PRM");
  EXPECT_EQ(Params.PrimarySatName, "AO-07");
  EXPECT_EQ(Params.DistKm, 0);
  // Only the sat, site and graphics messages: the parameter file was found.
  EXPECT_EQ(r.Boxes().size(), 3u);
  // Changed only in memory: the save must go to the file named in CurrentParamFile and must not
  // create DEFAULT.PRM beside it.
  Params.PrimarySatName = "HST";
  SaveAll(r.Ui(), true);
  EXPECT_NE(Read("MINE.PRM").find("PRIMARYSAT = HST"), std::string::npos);
  EXPECT_FALSE(Exists("DEFAULT.PRM"));
}

TEST_F(LoadSave, ACopyWithoutTheLockWritesNothing) {
  TRecorder r;
  LoadAll(r.Ui());
  // An empty list is never written, so a satellite is needed to show that the false argument is
  // what holds msats.dat back.
  MasterSatList->Insert(new TSatellite(NewSatElements(), 0, 0, false));
  static_cast<TSatellite*>(MasterSatList->At(0))->elements.Name = "X";
  EXPECT_TRUE(SaveAll(r.Ui(), false).empty());
  EXPECT_TRUE(std::filesystem::is_empty("."));
  // The same state saved with true writes the files, which proves the earlier silence came from
  // the flag alone.
  SaveAll(r.Ui(), true);
  EXPECT_TRUE(Exists("msats.dat"));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
  EXPECT_TRUE(Exists("owtsys.ini"));
}

TEST_F(LoadSave, APARAMFILEThatIsNoParameterFileIsPassedOver) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    const char* named;
    // A std::string built with the s suffix keeps embedded zero bytes; as a const char* the first
    // case would be cut to two bytes.
    std::string bytes;
    bool taken;
  } cases[] = {
      {"the satellite database", "msats.dat", "\x14\x05\x00\x00\xc8\x00\x0a\x00\x00"s, false},
      {"an element file", "tle.txt", "ISS (ZARYA)\r\n", false},
      {"the settings file itself", "owtsys.ini", "PARAMFILE=owtsys.ini\r\n", false},
      {"a parameter file under another name", "my.set", "PRIMARYSAT = HST\r\n", true},
  };
  for (const Case& c : cases) {
    // All cases share one directory, so files from the previous case must go before the next is
    // set up.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    SystemSettings.reset();
    // Params keeps the last case's values otherwise, and a leftover HST would look like a file
    // that was taken.
    NewParams(Params);
    Write(c.named, c.bytes);
    // When the named file is owtsys.ini itself, its bytes are already the settings, and writing
    // again would overwrite the case.
    if (std::string(c.named) != "owtsys.ini") Write("owtsys.ini", "PARAMFILE="s + c.named + "\r\nPRINTER=NONE\r\n");
    // DIST_KM works as a marker: 0 afterwards means this fallback was read, 1 means the default
    // stood because the named file was used instead.
    Write("DEFAULT.PRM", "DIST_KM = NO\r\n");
    TRecorder r;
    LoadAll(r.Ui());
    const auto boxes = r.Boxes();
    bool unreadable = std::find(boxes.begin(), boxes.end(), CenteredLines(kParamNoFile)) != boxes.end();
    EXPECT_EQ(unreadable, !c.taken) << c.what;
    EXPECT_EQ(CurrentParamFile, c.taken ? c.named : "DEFAULT.PRM") << c.what;
    EXPECT_EQ(Params.PrimarySatName, c.taken ? "HST" : "") << c.what;
    EXPECT_EQ(Params.DistKm, c.taken ? 1 : 0) << c.what;
    SaveAll(r.Ui(), true);
    // A refused file must survive the save byte for byte. The settings file is exempt because
    // saving rewrites it.
    if (!c.taken && std::string(c.named) != "owtsys.ini") {
      EXPECT_EQ(Read(c.named), c.bytes) << c.what;
    }
    EXPECT_NE(Read("owtsys.ini").find(c.taken ? c.named : "DEFAULT.PRM"), std::string::npos) << c.what;
    MasterSatList.reset();
  }
}

TEST_F(LoadSave, APartialDatabaseIsNamedWithItsBackupAtStart) {
  // Three site records of which the header counts two: the third is behind
  // the end the file claims.
  TRecorder first;
  // Loading from the empty directory provides the empty site list that the records go into.
  LoadAll(first.Ui());
  for (const char* name : {"AAA", "BBB", "CCC"}) {
    auto* site = new TSite;
    site->Name = name;
    MasterSiteList->Insert(site);
  }
  ASSERT_EQ(WriteSiteFile("msites.dat"), 0);
  std::string bytes = Read("msites.dat");
  bytes[2] = 2;  // the Count's low byte
  Write("msites.dat", bytes);
  MasterSiteList.reset();

  TRecorder r;
  LoadAll(r.Ui());
  const std::string expected = "\x03msites.dat was read only in part:\r\x03" "2 sites of it were read.\r\x03"
                               "The file as it was is kept\r\x03" "as msites.bak before it is saved.";
  const auto boxes = r.Boxes();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), expected), boxes.end());
  SaveAll(r.Ui(), true);
  // The backup holds the file as it was loaded, altered count included, not the two sites that
  // were saved over it.
  EXPECT_EQ(Read("msites.bak"), bytes);
}

// The companion file's trouble is told at start, with the name it is kept
// under; a partly read database names both backups in its box.
TEST_F(LoadSave, TheCompanionsTroubleIsNamedAtStart) {
  struct Case {
    const char* what;
    // Each spoiler edits the two files' bytes in place. Renaming AAA to ZZZ keeps the length, so
    // the database still reads fully but one of the two published sets no longer finds its
    // satellite.
    void (*spoil)(std::string& database, std::string& companion);
    std::string box;
  } cases[] = {
      {"a flipped byte", [](std::string&, std::string& c) { c[40] ^= 1; },
       "\x03msats.ext could not be read whole:\r\x03" "1 published sets were taken from it.\r\x03"
       "The file as it was is kept\r\x03" "as msats.ebk before it is saved."},
      {"sets of satellites the database has not",
       [](std::string& d, std::string&) { d.replace(d.find("AAA"), 3, "ZZZ"); },
       "\x03msats.ext holds 1 published sets\r\x03" "of satellites msats.dat has not.\r\x03"
       "The file as it was is kept\r\x03" "as msats.ebk before it is saved."},
      {"the database read in part", [](std::string& d, std::string&) { d[2] = 1; },
       "\x03msats.dat was read only in part:\r\x03" "1 satellites of it were read.\r\x03"
       "The file as it was is kept\r\x03" "as msats.bak before it is saved.\r\x03" "msats.ext is kept as msats.ebk."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    TRecorder first;
    LoadAll(first.Ui());
    for (const char* name : {"AAA", "BBB"}) {
      TSatElements e = NewSatElements();
      e.Name = name;
      auto* sat = new TSatellite(e, 0, 0, false);
      MasterSatList->Insert(sat);
      TPublishedSet p;
      p.catalogNumber = 5;
      // Both satellites get a published set, so the companion holds two and losing one leaves the
      // 1 that the first box reports.
      AttachPublished(*sat, p);
    }
    ASSERT_EQ(WriteSatFile(kSatFileName), 0);
    std::string database = Read(kSatFileName), companion = Read("msats.ext");
    c.spoil(database, companion);
    Write(kSatFileName, database);
    Write("msats.ext", companion);
    MasterSatList.reset();
    TRecorder r;
    LoadAll(r.Ui());
    const auto boxes = r.Boxes();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), c.box), boxes.end());
    SaveAll(r.Ui(), true);
    EXPECT_EQ(Read("msats.ebk"), companion);
  }
}

TEST_F(LoadSave, FailuresAreCollectedAndTheRestIsStillWritten) {
  TRecorder r;
  LoadAll(r.Ui());
  TSatElements e = NewSatElements();
  e.Name = "HST";
  MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  // A directory where msats.dat should be cannot be replaced by a file.
  std::filesystem::create_directory("msats.dat");
  CurrentParamFile = "NOWHERE\\X.PRM";
  auto failures = SaveAll(r.Ui(), true);
  ASSERT_EQ(failures.size(), 2u);
  // Only the start of the text is compared, so the reason given for the directory in the way is
  // left open.
  EXPECT_EQ(failures[0].rfind("msats.dat: ", 0), 0u) << failures[0];
  EXPECT_EQ(failures[1], "NOWHERE\\X.PRM: COULDN'T FIND THE PATH");
  // The site list was empty and is not written; owtsys.ini still is, and
  // names the new parameter file.
  EXPECT_EQ(Read("owtsys.ini"), "PARAMFILE=NOWHERE\\X.PRM\r\nPRINTER=NONE\r\n");
}

TEST_F(LoadSave, ARemovedWorkingFolderIsASaveFailureNotASaveElsewhere) {
  std::filesystem::create_directory("work");
  // Taken while the working directory still exists; the removal and the way back both need this
  // path.
  const auto outer = std::filesystem::current_path();
  std::filesystem::current_path("work");
  TRecorder r;
  LoadAll(r.Ui());
  TSatElements e = NewSatElements();
  e.Name = "HST";
  MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  // This removes only an empty directory, so it also relies on loading having written nothing
  // there.
  std::filesystem::remove(outer / "work");
  auto failures = SaveAll(r.Ui(), true);
  // Step back out before the checks, since "." must mean the outer directory when it is tested for
  // stray files.
  std::filesystem::current_path(outer);
  // No entry for msites.dat: the site list is empty, so its write is not attempted.
  EXPECT_EQ(failures, (std::vector<std::string>{"msats.dat: COULDN'T FIND THE PATH",
                                                "DEFAULT.PRM: COULDN'T FIND THE PATH",
                                                "owtsys.ini: COULDN'T FIND THE PATH"}));
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(LoadSave, SaveFailureTexts) {
  // The text depends on both numbers: 999 gives the memory message, -2 with 3 the path message,
  // and -4 the disk message with either 101 or 0. The file name is passed through unchanged,
  // folder included.
  EXPECT_EQ(SaveFailureText("msats.dat", 999, 0), "msats.dat: NOT ENOUGH MEMORY");
  EXPECT_EQ(SaveFailureText("NOWHERE\\msats.dat", -2, 3), "NOWHERE\\msats.dat: COULDN'T FIND THE PATH");
  EXPECT_EQ(SaveFailureText("msats.dat", -4, 101), "msats.dat: DISK WRITE ERROR (DISK FULL)");
  EXPECT_EQ(SaveFailureText("msats.dat", -4, 0), "msats.dat: DISK WRITE ERROR (DISK FULL)");
}

}  // namespace
