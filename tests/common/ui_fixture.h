#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/statuswindow.h"
#include "platform/tv/headless.h"
#include "platform/tv/program.h"

namespace uitest {

// An application on a headless 80 x 25 screen. Modal runs are driven by a
// script: each step runs when the program next waits for input, looks at
// the screen and feeds the keys that go on.
class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(200);
    ResetStatusWindows();
  }
  void TearDown() override {
    screen->OnIdle(nullptr);
    app.reset();
    ResetStatusWindows();
    tv::TScreen::Close();
  }
  void MakeApp() { app = std::make_unique<tv::TApplication>(); }

  void Script(std::vector<std::function<void()>> steps) {
    auto next = std::make_shared<std::size_t>(0);
    screen->OnIdle([steps = std::move(steps), next] {
      if (*next < steps.size()) steps[(*next)++]();
    });
  }

  // Screen text of a row, from x, width cells.
  std::string At(int x, int y, int width) const { return screen->Text(x, y, width); }

  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
};

}  // namespace uitest
