// The demo's controls dialog, run headless: the same source the tvdemo
// program links, compiled into this test so the demo cannot rot unseen.
#include "tools/tvdemo/controlsdemo.cpp"

#include <gtest/gtest.h>

#include "platform/tv/inputline.h"
#include "tests/platform/tv/tv_fixture.h"

namespace {

class ControlsDemoTest : public tvtest::TvTest {};

TEST_F(ControlsDemoTest, EveryControlShowsAndTheMessageBoxReports) {
  MakeApp();
  bool seenDialog = false, seenBox = false;
  screen->OnIdle([&] {
    if (!seenDialog && screen->Contains("Controls")) {
      seenDialog = true;
      for (const char* text : {"Name", "Units", "( ) Miles", "[ ] Sun", "AO-07", "Done", "12 satellites listed"})
        EXPECT_TRUE(screen->Contains(text)) << text;
      screen->FeedText("ISS");
      screen->FeedKey(tv::kbAltY);
    } else if (seenDialog && !seenBox && screen->Contains("Information")) {
      seenBox = true;
      EXPECT_TRUE(screen->Contains("Yes."));
      screen->FeedKey(tv::kbEnter);
    }
  });
  EXPECT_EQ(tvdemo::RunControlsDemo(), tv::cmYes);
  EXPECT_TRUE(seenDialog);
  EXPECT_TRUE(seenBox);
}

}  // namespace
