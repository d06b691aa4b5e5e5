/*
 * Gives each dialog test a fresh program state and the means to fill it. SetUp puts the screen in
 * place before the application, then creates the global lists and parameters; TearDown destroys
 * the application while the lists still exist. AddSat and AddSite supply entries, and FillField
 * turns a value into key presses.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/tv/headless.h"
#include "platform/tv/program.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/dialogs/ui_script.h"
#include "tests/support/scratch_dir.h"

// A plain application on the headless screen, in an empty working
// directory, with empty master lists.
class TDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    screen = tv::THeadlessScreen::Install(80, 25);
    app = std::make_unique<tv::TApplication>();
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    MasterSiteList = std::make_unique<TSiteCollection>(200, 10);
    ActiveSatNames.FreeAll();
    ActiveSiteNames.FreeAll();
    NewParams(Params);
  }
  void TearDown() override {
    app.reset();
    MasterSatList.reset();
    MasterSiteList.reset();
  }
  static TSatellite* AddSat(const std::string& name) {
    TSatElements e = NewSatElements();
    e.Name = name;
    auto* s = new TSatellite(e, 0, 0, false);
    // An item that the list refuses still belongs to the caller, so it is deleted here and null
    // tells the test.
    if (!MasterSatList->Insert(s)) {
      delete s;
      return nullptr;
    }
    return s;
  }
  static TSite* AddSite(const std::string& name) {
    auto* s = new TSite(name, TVector{}, 0, false);
    if (!MasterSiteList->Insert(s)) {
      delete s;
      return nullptr;
    }
    return s;
  }
  owttest::TScratchDir scratch_{"owt_dialogs"};
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
};

// Feeds Tab n times, clears the line, types the text and presses Enter.
inline void FillField(tv::THeadlessScreen& s, int tabs, const std::string& text) {
  // Tabs count from the field in focus, so a field number holds only while the first field has the
  // focus.
  for (int i = 0; i < tabs; ++i) s.FeedKey(tv::kbTab);
  s.FeedKey(tv::kbCtrlY);
  s.FeedText(text);
  s.FeedKey(tv::kbEnter);
}
