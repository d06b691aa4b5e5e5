#include "common/elementage.h"
#include "platform/tv/keys.h"
#include "tests/texttrack/track_fixture.h"

namespace {

using tracktest::TrackTest;

// A set 30 days old at the tracking time is named once as the window opens;
// the window then tracks as usual (the other tests, at a fresh set, see no
// message at all).
TEST_F(TrackTest, AThirtyDayOldSetIsNamedOnceWhenTrackingStarts) {
  ForgetOldElementWarnings();
  Params.TrackStartTime = tracktest::kEpoch + 30.25;
  std::vector<std::string> seen;
  Script({[&] {
            if (screen->Contains("The element set of TESTSAT-1") && screen->Contains("is 30.2 days old."))
              seen.push_back("message");
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            if (screen->Contains("Text Track Mode [TESTSAT-1]")) seen.push_back("window");
            if (screen->Contains("days old.")) seen.push_back("message again");
          },
          [&] { screen->FeedKey(tv::kbEsc); }});
  ExecTextTrack();
  EXPECT_EQ(seen, (std::vector<std::string>{"message", "window"}));
}

}  // namespace
