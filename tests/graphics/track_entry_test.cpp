// Entering the graphic track screen from the text program and coming back.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/track.h"
#include "platform/bgi/graph.h"
#include "platform/tv/keys.h"
#include "platform/tv/quitrequest.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/common/ui_fixture.h"

namespace {

// Checks the way into the graphic track screen and back through RunGraphicTrack: a run ended by
// Esc, a quit request already pending, and a machine without a display. SetUp builds the global
// parameter record and lists, with a start time that shows afterwards whether the screen stepped.
// Keys, requests and environment must be in place before the call, which returns only when the
// screen has ended.
class TrackEntry : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
    NewParams(Params);
    Params.MapPath = ".\\no-maps\\";
    Params.TrackStartTime = 19802.5;
    MasterSatList = std::make_unique<TSatCollection>(10, 10, true);
    ActiveSatList = std::make_unique<TSatCollection>(10, 10, false);
    MasterSiteList = std::make_unique<TSiteCollection>(10, 10, true);
    ActiveSiteList = std::make_unique<TSiteCollection>(10, 10, false);
  }
  void TearDown() override {
    // The active lists are made without ownership and the master lists with it, so the active ones
    // go first and never point at freed entries.
    ActiveSatList.reset();
    MasterSatList.reset();
    ActiveSiteList.reset();
    MasterSiteList.reset();
    UiTest::TearDown();
  }
};

TEST_F(TrackEntry, RunsInGraphicsModeAndGivesTheTextScreenBack) {
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  // Queued ahead because the test gets no turn until the screen ends. The screen steps once before
  // it reads this key, which moves the start time.
  bgi::PushKeys(std::string("\x1b"));
  const std::string menuBar = screen->Row(0);
  EXPECT_TRUE(RunGraphicTrack());
  EXPECT_FALSE(bgi::GraphOpen());
  EXPECT_EQ(screen->Row(0), menuBar);
  EXPECT_NE(Params.TrackStartTime, 19802.5) << "the screen stepped and kept its time";
}

TEST_F(TrackEntry, AQuitRequestLeavesGraphicsModeBeforeAnyStep) {
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  bgi::PushKeys(std::string("\x1b"));  // ends the screen should the request be missed
  tv::RequestQuit(SIGTERM);
  EXPECT_TRUE(RunGraphicTrack());
  // A request left standing could end the screen of a later test in this process.
  tv::ClearQuitRequest();
  EXPECT_FALSE(bgi::GraphOpen());
  EXPECT_FALSE(screen->Suspended());
  EXPECT_EQ(Params.TrackStartTime, 19802.5) << "it stepped instead of leaving";
}

TEST_F(TrackEntry, WithoutADisplayItSaysSoAndTheTextProgramGoesOn) {
  const char* vars[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::string saved[3];
  for (int i = 0; i < 3; ++i) {
    // Copied before unsetenv, which may invalidate the pointer getenv gave.
    if (const char* v = std::getenv(vars[i])) saved[i] = v;
    unsetenv(vars[i]);
  }
  bgi::SelectBackend(bgi::TBackendKind::Window);
  // A warning whose lines stand centred in the box between its frame
  // sides (the desktop around it is the shaded pattern); the box breaks
  // the long reason where it must.
  bool warned = false;
  // Runs while the warning box is open inside RunGraphicTrack; the Enter it feeds last closes the
  // box and lets the call return.
  Script({[&] {
    warned = true;
    std::string text;
    bool titled = false;
    for (int y = 0; y < 25; ++y) {
      std::string row = screen->Row(y);
      titled = titled || row.find(" Warning ") != std::string::npos;
      std::size_t left = row.find('\xBA'), right = row.rfind('\xBA');
      if (left == std::string::npos || right == left) continue;
      std::string inside = row.substr(left + 1, right - left - 1);
      std::size_t first = inside.find_first_not_of(' '), last = inside.find_last_not_of(' ');
      // The OK button and its shadow are no text.
      if (first == std::string::npos || inside.find(" OK ") != std::string::npos || inside[first] == '\xDF') continue;
      // Compares the blanks on both sides: 15 characters in a width of 20 leave 2 and 3, and that
      // odd blank is the difference of 1 allowed.
      EXPECT_LE(std::abs(static_cast<int>(first) - static_cast<int>(inside.size() - 1 - last)), 1) << inside;
      text += (text.empty() ? "" : " ") + inside.substr(first, last - first + 1);
    }
    EXPECT_TRUE(titled);
    EXPECT_EQ(text, "Couldn't initialize graphics mode! no display: DISPLAY and WAYLAND_DISPLAY are not set");
    screen->FeedKey(tv::kbEnter);
  }});
  EXPECT_FALSE(RunGraphicTrack());
  EXPECT_TRUE(warned);
  EXPECT_FALSE(bgi::GraphOpen());
  for (int i = 0; i < 3; ++i)
    if (!saved[i].empty()) setenv(vars[i], saved[i].c_str(), 1);
  bgi::SelectBackend(bgi::TBackendKind::Headless);
}

}  // namespace
