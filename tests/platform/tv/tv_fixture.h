#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tv/headless.h"
#include "platform/tv/tv.h"

namespace tvtest {

// A headless 80 x 25 screen with an application on it.
class TvTest : public ::testing::Test {
protected:
  void SetUp() override {
    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(200);
  }
  void TearDown() override {
    app.reset();
    tv::TScreen::Close();
  }
  void MakeApp() { app = std::make_unique<tv::TApplication>(); }

  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
};

// A selectable view that records what reached it and can refuse to be valid.
class TProbe : public tv::TView {
public:
  explicit TProbe(const tv::TRect& r, char aFill = '#') : tv::TView(r), fill(aFill) {
    options |= tv::ofSelectable;
    eventMask |= tv::evBroadcast;
  }
  void Draw() override {
    tv::TDrawBuffer b;
    b.MoveChar(0, fill, MapColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
  }
  void HandleEvent(tv::TEvent& e) override {
    tv::TView::HandleEvent(e);
    if (e.what == tv::evKeyDown) keys.push_back(e.keyDown.keyCode);
    if (e.what == tv::evBroadcast) broadcasts.push_back(e.message.command);
    if (e.what == tv::evCommand) commands.push_back(e.message.command);
    if (e.what == tv::evKeyDown && consumeKeys) ClearEvent(e);
  }
  bool Valid(uint16_t command) override {
    validAsked.push_back(command);
    return command == tv::cmCancel || valid;
  }
  char fill;
  bool valid = true;
  bool consumeKeys = false;
  std::vector<uint16_t> keys, broadcasts, commands, validAsked;
};

// A bare root group on the screen, without an application.
class TRoot : public tv::TGroup {
public:
  TRoot() : tv::TGroup(tv::TRect(0, 0, 80, 25)) {
    state |= tv::sfExposed | tv::sfSelected | tv::sfFocused | tv::sfActive;
  }
};

}  // namespace tvtest
