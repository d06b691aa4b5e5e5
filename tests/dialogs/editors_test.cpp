/*
 * Runs the satellite, site and system configuration dialogs on the headless screen and checks
 * which typed values they take, what they store and what they leave alone. A script is queued
 * first, then the dialog call blocks while the script feeds keys, so results are checked after the
 * call returns. Range tests walk a table and give every value its own script and its own dialog
 * run. Some tests build the satellite dialog directly and read its fields without running it. The
 * time zone offset and the extended settings are globals shared with the dialogs, so tests that
 * set them put them back or clear them at the end.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "store/extsettings.h"
#include "store/horizonmasks.h"

#include "dialogs/edit_satellite.h"
#include "dialogs/edit_site.h"
#include "dialogs/system_config.h"
#include "store/companion.h"
#include "orbit/timebase.h"
#include "tests/dialogs/dialog_fixture.h"
#include "platform/dos/clock.h"

namespace {

using namespace tv;

// One value typed into one field, and whether the dialog should then close with Done.
struct TRangeCase {
  int field;  // Tabs from the first field
  const char* typed;
  bool accepted;
};

// Types one value into a dialog and presses "~D~one": true when the dialog
// closed, false when it showed a message and stayed (then cancelled).
template <class TRun>
bool TryValue(THeadlessScreen* screen, const char* title, const TRangeCase& c, TRun run) {
  // The script lives only for this call. Its destructor detaches it from the screen, so steps left
  // pending by an accepted value cannot run in the next case.
  TUiScript s(screen);
  bool refused = false;
  s.When(title, [&](THeadlessScreen& sc) { FillField(sc, c.field, c.typed); });
  // Enter closes the message and brings the dialog back, where the next step cancels it; otherwise
  // run() would not return after a refusal.
  s.When("Error", [&](THeadlessScreen& sc) {
    refused = true;
    sc.FeedKey(kbEnter);
  });
  s.Keys(title, {kbEsc});
  // The last two steps only run when the value is refused; a closed dialog
  // leaves them pending.
  bool done = run();
  // The result and the message must agree: closing with Done after an error, or ending without
  // Done and without an error, both fail.
  EXPECT_EQ(done, !refused);
  return done;
}

TEST_F(TDialogTest, SatelliteEditorRanges) {
  // Values lie on a limit and just past it. The year in field 2 takes 37 and 70 but refuses 38 and
  // 69, and it may be left empty; field 7 takes 0.9999 but not 1.
  const TRangeCase cases[] = {
      {2, "70", true},     {2, "99", true},      {2, "0", true},      {2, "37", true},    {2, "", true},
      {2, "38", false},    {2, "69", false},     {2, "-1", false},    {2, "-", false},    {3, "0", true},
      {3, "367", true},    {3, "367.1", false},  {3, "-0.1", false},  {4, "-99", true},   {4, "99.5", false},
      {5, "180", true},    {5, "180.01", false}, {5, "1.2.3", false}, {6, "360", true},   {6, "360.5", false},
      {7, "0.9999", true}, {7, "1", false},      {7, "-0.1", false},  {8, "361", false},  {9, "0", true},
      {9, "-5", false},    {10, "0.1", true},    {10, "0.05", false}, {10, "22", true},   {10, "22.1", false},
      {11, "999999", true}, {11, "1000000", false}, {12, "145.8", true}, {12, "-1", false}, {13, "999999.5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    // A new buffer for each case, because an accepted edit writes into it.
    TSatellite buffer(NewSatElements(), 0, 0, false);
    bool done = TryValue(screen, "Edit Satellite", c, [&] { return EditSatellite(buffer); });
    EXPECT_EQ(done, c.accepted);
  }
}

TEST_F(TDialogTest, EpochYearOutsideTheTimeBaseGetsTheRangeMessage) {
  TSatellite buffer(NewSatElements(), 0, 0, false);
  TUiScript s(screen);
  s.When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 2, "50"); })
      .Keys("Year must be from 00 to 37 or 70 to 99.", {kbEnter})
      .Keys("Edit Satellite", {kbEsc});
  EXPECT_FALSE(EditSatellite(buffer));
  EXPECT_TRUE(s.Finished());
}

TEST_F(TDialogTest, EpochOfThisCenturyIsStoredAndShownAsTwoDigits) {
  TSatellite buffer(NewSatElements(), 0, 0, false);
  TUiScript s(screen);
  s.When("Edit Satellite", [](THeadlessScreen& sc) {
    // Two Tabs reach the year. FillField then counts from there, so its 1 means the day field next
    // to it, and it ends the dialog with Done.
    sc.FeedKey(kbTab);
    sc.FeedKey(kbTab);
    sc.FeedKey(kbCtrlY);
    sc.FeedText("26");
    FillField(sc, 1, "350.5");
  });
  ASSERT_TRUE(EditSatellite(buffer));
  // The year is counted from 1900: "26" means 2026, which is 126.
  EXPECT_NEAR(buffer.elements.Epoch, EpochFromYearDay(126, 350.5), 1e-9);
  // Shown again: 26 and the day with ten decimals.
  TSatEditData data{buffer.elements, buffer.Freq1, buffer.Freq2};
  TEditSatDialog d(SatToFields(data));
  EXPECT_EQ(d.year->Text(), "26");
  // Numbers are set to the right in 16 characters: two spaces, three digits, the point and ten
  // decimals.
  EXPECT_EQ(d.reals[0]->Text(), "  350.5000000000");
}

TEST_F(TDialogTest, FieldsLeftAsTheyWereKeepTheirElementsAndThePublishedSet) {
  // Radians as an import leaves them, which the degrees shown do not give back.
  TSatElements e = NewSatElements();
  e.Name = "ISS";
  e.Catalog = "25544";
  e.Epoch = 19723.517824074;
  e.Inclination = 51.6416 * std::numbers::pi / 180;
  e.AscNode = 247.4627 * std::numbers::pi / 180;
  e.Eccentricity = 0.0006703;
  e.MeanAnomaly = 325.0288 * std::numbers::pi / 180;
  e.MeanMotion = 15.49815308;
  TSatellite buffer(e, 0, 0, false);
  TPublishedSet published;
  published.bstar = 3e-4;
  AttachPublished(buffer, published);
  {
    TUiScript s(screen);
    s.Keys("Edit Satellite", {kbEnter});
    ASSERT_TRUE(EditSatellite(buffer));
  }
  // Done without typing must not send the values through the degrees shown and back, as that could
  // change their last bits.
  EXPECT_TRUE(SameElements(e, buffer.elements));
  EXPECT_NE(nullptr, buffer.Published());
  // One element typed in: that one changes, the others stay to the bit.
  {
    TUiScript s(screen);
    // Field 9 is the mean anomaly, typed in degrees and stored in radians: 100 becomes about
    // 1.7453.
    s.When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 9, "100"); });
    ASSERT_TRUE(EditSatellite(buffer));
  }
  EXPECT_NEAR(buffer.elements.MeanAnomaly, 100 * std::numbers::pi / 180, 1e-12);
  // With the old mean anomaly put back into a copy, the copy must equal the first elements, which
  // shows that nothing else moved.
  TSatElements rest = buffer.elements;
  rest.MeanAnomaly = e.MeanAnomaly;
  EXPECT_TRUE(SameElements(e, rest));
  // An edited element no longer agrees with the published set, so the set is dropped.
  EXPECT_EQ(nullptr, buffer.Published());
}

TEST_F(TDialogTest, NewSatelliteShowsTheDefaultsWithTenDecimals) {
  TSatEditData data{NewSatElements(), 0, 0};
  TEditSatDialog d(SatToFields(data));
  EXPECT_EQ(d.name->Text(), "");
  EXPECT_EQ(d.catalog->Text(), "");
  EXPECT_EQ(d.year->Text(), "93");
  // reals[i] is the field i + 3 Tabs from the first, after name, catalog number and year. The last
  // two are the frequencies, with four decimals instead of ten.
  const char* shown[11] = {"  100.0000000000", "    0.0000000000", "    0.0000000000", "    0.0000000000",
                           "    0.0000000010", "    0.0000000000", "    0.0000000000", "   14.0000000000",
                           "    1.0000000000", "          0.0000", "          0.0000"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(d.reals[i]->Text(), shown[i]) << i;
}

TEST_F(TDialogTest, EditorFieldsHaveTheirLengthsAndPlaces) {
  TSatEditData data{NewSatElements(), 0, 0};
  TEditSatDialog d(SatToFields(data));
  EXPECT_EQ(d.size.x, 45);
  EXPECT_EQ(d.size.y, 22);
  EXPECT_EQ(d.name->MaxLen(), 30);
  EXPECT_EQ(d.catalog->MaxLen(), 5);
  EXPECT_EQ(d.year->MaxLen(), 2);
  // Two digits and the one cell an input line keeps free at each end.
  EXPECT_EQ(d.year->size.x, 4);
  EXPECT_EQ(d.year->origin.x, 2);
  EXPECT_EQ(d.year->origin.y, 4);
  EXPECT_EQ(d.reals[9]->origin.y, 15);  // frequency 1, under its label at row 14
  // The 16 characters of a number and the two end cells, so that a whole value shows without
  // scrolling.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(d.reals[i]->size.x, 18) << i;
}

TEST_F(TDialogTest, SiteEditorRanges) {
  const TRangeCase cases[] = {
      {1, "90", true},     {1, "90.5", false},  {1, "-90", true},    {2, "180", true},  {2, "-180.5", false},
      {3, "30000", true},  {3, "30001", false}, {3, "-500", true},   {3, "-501", false}, {4, "-10", true},
      {4, "-11", false},   {4, "90", true},     {4, "91", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    // The flag chooses metric units and has to be the same here and in EditSite; the height limits
    // in the table, -500 and 30000, are therefore in metres.
    TSiteEditData site = FieldsToSite(TSiteFields{}, true);
    bool done = TryValue(screen, "Edit Site", c, [&] { return EditSite(site, true); });
    EXPECT_EQ(done, c.accepted);
  }
}

TEST_F(TDialogTest, SiteHeightInFeetWhenMilesAreChosen) {
  TSiteEditData site = FieldsToSite(TSiteFields{}, false);
  TUiScript s(screen);
  s.When("Edit Site", [](THeadlessScreen& sc) {
    EXPECT_TRUE(sc.Contains("Height [Ft]"));
    EXPECT_TRUE(sc.Contains("0.0000"));
    // The name is the first field and has the focus, so it can be typed without any Tab.
    sc.FeedText("Dayton");
    FillField(sc, 3, "1000");
  });
  ASSERT_TRUE(EditSite(site, false));
  EXPECT_EQ(site.name, "Dayton");
  // Read back in metric units: 1000 feet times 0.3048 is 304.8 metres.
  TSiteFields metric = SiteToFields(site, true);
  EXPECT_NEAR(metric.height, 304.8, 1e-6);
}

TEST_F(TDialogTest, SystemConfigurationTimeZoneRangeAndStoring) {
  Params.MapPath = ".\\";
  const TRangeCase cases[] = {{4, "12", true}, {4, "13", false}, {4, "-12", true}, {4, "-13", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TryValue(screen, "System Configuration", c, [] { return SystemConfiguration(); });
  }
  TUiScript s(screen);
  s.When("System Configuration", [](THeadlessScreen& sc) {
    // Empties the map path, the first field, before the new one is typed; the zone is four Tabs
    // further on.
    sc.FeedKey(kbCtrlY);
    sc.FeedText("C:\\");
    FillField(sc, 4, "-1");
  });
  int32_t old = dos::ZoneOffset;
  ASSERT_TRUE(SystemConfiguration());
  // The dialog takes hours and the offset is in seconds: -1 times 3600.
  EXPECT_EQ(dos::ZoneOffset, -3600);
  EXPECT_EQ(Params.TimeZoneHours, -1);
  EXPECT_EQ(Params.MapPath, "C:\\");
  dos::ZoneOffset = old;
}

TEST_F(TDialogTest, SystemConfigurationShowsTheZoneOffsetInForce) {
  int32_t old = dos::ZoneOffset;
  dos::ZoneOffset = 18000;
  // The two sources differ on purpose: 18000 seconds are 5 hours, the parameters say 2, and the
  // field has to show the 5.
  Params.TimeZoneHours = 2;
  TUiScript s(screen);
  s.When("System Configuration", [](THeadlessScreen& sc) {
    TPoint p = sc.Find("Time Zone");
    ASSERT_GE(p.x, 0);
    EXPECT_NE(sc.Text(p.x, p.y + 1, 6).find('5'), std::string::npos);
    sc.FeedKey(kbEsc);
  });
  EXPECT_FALSE(SystemConfiguration());
  EXPECT_EQ(dos::ZoneOffset, 18000);
  dos::ZoneOffset = old;
}

}  // namespace

// The site editor's Mask button (Alt-K; Alt-M is the minimum elevation's): a text that is no mask is refused, a good
// one is kept in orbwatch.ini under the site's name once the editor ends
// with Done, and Cancel keeps nothing.
TEST_F(TDialogTest, SiteEditorSetsTheHorizonMask) {
  ExtSettings = std::make_unique<TExtSettings>();
  // Cancel comes first. Both runs use the same settings and site name, so a mask kept by Done
  // would otherwise still be there when the cancelled run expects none.
  for (bool done : {false, true}) {
    SCOPED_TRACE(done);
    TSiteEditData site = FieldsToSite(TSiteFields{}, true);
    // The mask is looked up by this name below, so the site needs one before the editor opens.
    site.name = "Home";
    TUiScript s(screen);
    s.When("Edit Site", [](THeadlessScreen& sc) { sc.FeedKey(kbAltK); })
        .When("Horizon Mask",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbCtrlY);
                // The second pair has no number after the colon, so the whole text is refused and
                // the mask dialog is shown again.
                sc.FeedText("0:5 90:x");
                sc.FeedKey(kbEnter);
              })
        .Keys("Not a horizon mask", {kbEnter})
        .When("Horizon Mask",
              [](THeadlessScreen& sc) {
                sc.FeedKey(kbCtrlY);
                // Typed out of order; the stored text comes back sorted by the first number of
                // each pair.
                sc.FeedText("270:8 0:5 90:12 180:3");
                sc.FeedKey(kbEnter);
              })
        .Keys("Edit Site", {done ? kbEnter : kbEsc});
    EXPECT_EQ(EditSite(site, true), done) << s.Waiting();
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(SiteMaskText(*ExtSettings, "Home"), done ? "0:5 90:12 180:3 270:8" : "");
  }
  ExtSettings.reset();
}
