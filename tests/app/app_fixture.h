#pragma once

#include <memory>

#include "app/track_app.h"
#include "platform/tv/headless.h"
#include "platform/tv/screen.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"
#include "temp_dir.h"
#include "tests/dialogs/ui_script.h"

// Runs the whole application on the headless screen in an empty working
// directory, as a first start would.
class TAppTest : public TTempDirTest {
protected:
  void SetUp() override {
    TTempDirTest::SetUp();
    if (HasFatalFailure()) return;
    ResetGlobals();
  }
  // What a fresh start of the program finds: nothing in memory.
  static void ResetGlobals() {
    SystemSettings.reset();
    MasterSatList.reset();
    MasterSiteList.reset();
    ActiveSatNames.FreeAll();
    ActiveSiteNames.FreeAll();
    NewParams(Params);
    CurrentParamFile = kDefaultParamFile;
  }
  // The program gives the screen back when it ends, so each run gets a
  // fresh one.
  tv::THeadlessScreen* Screen() {
    if (!screen_ || !tv::TScreen::IsOpen()) screen_ = tv::THeadlessScreen::Install(80, 25);
    return screen_;
  }
  // One run of the program: start-up, the script, Alt-X at the end (the
  // script's last step should feed it), shutdown.
  void RunProgram(TUiScript& script) {
    std::unique_ptr<TTrackApp> app;
    try {
      app = std::make_unique<TTrackApp>();
      app->Run();
    } catch (const tv::THeadlessStarved&) {
      ADD_FAILURE() << "waited in vain for step " << script.Next() << "; the screen:\n" << script.Waiting();
      screen_->SetStarveLimit(1 << 30);
      screen_->OnIdle([this] { screen_->FeedKey(tv::kbEsc); screen_->FeedKey(tv::kbAltX); });
    }
    app.reset();
    EXPECT_TRUE(script.Finished()) << "stopped before step " << script.Next();
    ResetGlobals();
  }
  tv::THeadlessScreen* screen_ = nullptr;
};

// Answers the start-up messages of a first start.
inline void AnswerFirstStart(TUiScript& s) {
  s.Keys("Can't load satellite data.", {tv::kbEnter})
      .Keys("Can't load site data.", {tv::kbEnter})
      .Keys("Can't load parameter data.", {tv::kbEnter})
      .Keys("Can't find graphics files!", {tv::kbEnter});
}
