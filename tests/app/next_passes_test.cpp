// View / Next Passes in the whole program on the seeded samples and a set
// clock: the window opens from the menu, Enter tracks the focused pass's
// satellite in the text track window, and the list is still there after.

#include <gtest/gtest.h>

#include <fstream>

#include "app/first_start.h"
#include "app_fixture.h"
#include "platform/dos/clock.h"
#include "store/extsettings.h"

namespace {

using namespace tv;

TEST_F(TAppTest, NextPassesOpensFromTheMenuAndEnterTracksTheFocusedPass) {
  ASSERT_TRUE(SeedDataFolder(std::string(OWT_SOURCE_DIR) + "/data/samples", "").ok);
  {
    // An alert nine minutes before each AOS.
    std::ofstream ini("orbwatch.ini", std::ios::app);
    ini << "ALERT_MINUTES = 9\r\n";
  }
  ExtSettings.reset();
  // 2026-12-24 05:40 UTC: the ISS rises over London nine minutes on.
  dos::TFixedClock clock(1798090800);
  dos::TScopedClock use(clock);
  TUiScript s(Screen());
  s.Keys("Can't find graphics files!", {kbEnter})
      .When("Alt-X Exit",
            [](THeadlessScreen& sc) {
              sc.FeedKey(kbAltV);
              sc.FeedText("n");
            })
      .When("Primary site: London", [&](THeadlessScreen&) { clock.Advance(5); })
      // The ISS's alert stands on the status line over the window's hint.
      .When("ISS (ZARYA) AOS in 9 min",
            [](THeadlessScreen& sc) {
              EXPECT_NE(sc.Row(24).find("ISS (ZARYA) AOS in 9 min at az"), std::string::npos) << sc.Row(24);
            })
      .When("Primary site: London",
            [](THeadlessScreen& sc) {
              // GOES 19, up all the time, then the ISS, nine minutes and some
              // seconds off.
              EXPECT_NE(sc.Row(4).find("GOES 19          --       --       UP --:--"), std::string::npos) << sc.Row(4);
              EXPECT_NE(sc.Row(5).find("ISS (ZARYA)      12/24/26 05:49:"), std::string::npos) << sc.Row(5);
              EXPECT_NE(sc.Row(5).find(" 08:58"), std::string::npos) << sc.Row(5);
              sc.FeedKey(kbDown);
              sc.FeedKey(kbEnter);
            })
      .Keys("Text Track Mode [ISS (ZARYA)]", {kbEsc})
      .When("Primary site: London",
            [](THeadlessScreen& sc) {
              EXPECT_FALSE(sc.Contains("Text Track Mode"));
              sc.FeedKey(kbAltX);
            });
  RunProgram(s);
  ExtSettings.reset();
}

}  // namespace
