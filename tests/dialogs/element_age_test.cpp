#include <gtest/gtest.h>

#include "dialogs/master_sat_dialog.h"
#include "orbit/clock.h"
#include "common/elementage.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace tv;

// New satellites have their epoch at day number 8500.
constexpr std::int64_t kEpochSeconds = 8500LL * 86400;

TEST(ElementAge, ShortAndLongTexts) {
  struct TCase {
    double days;
    const char* shortText;
    const char* longText;
  };
  const TCase cases[] = {
      {0, "0d", "0.0 days"},         {0.99, "0d", "1.0 days"},         {30.26, "30d", "30.3 days"},
      {999.9, "999d", "999.9 days"}, {1000, "999d+", "1000.0 days"},   {-0.2, "0d", "-0.2 days"},
      {-3, "new", "-3.0 days"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(EpochAgeShort(c.days), c.shortText);
    EXPECT_EQ(EpochAgeText(c.days), c.longText);
  }
  EXPECT_TRUE(IsOldElementSet(30, 14));
  EXPECT_FALSE(IsOldElementSet(14, 14));
  EXPECT_FALSE(IsOldElementSet(-30, 14));
}

TEST_F(TDialogTest, TheListAndTheEditorShowTheSetsAge) {
  TFixedClock clock(kEpochSeconds + 30 * 86400 + 6 * 3600);
  TScopedClock scoped(clock);
  TSatellite* sat = AddSat("A VERY LONG SATELLITE NAME 123");
  TSatExtra extra;
  extra.catalogNumber = 400001;
  extra.bstar = 1e-4;
  sat->extra = extra;
  AddSat("HST");
  std::string row, next, info;
  TUiScript s(screen);
  s.When("2 Satellites",
         [&](THeadlessScreen& sc) {
           row = sc.Row(5);  // the list's first rows
           next = sc.Row(6);
           sc.FeedKey(kbEnter);
         })
      .When("Edit Satellite",
            [&](THeadlessScreen& sc) {
              for (int y = 0; y < 25; ++y)
                if (sc.Row(y).find("Set age") != std::string::npos) info = sc.Row(y);
              sc.FeedKey(kbEnter);  // Done, nothing changed
            })
      .Keys("2 Satellites", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  // Each column: the name, cut where it would meet the age, then the age.
  EXPECT_NE(row.find("  A VERY LONG SATELLITE 30d"), std::string::npos) << row;
  EXPECT_NE(next.find("  HST                   30d"), std::string::npos) << next;
  EXPECT_NE(info.find("Set age 30.2 days, catalog 400001"), std::string::npos) << info;
  // An edit that changed nothing keeps what the import brought.
  ASSERT_TRUE(MasterSatList->SatAt(0)->extra.has_value());
  EXPECT_EQ(*MasterSatList->SatAt(0)->extra, extra);
}

TEST_F(TDialogTest, ChangedElementsDropWhatBelongedToTheOldSet) {
  TSatExtra extra;
  extra.catalogNumber = 123456;
  extra.bstar = 1e-4;
  extra.epochMicros = 1;
  AddSat("A")->extra = extra;
  AddSat("B")->extra = extra;
  TUiScript s(screen);
  s.Keys("2 Satellites", {kbHome, kbEnter})
      // A's inclination: the drag term and epoch go, the number stays.
      .When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 5, "51.6"); })
      .Keys("2 Satellites", {kbDown, kbEnter})
      // B's catalog field: nothing of the old set stays.
      .When("Edit Satellite", [](THeadlessScreen& sc) { FillField(sc, 1, "11111"); })
      .Keys("2 Satellites", {kbEsc});
  EditSatellites();
  EXPECT_TRUE(s.Finished());
  const TSatellite* a = MasterSatList->SatAt(0);
  const TSatellite* b = MasterSatList->SatAt(1);
  ASSERT_TRUE(a->extra.has_value());
  EXPECT_EQ(a->extra->catalogNumber, 123456);
  EXPECT_EQ(a->extra->bstar, 0);
  EXPECT_FALSE(b->extra.has_value());
}

}  // namespace
