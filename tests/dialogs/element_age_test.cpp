/*
 * Checks how the age of an element set becomes text and where that text appears. The first test
 * passes day counts straight to the text functions. The second fixes the clock, so that the
 * default epoch lies a known time back, and picks rows off the screen while a script walks from
 * the list to the editor and back.
 */
#include <gtest/gtest.h>

#include "common/elementage.h"
#include "dialogs/master_sat_dialog.h"
#include "platform/dos/clock.h"
#include "store/companion.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace tv;

// New satellites have their epoch at day number 8500.
constexpr std::int64_t kEpochSeconds = 8500LL * 86400;

// The short text drops the fraction and the long one rounds to one decimal, so 0.99 gives "0d" and
// "1.0 days". From 1000 days on the short text stays at "999d+". An epoch slightly ahead, -0.2,
// still counts as "0d", while -3 gives "new".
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
  // The limit itself is not old yet; the age has to exceed it.
  EXPECT_FALSE(IsOldElementSet(14, 14));
  EXPECT_FALSE(IsOldElementSet(-30, 14));
}

TEST_F(TDialogTest, TheListAndTheEditorShowTheSetsAge) {
  // 30 days and 6 hours make 30.25 days, expected as "30d" in the list and "30.2 days" in the
  // editor.
  dos::TFixedClock clock(kEpochSeconds + 30 * 86400 + 6 * 3600);
  dos::TScopedClock scoped(clock);
  TSatellite* sat = AddSat("A VERY LONG SATELLITE NAME 123");
  TPublishedSet published;
  // The satellite's own catalog field stays empty, so this number on the info line can only come
  // from the published set.
  published.catalogNumber = 400001;
  published.bstar = 1e-4;
  AttachPublished(*sat, published);
  AddSat("HST");
  std::string row, next, info;
  TUiScript s(screen);
  s.When("2 Satellites",
         [&](THeadlessScreen& sc) {
           // Rows are copied while the list is showing, since the editor changes the screen before
           // the checks run.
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
  ASSERT_NE(MasterSatList->SatAt(0)->Published(), nullptr);
  EXPECT_EQ(*MasterSatList->SatAt(0)->Published(), published);
}

}  // namespace
