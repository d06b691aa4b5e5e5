/*
 * Drives the whole program on the headless screen with scripted keys, then checks the messages
 * shown, the settings in force and the files left behind. A script is a row of steps, each tied to
 * a text on the screen, and it has to be complete before RunProgram starts the program. RunProgram
 * clears the globals when the program has ended, so a test reads the files again to see what was
 * saved. A second script in the same test stands for a restart in the same folder, and the
 * start-up messages it expects depend on what the first run wrote.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/app_palette.h"
#include "app/colors_def.h"
#include "app/instance_lock.h"
#include "app/menu_table.h"
#include "app_fixture.h"
#include "platform/dos/path.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

using namespace tv;

// AnswerFirstStart holds the four messages in their order, so one that is missing or out of turn
// leaves the script unfinished. Leaving writes the settings and the parameters, while the two
// databases stay absent because nothing was added.
TEST_F(TAppTest, FirstStartShowsTheFourMessagesInOrderAndWritesOnlySettings) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  EXPECT_TRUE(Exists("owtsys.ini"));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
  EXPECT_FALSE(Exists("msats.dat"));
  EXPECT_FALSE(Exists("msites.dat"));
  EXPECT_TRUE(TTrackApp::SaveFailures().empty());
}

TEST_F(TAppTest, DesktopShowsMenusAndTheVersionHint) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  // The checks sit inside the step because the screen can be looked at only while the program
  // runs. The step must feed Alt-X itself at the end, or the run would wait for input.
  s.When("OrbWatch Version 3.0", [](THeadlessScreen& sc) {
    std::string top = sc.Row(0);
    EXPECT_NE(top.find("File"), std::string::npos);
    EXPECT_NE(top.find("Edit"), std::string::npos);
    EXPECT_NE(top.find("View"), std::string::npos);
    EXPECT_NE(top.find("Options"), std::string::npos);
    EXPECT_NE(top.find('\xF0'), std::string::npos);
    // The headless screen has 25 rows, so row 24 is the status line at the bottom.
    std::string bottom = sc.Row(24);
    EXPECT_NE(bottom.find("F1 Help"), std::string::npos);
    EXPECT_NE(bottom.find("Alt-X Exit"), std::string::npos);
    sc.FeedKey(kbAltX);
  });
  RunProgram(s);
}

// Adds a satellite through Edit / Satellites and closes the list with Esc.
void AddSatellite(TUiScript& s, const std::string& name, const std::string& catalog) {
  s.Keys("Alt-X Exit", {kbF5})
      .Keys("Master Satellite List", {kbIns})
      .Type("Edit Satellite", name, {kbTab})
      .Type("Edit Satellite", catalog, {kbEnter})
      .Keys(name, {kbEsc});
}

// Covers adding in the first run, and deleting and editing in the second. The counts in the list,
// "1 Satellite" and "2 Satellites", serve as the signal that the editor has closed and the entry
// was taken.
TEST_F(TAppTest, SatellitesAddedEditedAndDeletedAreOnDiskAfterRestart) {
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbF5})
        .Keys("Master Satellite List", {kbIns})
        .Type("Edit Satellite", "HST", {kbTab})
        .Type("Edit Satellite", "20580", {kbEnter})
        .Keys("1 Satellite", {kbIns})
        .Type("Edit Satellite", "AO-07", {kbEnter})
        .Keys("2 Satellites", {kbEsc})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  ASSERT_TRUE(Exists("msats.dat"));
  // A satellite takes 217 bytes, its two-byte type key and the 215 bytes of the record, so two of
  // them give a file of 2 + 6 + 434 + 1 = 443 bytes.
  EXPECT_EQ(std::filesystem::file_size("msats.dat"), 2u + 6u + 2u * 217u + 1u);
  {
    // The list is sorted: AO-07 first. Delete it, edit HST's catalog.
    TUiScript s(Screen());
    // The first run left satellites and parameters on disk, so their two messages no longer come.
    // The site message stays because no site was added.
    s.Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .Keys("Alt-X Exit", {kbF5})
        .Keys("2 Satellites", {kbDel})
        .Keys("Are you sure you wish to delete this item?", {kbEnter})
        .Keys("1 Satellite", {kbEnter})
        .When("Edit Satellite",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbTab);  // to the catalog number
                // Ctrl-Y empties the field; without it the digits would meet the old 20580 still
                // standing there.
                sc.FeedKey(kbCtrlY);
                sc.FeedText("99999");
                sc.FeedKey(kbEnter);
              })
        .Keys("1 Satellite", {kbEsc})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  // The run's own list is gone by now, so what is checked here comes from the file.
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  ASSERT_EQ(MasterSatList->Count(), 1);
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "HST");
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Catalog.Str(), "99999");
}

// The same round for sites: two are added in the first run, and the first of the list is deleted
// in the second.
TEST_F(TAppTest, SitesAddedAndDeletedAreOnDiskAfterRestart) {
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbF6})
        .Keys("Edit Sites", {kbIns})
        .When("Edit Site",
              [](THeadlessScreen& sc) {
                sc.FeedText("London");
                sc.FeedKey(kbTab);
                // The field already holds a value for a new site, so it is emptied before 51.5 is
                // typed.
                sc.FeedKey(kbCtrlY);
                sc.FeedText("51.5");
                sc.FeedKey(kbEnter);
              })
        .Keys("1 Site", {kbIns})
        .Type("Edit Site", "Sydney", {kbEnter})
        .Keys("2 Sites", {kbEsc})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  ASSERT_EQ(ReadSiteFile("msites.dat"), 0);
  ASSERT_EQ(MasterSiteList->Count(), 2);
  EXPECT_EQ(MasterSiteList->SiteAt(0)->Name.Str(), "London");
  {
    TUiScript s(Screen());
    // This time the satellite message is the one that stays, since only sites were added.
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .Keys("Alt-X Exit", {kbF6})
        .Keys("2 Sites", {kbDel})
        .Keys("Are you sure", {kbEnter})
        .Keys("1 Site", {kbEsc})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  ASSERT_EQ(ReadSiteFile("msites.dat"), 0);
  // Del struck the first entry, London, without any move of the cursor, which leaves Sydney.
  ASSERT_EQ(MasterSiteList->Count(), 1);
  EXPECT_EQ(MasterSiteList->SiteAt(0)->Name.Str(), "Sydney");
}

// A database of n satellites named S000, S001, ...
void WriteSatellites(int n) {
  // Filled directly instead of through the dialogs, which would take a script step or more for
  // each satellite.
  MasterSatList = std::make_unique<TSatCollection>(200, 10);
  for (int i = 0; i < n; ++i) {
    TSatElements e = NewSatElements();
    char name[8];
    // Three digits with leading zeros make the order by name the same as the order by number.
    // "S198" and its end mark take 5 of the 8 bytes.
    std::snprintf(name, sizeof name, "S%03d", i);
    e.Name = name;
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  }
  // ASSERT_EQ returns from the function it stands in, which is why this helper has to return void.
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  // Dropped so that the program has to load the satellites from the file.
  MasterSatList.reset();
}

// Starts one below the point of interest. The 200th satellite is accepted and then announced as
// filling the database, while the attempt at a 201st is turned down before an editor opens. The
// file must end up with exactly 200.
TEST_F(TAppTest, The200thSatelliteIsAddedWithTheFullMessageAndThe201stRefused) {
  WriteSatellites(199);
  TUiScript s(Screen());
  // No satellite message is expected here, as the database was written before the start.
  s.Keys("Can't load site data.", {kbEnter})
      .Keys("Can't load parameter data.", {kbEnter})
      .Keys("Can't find graphics files!", {kbEnter})
      .Keys("Alt-X Exit", {kbF5})
      .Keys("199 Satellites", {kbIns})
      .Type("Edit Satellite", "ZZZ", {kbEnter})
      .Keys("Satellite Database Full", {kbEnter})
      .When("200 Satellites",
            [](THeadlessScreen& sc) {
              EXPECT_TRUE(sc.Contains("Master Satellite List"));
              sc.FeedKey(kbIns);
            })
      // No editor opens for the 201st: the message comes at once.
      .When("Cannot add any more satellites.",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("Edit Satellite"));
              sc.FeedKey(kbEnter);
            })
      .Keys("200 Satellites", {kbEsc})
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  EXPECT_EQ(MasterSatList->Count(), 200);
}

// Save As has to do two things: write the new file and make it the one loaded at the next start,
// which owtsys.ini records. The time zone of -1 is the mark by which the second run recognises the
// saved settings.
TEST_F(TAppTest, SaveAsThenRestartLoadsThatFile) {
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbF9})
        .When("System Configuration",
              [](THeadlessScreen& sc) {
                // Time zone: five controls after the path line.
                sc.FeedKey(kbAltZ);
                // Clears the old number first, so that the field holds -1 and nothing else.
                sc.FeedKey(kbCtrlY);
                sc.FeedText("-1");
                sc.FeedKey(kbEnter);
              })
        .Keys("OK to create it now?", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbAltF);
                sc.FeedText("a");
              })
        .Type("Save As", "MINE.PRM", {kbEnter})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  EXPECT_TRUE(Exists("MINE.PRM"));
  EXPECT_NE(Read("owtsys.ini").find("MINE.PRM"), std::string::npos);
  {
    TUiScript s(Screen());
    // The parameter message is missing from this list because MINE.PRM is found and loaded.
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit", [](THeadlessScreen& sc) {
          // Searched for instead of compared, so a path in front of the name does not matter.
          EXPECT_NE(CurrentParamFile.find("MINE.PRM"), std::string::npos);
          EXPECT_EQ(Params.TimeZoneHours, -1);
          sc.FeedKey(kbAltX);
        });
    {
      // The inner braces end the application before the script is asked whether it finished.
      TTrackApp app;
      app.Run();
    }
    EXPECT_TRUE(s.Finished());
  }
}

// A lock held by the test itself plays the first copy. The second copy may still change its lists
// in memory, but it announces at the start that it writes nothing and says so again when asked to
// save.
TEST_F(TAppTest, ASecondCopyRunsReadOnlyAndWritesNothing) {
  TInstanceLock first;
  ASSERT_TRUE(first.Acquire("."));
  // The first copy's save in progress.
  Write(".msats.dat.Ab12Cd", "being written");
  TUiScript s(Screen());
  // This notice comes ahead of the four start-up messages, so its step must be queued first.
  s.Keys("this copy writes no files.", {kbEnter});
  AnswerFirstStart(s);
  AddSatellite(s, "HST", "20580");
  s.When("Alt-X Exit",
         [](THeadlessScreen& sc) {
           sc.FeedKey(kbAltF);
           sc.FeedText("s");
         })
      .Keys("this copy writes no files.", {kbEnter})
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
  // The whole folder is compared, so a stray file of whatever name fails the test, and so does the
  // loss of the first copy's temporary.
  EXPECT_EQ(left, std::vector<std::string>{".msats.dat.Ab12Cd"});
}

// A temporary is named after its target, with a point in front and a point and six characters
// behind. The third file has that shape, but .profile is no file of the program, so it has to
// survive the clearing.
TEST_F(TAppTest, TheCopyHoldingTheFolderClearsItsStaleTemporaries) {
  Write(".msats.dat.Ab12Cd", "half a file");
  Write(".DEFAULT.PRM.x1y2z3", "half a file");
  Write(".profile.Ab12Cd", "not ours");
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  EXPECT_FALSE(Exists(".msats.dat.Ab12Cd"));
  EXPECT_FALSE(Exists(".DEFAULT.PRM.x1y2z3"));
  EXPECT_TRUE(Exists(".profile.Ab12Cd"));
}

// The same file meets two starts. While another copy holds the folder it must stay, and once the
// folder is free the next start removes it.
TEST_F(TAppTest, AStaleCatalogPassListGoesAtStartOnlyInTheCopyHoldingTheFolder) {
  Write("catpass.tmp", "a killed scan's passes");
  {
    // Another copy holds the folder: the file may be its list in use.
    TInstanceLock first;
    // The lock lasts until the closing brace of this block, which is what frees the folder for the
    // second run.
    ASSERT_TRUE(first.Acquire("."));
    TUiScript s(Screen());
    s.Keys("this copy writes no files.", {kbEnter});
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
    EXPECT_TRUE(Exists("catpass.tmp"));
  }
  TUiScript s(Screen());
  // The read-only run wrote no files, so all four first-start messages are due again.
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  EXPECT_FALSE(Exists("catpass.tmp"));
}

// Every exit rewrites the parameter file in use: only a parameter file may
// become it, and a missing one leaves the settings as they are.
TEST_F(TAppTest, FileOpenTakesOnlyAParameterFile) {
  using namespace std::string_literals;
  // One row for each kind of file given to File Open. The bytes are a std::string because the
  // database sample contains zeros: its literal needs the s suffix, as a conversion from a plain C
  // string would stop after the first two of its nine bytes.
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;  // empty: no such file
    const char* message;  // nullptr: taken
  } cases[] = {
      {"missing file", "GONE.PRM", "", "GONE.PRM was not found."},
      {"a satellite database", "sats.dat", "\x14\x05\x00\x00\xc8\x00\x0a\x00\x00"s,
       "sats.dat is not a parameter file."},
      {"text without a parameter key", "tle.txt", "ISS (ZARYA)\r\n1 25544U = 98067A\r\n",
       "tle.txt is not a parameter file."},
      {"a key among binary bytes", "odd.prm", "DIST_KM = NO\r\n\x01\x02", "odd.prm is not a parameter file."},
      {"a parameter file", "OTHER.PRM", "DIST_KM = NO\r\n\x1a", nullptr},
  };
  for (const Case& c : cases) {
    // Written again for each case, because a run rewrites the parameter file in use when it ends.
    // MINE.PRM names HST so that the checks can tell whether it is still in force.
    Write("owtsys.ini", "PARAMFILE=MINE.PRM\r\nPRINTER=NONE\r\n");
    Write("MINE.PRM", "PRIMARYSAT = HST\r\n");
    if (!c.bytes.empty()) Write(c.name, c.bytes);
    TUiScript s(Screen());
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbAltF);
                sc.FeedText("o");
              })
        .Type("Open file", c.name, {kbEnter});
    // A refused file brings its own message. One that is taken leads on to the search for maps,
    // which are missing in this folder.
    if (c.message) s.Keys(c.message, {kbEnter});
    else s.Keys("Can't find graphics files!", {kbEnter});
    // Capturing c by reference works because the step runs inside RunProgram, within the same turn
    // of the loop.
    s.When("Alt-X Exit", [&](THeadlessScreen& sc) {
      // After a refusal HST from MINE.PRM is still there and DistKm keeps its default of 1. After
      // OTHER.PRM is taken DistKm is 0, and the satellite name is empty: settings the new file
      // does not give return to their defaults instead of staying as they were.
      EXPECT_EQ(Params.PrimarySatName, c.message ? "HST" : "") << c.what;
      EXPECT_EQ(Params.DistKm, c.message ? 1 : 0) << c.what;
      sc.FeedKey(kbAltX);
    });
    RunProgram(s);
    // A refused file must keep its bytes, a missing one must not have been created, and owtsys.ini
    // must go on naming MINE.PRM.
    if (c.message) {
      EXPECT_EQ(Exists(c.name), !c.bytes.empty()) << c.what;
      if (!c.bytes.empty()) {
        EXPECT_EQ(Read(c.name), c.bytes) << c.what;
      }
      EXPECT_EQ(Read("owtsys.ini"), "PARAMFILE=MINE.PRM\r\nPRINTER=NONE\r\n") << c.what;
    }
    std::filesystem::remove(c.name);
  }
}

// Three outcomes are covered: names that belong to the program are refused outright, a file that
// holds no parameters is replaced only after a yes, and parameter files and new names are written
// without a question. The names in capitals show that the refusal does not depend on the case of
// the letters.
TEST_F(TAppTest, SaveAsRefusesTheProgramsFilesAndAsksBeforeReplacingOthers) {
  // Where message is nullptr no question is expected and answer is not used.
  struct Case {
    const char* what;
    const char* name;
    const char* before;  // nullptr: no such file
    const char* message;
    uint16_t answer;  // to the message
    bool written;
    const char* linkTo = nullptr;  // the name is a link to this file, which holds `before`
  } cases[] = {
      {"the satellite database", "MSATS.DAT", nullptr, "MSATS.DAT is a file of OrbWatch itself.", kbEnter, false},
      {"the settings of the extensions", "orbwatch.ini", nullptr, "orbwatch.ini is a file of OrbWatch itself.",
       kbEnter, false},
      {"the companion file", "msats.ext", nullptr, "msats.ext is a file of OrbWatch itself.", kbEnter, false},
      {"the transmitters", "MSATS.TRX", nullptr, "MSATS.TRX is a file of OrbWatch itself.", kbEnter, false},
      {"the pass file", "ORBITS.TMP", nullptr, "ORBITS.TMP is a file of OrbWatch itself.", kbEnter, false},
      {"a link to one of them", "evil.prm", "passes", "evil.prm is a file of OrbWatch itself.", kbEnter, false,
       "orbits.tmp"},
      {"a text file, kept", "notes.txt", "not parameters\r\n", "notes.txt is not a parameter file.", kbAltN, false},
      {"a text file, replaced", "notes.txt", "not parameters\r\n", "notes.txt is not a parameter file.", kbAltY,
       true},
      {"a parameter file", "OLD.PRM", "DIST_KM = NO\r\n", nullptr, 0, true},
      {"a new file", "NEW.PRM", nullptr, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    // The link is made before its target exists, and the next line then writes the target under
    // its own name. Reading through evil.prm afterwards shows whether the target was overwritten.
    if (c.linkTo) std::filesystem::create_symlink(c.linkTo, c.name);
    if (c.before) Write(c.linkTo ? c.linkTo : c.name, c.before);
    TUiScript s(Screen());
    // The folder is empty again at the start of each case, so the messages are those of a first
    // start.
    AnswerFirstStart(s);
    s.When("Alt-X Exit",
           [](THeadlessScreen& sc) {
             sc.FeedKey(kbAltF);
             sc.FeedText("a");
           })
        .Type("Save As", c.name, {kbEnter});
    if (c.message) s.Keys(c.message, {c.answer});
    s.Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
    if (c.written) {
      // YES is the default for DIST_KM. For OLD.PRM, which said NO, finding it proves that the old
      // content was replaced.
      EXPECT_NE(Read(c.name).find("DIST_KM = YES"), std::string::npos) << c.what;
    } else {
      // A refusal must neither create the file nor remove one that was there.
      EXPECT_EQ(Exists(c.name), c.before != nullptr) << c.what;
      if (c.before) {
        EXPECT_EQ(Read(c.name), c.before) << c.what;
      }
    }
    // Clears links along with plain files; remove_all on a link takes away the link itself and not
    // what it points to.
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
  }
}

// The second wait for the desktop shows that the program carries on after the message.
TEST_F(TAppTest, HelpWithoutAFileSaysSo) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF1}).Keys("Could not open help file.", {kbEnter}).Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

TEST_F(TAppTest, HelpFromTheCurrentDirectoryOpensTheContextsTopicOnce) {
  // The help file is named after the program, here the test binary.
  std::string name = std::filesystem::path(dos::ProgramHostPath()).filename().string() + ".HLP";
  // Copied under the name the program will look for, which here follows from the test binary.
  std::filesystem::copy_file(std::string(OWT_BINARY_DIR) + "/OWT3.HLP", name);
  TUiScript s(Screen());
  AnswerFirstStart(s);
  // On the bare desktop F1 tells a new user how to begin.
  s.Keys("Alt-X Exit", {kbF1})
      .When("The first start fills the data folder", [](THeadlessScreen& sc) { sc.FeedKey(kbF1); })
      .When("The first start fills the data folder",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("Could not open help file."));
              sc.FeedKey(kbEsc);
            })
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

// F1 inside the site list must show the topic of that dialog instead of the desktop's. Two Escs
// follow, the first for the help and the second for the dialog beneath it.
TEST_F(TAppTest, HelpInADialogOpensThatDialogsTopic) {
  std::string name = std::filesystem::path(dos::ProgramHostPath()).filename().string() + ".HLP";
  std::filesystem::copy_file(std::string(OWT_BINARY_DIR) + "/OWT3.HLP", name);
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF6})
      .Keys("Edit Sites", {kbF1})
      .Keys("The list shows every observer site", {kbEsc})
      .Keys("Edit Sites", {kbEsc})
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

// A file that cannot be used gives the same message as one that is missing. Opening the satellite
// list afterwards shows that the program still answers.
TEST_F(TAppTest, ADamagedHelpFileIsReportedAndTheProgramGoesOn) {
  std::string name = std::filesystem::path(dos::ProgramHostPath()).filename().string() + ".HLP";
  Write(name, std::string("OWHELP\r\x1a") + std::string(40, '\xff'));
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF1}).Keys("Could not open help file.", {kbEnter}).Keys("Alt-X Exit", {kbF5});
  s.Keys("Master Satellite List", {kbEsc}).Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

// OTHER.PRM differs from the defaults in two settings, so that a return to them can be seen.
TEST_F(TAppTest, FileNewRestoresTheDefaultsAndLooksForMaps) {
  Write("owtsys.ini", "PARAMFILE=OTHER.PRM\r\nPRINTER=NONE\r\n");
  Write("OTHER.PRM", "DIST_KM = NO\r\nPRIMARYSAT = HST\r\n");
  TUiScript s(Screen());
  s.Keys("Can't load satellite data.", {kbEnter})
      .Keys("Can't load site data.", {kbEnter})
      .Keys("Can't find graphics files!", {kbEnter})
      .When("Alt-X Exit",
            [](THeadlessScreen& sc) {
              // Checked before New is chosen: without this 0, the 1 found later would not show
              // that anything had changed.
              EXPECT_EQ(Params.DistKm, 0);
              sc.FeedKey(kbAltF);
              sc.FeedText("n");
            })
      .Keys("Can't find graphics files!", {kbEnter})
      .When("Alt-X Exit", [](THeadlessScreen& sc) {
        EXPECT_EQ(Params.DistKm, 1);
        EXPECT_EQ(Params.PrimarySatName, "");
        // New also changes which file is in use, so the exit writes DEFAULT.PRM and owtsys.ini
        // names it.
        EXPECT_EQ(CurrentParamFile, "DEFAULT.PRM");
        sc.FeedKey(kbAltX);
      });
  RunProgram(s);
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
  EXPECT_EQ(Read("owtsys.ini"), "PARAMFILE=DEFAULT.PRM\r\nPRINTER=NONE\r\n");
}

TEST_F(TAppTest, TrackGraphicsWithoutMapsStaysInTextMode) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF2})
      .When("Can't find graphics files!",
            [](THeadlessScreen& sc) {
              // The screen must not have been given up for graphics when the message appears, or
              // the message could not be read.
              EXPECT_FALSE(sc.Suspended());
              sc.FeedKey(kbEnter);
            })
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

TEST_F(TAppTest, RightClickDoesNothing) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.When("Alt-X Exit",
         [](THeadlessScreen& sc) {
           // The menu title is located by its text, so the test does not depend on a fixed column.
           TPoint file = sc.Find("File");
           sc.FeedMouse(evMouseDown, file.x, file.y, mbRightButton);
           sc.FeedMouse(evMouseUp, file.x, file.y, mbRightButton);
           sc.FeedKey(kbF5);  // proves the loop went on
         })
      .When("Master Satellite List",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("~N~ew"));
              // Save As belongs to the File menu, so finding it would mean that the click had
              // opened the menu.
              EXPECT_FALSE(sc.Contains("Save As"));
              sc.FeedKey(kbEsc);
            })
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

// Accepting the dialog without a change is enough to have the file written. That a stored palette
// is used at the next start is left to the following test.
TEST_F(TAppTest, TextColorsAreSavedAndComeBack) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF8}).Keys("Background", {kbEnter}).Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  ASSERT_TRUE(Exists("colors.def"));
  EXPECT_EQ(std::filesystem::file_size("colors.def"), 85u);
}

TEST_F(TAppTest, ColorsDefGivesThePaletteAndADamagedOneTheStandard) {
  std::string custom = TrackAppPalette(StandardAppPalette(apColor), apColor);
  // The string counts from 0 and GetPalette() from 1, so this byte is the entry checked as [1]
  // below.
  custom[0] = '\x4E';  // the desktop in yellow on red
  ASSERT_EQ(WriteColorsDef(custom), 0);
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.When("Alt-X Exit", [](THeadlessScreen& sc) {
      EXPECT_EQ(TProgram::application->GetPalette()[1], 0x4E);
      EXPECT_EQ(sc.AttrAt(0, 5), 0x4E);  // a cell of the desktop
      sc.FeedKey(kbAltX);
    });
    RunProgram(s);
  }
  // Replaced between the two runs, so the second one starts with a file it cannot use.
  Write("colors.def", "not a colour file");
  {
    TUiScript s(Screen());
    // The first run saved its parameters, so that message is absent from this start.
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit", [](THeadlessScreen& sc) {
          EXPECT_EQ(TProgram::application->GetPalette()[1], static_cast<uint8_t>(StandardAppPalette(apColor)[0]));
          // The standard palette has to be there in full, with 79 entries, and not cut to the
          // length of the damaged file.
          EXPECT_EQ(TProgram::application->GetPalette().Size(), 79);
          sc.FeedKey(kbAltX);
        });
    RunProgram(s);
  }
}

// Both a dialog and the tracking display are asked for while memory is reported as short, and both
// must answer with the message.
TEST_F(TAppTest, LowMemoryKeepsDialogsFromOpening) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.When("Alt-X Exit",
         [](THeadlessScreen& sc) {
           // Set inside the step, so the start-up and its messages still run with the usual
           // amount.
           setenv("OWT_MEMAVAIL", "20000", 1);
           sc.FeedKey(kbF5);
         })
      .When("There is not enough memory available",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("Master Satellite List"));
              sc.FeedKey(kbEnter);
            })
      .Keys("Alt-X Exit", {kbF2})
      .Keys("for this operation.", {kbEnter})
      .When("Alt-X Exit", [](THeadlessScreen& sc) {
        unsetenv("OWT_MEMAVAIL");
        sc.FeedKey(kbAltX);
      });
  RunProgram(s);
  // Repeated in case the script stopped before its last step: the variable belongs to the whole
  // process and would reach the tests that follow.
  unsetenv("OWT_MEMAVAIL");
}

// First asks for the state of the commands behind the menu table, then walks through several of
// them by key and waits for the answer to each. The folder has no satellites or sites, so the scan
// and the command on F3 answer with a message.
TEST_F(TAppTest, EveryMenuCommandIsEnabledAndAnswered) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.When("Alt-X Exit", [](THeadlessScreen& sc) {
    // The text of the item is added to a failure, since the command number alone would say little.
    for (const TMenuSpec* m : MenuItems()) EXPECT_TRUE(TView::CommandEnabled(m->command)) << m->text;
    sc.FeedKey(kbF7);
  });
  s.Keys("Edit General Graphics Colors", {kbEsc});
  s.Keys("Alt-X Exit", {kbF4});
  // The scan needs sites first and says so.
  s.Keys("No primary or secondary", {kbEnter});
  s.Keys("Alt-X Exit", {kbF3});
  s.Keys("No primary or secondary", {kbEnter});
  s.When("Alt-X Exit", [](THeadlessScreen& sc) {
    sc.FeedKey(kbAltF);
    sc.FeedText("i");
  });
  // Waits for the second entry of the submenu, which shows that the submenu is open.
  s.Keys("Sites", {kbEnter});  // Satellites, the first of the two
  s.Keys("From NORAD", {kbEnter});
  s.Keys("NORAD File Import", {kbEsc});
  s.Keys("Alt-X Exit", {kbAltO});
  // The letter is fed once the menu is on the screen, so it picks an item there.
  s.When("Printer Codes", [](THeadlessScreen& sc) { sc.FeedText("p"); });
  s.Keys("Line Spacing", {kbEsc});
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

}  // namespace
