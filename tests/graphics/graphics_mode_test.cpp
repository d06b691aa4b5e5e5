#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/graphics_mode.h"
#include "platform/bgi/graph.h"

TEST(GraphicsMode, StartsOnTheChosenScreenAndCloses) {
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  ASSERT_TRUE(EnterGraphicsMode());
  EXPECT_TRUE(bgi::GraphOpen());
  EXPECT_EQ(bgi::GetMaxX(), 639);
  LeaveGraphicsMode();
  EXPECT_FALSE(bgi::GraphOpen());
}

TEST(GraphicsMode, FailsWithoutADisplayAndTheCallerGoesOn) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  bgi::SelectBackend(bgi::TBackendKind::Window);
  EXPECT_FALSE(EnterGraphicsMode());
  EXPECT_FALSE(bgi::GraphOpen());
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}
