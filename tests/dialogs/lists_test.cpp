/*
 * Exercises the master satellite and site lists and the dialogs that choose the active names.
 * Scripts often wait for the count text, such as "2 Satellites", so a step goes on only once the
 * list shows the number of entries expected by then. The active lists hold names and not entries,
 * which lets a name outlive its satellite. Tests of the active dialogs mostly call the methods
 * directly, without a modal run, and compare the global name lists afterwards.
 */
#include <gtest/gtest.h>

#include "common/searchlistbox.h"
#include "dialogs/active_dialogs.h"
#include "dialogs/master_sat_dialog.h"
#include "dialogs/master_site_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace tv;

// Zero takes the plural. The scripts below rely on these exact texts to find the list.
TEST(CountTexts, OneIsSingularNoneAndManyArePlural) {
  EXPECT_EQ(SatCountText(0), "0 Satellites");
  EXPECT_EQ(SatCountText(1), "1 Satellite");
  EXPECT_EQ(SatCountText(2), "2 Satellites");
  EXPECT_EQ(SiteCountText(0), "0 Sites");
  EXPECT_EQ(SiteCountText(1), "1 Site");
  EXPECT_EQ(SiteCountText(200), "200 Sites");
}

TEST_F(TDialogTest, EditingKeepsTheNameOrAddsACopyUnderANewOne) {
  AddSat("HST")->elements.Catalog = "20580";
  TUiScript s(screen);
  // Changing only the catalog number replaces the entry.
  s.Keys("1 Satellite", {kbEnter})
      .When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 1, "11111"); })
      // Changing the name adds a copy and leaves the old entry.
      .Keys("1 Satellite", {kbEnter})
      .When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 0, "HST2"); })
      .Keys("2 Satellites", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  ASSERT_EQ(MasterSatList->Count(), 2);
  // The old entry keeps its name and has the number from the first edit; the copy made by the
  // second edit comes after it.
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "HST");
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Catalog.Str(), "11111");
  EXPECT_EQ(MasterSatList->SatAt(1)->elements.Name.Str(), "HST2");
}

TEST_F(TDialogTest, RenamingOntoAnotherSatellitesNameAddsNothing) {
  AddSat("AO-07");
  AddSat("HST");
  TUiScript s(screen);
  s.Keys("2 Satellites", {kbEnter})  // AO-07 is focused
      .When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 0, "HST"); })
      .Keys("2 Satellites", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  // The new name is already taken, so no copy is added and AO-07 stays as it was. The script has
  // no step for a message: the list simply shows again.
  ASSERT_EQ(MasterSatList->Count(), 2);
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "AO-07");
}

TEST_F(TDialogTest, ClosingWithEscStoresThePrimaryAndWritesTheFile) {
  AddSat("HST");
  TUiScript s(screen);
  s.When("Master Satellite List", [](THeadlessScreen& sc) {
    // Alt+P goes to the field of the primary satellite. The name is typed without Enter, so
    // closing the list has to pick it up.
    sc.FeedKey(kbAltP);
    sc.FeedText("HST");
    sc.FeedKey(kbEsc);
  });
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(Params.PrimarySatName, "HST");
  // The fixture starts in an empty directory, so the file can only come from this run.
  EXPECT_TRUE(std::filesystem::exists("msats.dat"));
}

TEST_F(TDialogTest, DeletingTheLastEntryFocusesTheNewLast) {
  AddSat("A");
  AddSat("B");
  AddSat("C");
  TUiScript s(screen);
  // End focuses C at index 2. Once it is deleted that index is past the end, so the focus has to
  // fall back to 1; the second Del comes without a cursor key and would otherwise not reach B.
  s.Keys("3 Satellites", {kbEnd, kbDel})
      .Keys("Are you sure", {kbEnter})
      .Keys("2 Satellites", {kbDel})  // deletes B, now the last
      .Keys("Are you sure", {kbEnter})
      .Keys("1 Satellite", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  ASSERT_EQ(MasterSatList->Count(), 1);
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "A");
}

