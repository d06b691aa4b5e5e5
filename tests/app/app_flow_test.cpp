#include <gtest/gtest.h>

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
  s.When("OrbWatch Version 3.0", [](THeadlessScreen& sc) {
    std::string top = sc.Row(0);
    EXPECT_NE(top.find("File"), std::string::npos);
    EXPECT_NE(top.find("Edit"), std::string::npos);
    EXPECT_NE(top.find("View"), std::string::npos);
    EXPECT_NE(top.find("Options"), std::string::npos);
    EXPECT_NE(top.find('\xF0'), std::string::npos);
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
  EXPECT_EQ(std::filesystem::file_size("msats.dat"), 2u + 6u + 2u * 217u + 1u);
  {
    // The list is sorted: AO-07 first. Delete it, edit HST's catalog.
    TUiScript s(Screen());
    s.Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .Keys("Alt-X Exit", {kbF5})
        .Keys("2 Satellites", {kbDel})
        .Keys("Are you sure you wish to delete this item?", {kbEnter})
        .Keys("1 Satellite", {kbEnter})
        .When("Edit Satellite",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbTab);  // to the catalog number
                sc.FeedKey(kbCtrlY);
                sc.FeedText("99999");
                sc.FeedKey(kbEnter);
              })
        .Keys("1 Satellite", {kbEsc})
        .Keys("Alt-X Exit", {kbAltX});
    RunProgram(s);
  }
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  ASSERT_EQ(MasterSatList->Count(), 1);
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "HST");
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Catalog.Str(), "99999");
}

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
  ASSERT_EQ(MasterSiteList->Count(), 1);
  EXPECT_EQ(MasterSiteList->SiteAt(0)->Name.Str(), "Sydney");
}

// A database of n satellites named S000, S001, ...
void WriteSatellites(int n) {
  MasterSatList = std::make_unique<TSatCollection>(200, 10);
  for (int i = 0; i < n; ++i) {
    TSatElements e = NewSatElements();
    char name[8];
    std::snprintf(name, sizeof name, "S%03d", i);
    e.Name = name;
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  }
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  MasterSatList.reset();
}

TEST_F(TAppTest, The200thSatelliteIsAddedWithTheFullMessageAndThe201stRefused) {
  WriteSatellites(199);
  TUiScript s(Screen());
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

TEST_F(TAppTest, SaveAsThenRestartLoadsThatFile) {
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbF9})
        .When("System Configuration",
              [](THeadlessScreen& sc) {
                // Time zone: five controls after the path line.
                sc.FeedKey(kbAltZ);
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
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit", [](THeadlessScreen& sc) {
          EXPECT_NE(CurrentParamFile.find("MINE.PRM"), std::string::npos);
          EXPECT_EQ(Params.TimeZoneHours, -1);
          sc.FeedKey(kbAltX);
        });
    {
      TTrackApp app;
      app.Run();
    }
    EXPECT_TRUE(s.Finished());
  }
}

TEST_F(TAppTest, ASecondCopyRunsReadOnly) {
  TInstanceLock first;
  ASSERT_TRUE(first.Acquire("."));
  TUiScript s(Screen());
  s.Keys("The databases are in use by", {kbEnter});
  AnswerFirstStart(s);
  AddSatellite(s, "HST", "20580");
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
  EXPECT_FALSE(Exists("msats.dat"));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
}

TEST_F(TAppTest, HelpWithoutAFileSaysSo) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF1}).Keys("Could not open help file.", {kbEnter}).Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

TEST_F(TAppTest, HelpFromTheCurrentDirectoryOpensTheContextsTopicOnce) {
  // The help file is named after the program, here the test binary.
  std::string name = std::filesystem::path(dos::ProgramHostPath()).filename().string() + ".HLP";
  std::filesystem::copy_file(std::string(OWT_BINARY_DIR) + "/OWT3.HLP", name);
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF1})
      .When("The system menu", [](THeadlessScreen& sc) { sc.FeedKey(kbF1); })
      .When("The system menu",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("Could not open help file."));
              sc.FeedKey(kbEsc);
            })
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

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

TEST_F(TAppTest, ADamagedHelpFileIsReportedAndTheProgramGoesOn) {
  std::string name = std::filesystem::path(dos::ProgramHostPath()).filename().string() + ".HLP";
  Write(name, std::string("OWHELP\r\x1a") + std::string(40, '\xff'));
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.Keys("Alt-X Exit", {kbF1}).Keys("Could not open help file.", {kbEnter}).Keys("Alt-X Exit", {kbF5});
  s.Keys("Master Satellite List", {kbEsc}).Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

TEST_F(TAppTest, FileNewRestoresTheDefaultsAndLooksForMaps) {
  Write("owtsys.ini", "PARAMFILE=OTHER.PRM\r\nPRINTER=NONE\r\n");
  Write("OTHER.PRM", "DIST_KM = NO\r\nPRIMARYSAT = HST\r\n");
  TUiScript s(Screen());
  s.Keys("Can't load satellite data.", {kbEnter})
      .Keys("Can't load site data.", {kbEnter})
      .Keys("Can't find graphics files!", {kbEnter})
      .When("Alt-X Exit",
            [](THeadlessScreen& sc) {
              EXPECT_EQ(Params.DistKm, 0);
              sc.FeedKey(kbAltF);
              sc.FeedText("n");
            })
      .Keys("Can't find graphics files!", {kbEnter})
      .When("Alt-X Exit", [](THeadlessScreen& sc) {
        EXPECT_EQ(Params.DistKm, 1);
        EXPECT_EQ(Params.PrimarySatName, "");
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
           TPoint file = sc.Find("File");
           sc.FeedMouse(evMouseDown, file.x, file.y, mbRightButton);
           sc.FeedMouse(evMouseUp, file.x, file.y, mbRightButton);
           sc.FeedKey(kbF5);  // proves the loop went on
         })
      .When("Master Satellite List",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("~N~ew"));
              EXPECT_FALSE(sc.Contains("Save As"));
              sc.FeedKey(kbEsc);
            })
      .Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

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
  Write("colors.def", "not a colour file");
  {
    TUiScript s(Screen());
    s.Keys("Can't load satellite data.", {kbEnter})
        .Keys("Can't load site data.", {kbEnter})
        .Keys("Can't find graphics files!", {kbEnter})
        .When("Alt-X Exit", [](THeadlessScreen& sc) {
          EXPECT_EQ(TProgram::application->GetPalette()[1], static_cast<uint8_t>(StandardAppPalette(apColor)[0]));
          EXPECT_EQ(TProgram::application->GetPalette().Size(), 79);
          sc.FeedKey(kbAltX);
        });
    RunProgram(s);
  }
}

TEST_F(TAppTest, LowMemoryKeepsDialogsFromOpening) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.When("Alt-X Exit",
         [](THeadlessScreen& sc) {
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
  unsetenv("OWT_MEMAVAIL");
}

TEST_F(TAppTest, EveryMenuCommandIsEnabledAndAnswered) {
  TUiScript s(Screen());
  AnswerFirstStart(s);
  s.When("Alt-X Exit", [](THeadlessScreen& sc) {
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
  s.Keys("Sites", {kbEnter});  // Satellites, the first of the two
  s.Keys("From NORAD", {kbEnter});
  s.Keys("NORAD File Import", {kbEsc});
  s.Keys("Alt-X Exit", {kbAltO});
  s.When("Printer Codes", [](THeadlessScreen& sc) { sc.FeedText("p"); });
  s.Keys("Line Spacing", {kbEsc});
  s.Keys("Alt-X Exit", {kbAltX});
  RunProgram(s);
}

}  // namespace