TEST_F(TDialogTest, DeleteAnsweredNoKeepsTheEntry) {
  AddSat("A");
  TUiScript s(screen);
  // Enter alone confirms, as in the test above; one Tab first moves from Yes to No.
  s.Keys("1 Satellite", {kbDel}).Keys("Are you sure", {kbTab, kbEnter}).Keys("1 Satellite", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(MasterSatList->Count(), 1);
}

TEST_F(TDialogTest, PickerOpensOnTheNamedSatellite) {
  for (const char* n : {"AO-07", "HST", "NOAA 19", "SO-50"}) AddSat(n);
  Params.PrimarySatName = "NOAA 19";
  TUiScript s(screen);
  s.When("Master Satellite List",
         [](THeadlessScreen& sc) {
           sc.FeedKey(kbAltP);
           sc.FeedKey(kbDown);  // opens "Select Sat"
         })
      .Keys("Select Sat", {kbDown, kbEnter})  // from NOAA 19 one down: SO-50
      .Keys("Master Satellite List", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  // This also proves where the picker opened: one step down from the first entry would have given
  // HST.
  EXPECT_EQ(Params.PrimarySatName, "SO-50");
}

TEST_F(TDialogTest, SitePickersAndBothNamesStoredOnEsc) {
  for (const char* n : {"London", "Sydney", "Tokyo"}) AddSite(n);
  Params.PrimarySiteName = "Sydney";
  Params.SecondarySiteName = "Nowhere";
  TUiScript s(screen);
  s.When("Edit Sites",
         [](THeadlessScreen& sc) {
           sc.FeedKey(kbAltN);
           sc.FeedKey(kbDown);  // unknown name: the picker starts on the first
         })
      .Keys("Select Site", {kbEnter})
      .Keys("Edit Sites", {kbEsc});
  EditSites();
  EXPECT_TRUE(s.Finished());
  // The primary name was not touched and has to survive the closing. The secondary one, unknown
  // before, now holds the picker's first entry.
  EXPECT_EQ(Params.PrimarySiteName, "Sydney");
  EXPECT_EQ(Params.SecondarySiteName, "London");
  EXPECT_TRUE(std::filesystem::exists("msites.dat"));
}

// Copies the names in list order, so a test can compare content and order in one check.
std::vector<std::string> Names(const tv::TStringCollection& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.Count(); ++i) out.push_back(*c.StrAt(i));
  return out;
}

TEST_F(TDialogTest, ActiveSelectionWalksDownAndKeepsOneCopy) {
  for (const char* n : {"A", "B", "C"}) AddSat(n);
  // The dialog is built but not run, so MakeActive can be called without a script.
  TActiveSatDialog d;
  d.MakeActive();
  d.MakeActive();
  // Each call adds the focused name and moves one down: A and B are active now, and the focus went
  // from 0 to 2.
  EXPECT_EQ(d.master->focused, 2);
  d.MakeActive();
  EXPECT_EQ(d.master->focused, 2);  // stays on the last entry
  d.MakeActive();                   // C again: still one copy, focused
  EXPECT_EQ(Names(ActiveSatNames), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(d.active->focused, 2);
  EXPECT_EQ(d.active->range, 3);
}

TEST_F(TDialogTest, RemovingAndClearingActiveNames) {
  // The names are in the list before the dialog is built, so that it opens with them and item 2 is
  // C.
  for (const char* n : {"A", "B", "C"}) ActiveSatNames.InsertStr(n);
  AddSat("A");
  TActiveSatDialog d;
  d.active->FocusItem(2);
  d.RemoveActive();  // C; the focus was past the end and goes to the first
  EXPECT_EQ(Names(ActiveSatNames), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(d.active->focused, 0);
  d.ClearActive();
  EXPECT_EQ(ActiveSatNames.Count(), 0);
  EXPECT_EQ(d.active->range, 0);
  d.RemoveActive();  // on an empty list: nothing
  EXPECT_EQ(ActiveSatNames.Count(), 0);
}

TEST_F(TDialogTest, NamesOfDeletedSatellitesStayActive) {
  ActiveSatNames.InsertStr("GONE");
  AddSat("HERE");
  TActiveSatDialog d;
  // GONE has no entry in the master list, yet building the dialog keeps it, and adding HERE leaves
  // it in place.
  EXPECT_EQ(d.active->range, 1);
  d.MakeActive();
  EXPECT_EQ(Names(ActiveSatNames), (std::vector<std::string>{"GONE", "HERE"}));
}

TEST_F(TDialogTest, The201stActiveNameIsRefusedWithTheMessage) {
  // The names run from N1000 to N1199. They are all different, so none is lost as a duplicate and
  // the list reaches exactly 200.
  for (int i = 0; i < 200; ++i) ActiveSiteNames.InsertStr("N" + std::to_string(1000 + i));
  AddSite("London");
  TActiveSiteDialog d;
  // MakeActive is called directly, but the message it brings up waits for a key, so this test
  // needs a script.
  TUiScript s(screen);
  s.When("Only 200 active sites", [](THeadlessScreen& sc) {
    EXPECT_TRUE(sc.Contains("Sorry..."));
    EXPECT_TRUE(sc.Contains("are allowed!"));
    sc.FeedKey(kbEnter);
  });
  // London is in the master list and not yet active, so the full list is the one reason to refuse
  // it.
  d.MakeActive();
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(ActiveSiteNames.Count(), 200);
}

TEST_F(TDialogTest, ActiveButtonOpensTheSelectionFromTheList) {
  AddSat("A");
  TUiScript s(screen);
  // The selection runs inside the list's own modal run. Closing it leads back to the list, which
  // needs an Esc of its own.
  s.Keys("Master Satellite List", {kbAltC})
      .Keys("Active Satellites", {kbEnter})  // Enter: "~D~one", the default button
      .Keys("Master Satellite List", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
}

}  // namespace
