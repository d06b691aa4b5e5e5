/*
 * Opens and closes the graphics screen through EnterGraphicsMode and LeaveGraphicsMode, and checks
 * how a backend is chosen beforehand. The choice comes from an environment variable or a stored
 * setting, and the tests change both along with the selected backend. All of these last for the
 * whole process, so each test sets what it needs before entering.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "graphics/graphics_backend.h"
#include "graphics/graphics_mode.h"
#include "platform/bgi/graph.h"
#include "store/extsettings.h"

TEST(GraphicsMode, StartsOnTheChosenScreenAndCloses) {
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  ASSERT_TRUE(EnterGraphicsMode());
  EXPECT_TRUE(bgi::GraphOpen());
  EXPECT_EQ(bgi::GetMaxX(), 639);
  LeaveGraphicsMode();
  EXPECT_FALSE(bgi::GraphOpen());
}

TEST(GraphicsMode, FailsWithoutADisplayAndTheCallerGoesOn) {
  // The values are copied into strings because a pointer from getenv may not survive later changes
  // to the environment. An unset variable is kept as an empty string and so is not set again at
  // the end.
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

TEST(GraphicsMode, TheSettingOrTheEnvironmentChoosesTheScreen) {
  struct Case {
    const char* value;
    std::optional<bgi::TBackendKind> kind;
  } const cases[] = {
      {"window", bgi::TBackendKind::Window},      {"Terminal", bgi::TBackendKind::Terminal},
      {" NONE ", bgi::TBackendKind::None},        {"auto", bgi::TBackendKind::Automatic},
      {"", std::nullopt},                          {"sixel", std::nullopt},
  };
  // Case and surrounding spaces do not matter, so " NONE " gives None. Empty and unknown words
  // give no choice, which differs from "auto", a choice of its own.
  for (const Case& c : cases) EXPECT_EQ(ParseGraphicsChoice(c.value), c.kind) << c.value;

  // Both sources are cleared first, since either one alone would yield a choice.
  unsetenv(kGraphicsVariable);
  ReadExtSettings();
  ExtSettings->Remove(kGraphicsKey);
  EXPECT_EQ(GraphicsChoice(), std::nullopt) << "nothing said: the library's own choice";
  ExtSettings->Set(kGraphicsKey, "terminal");
  EXPECT_EQ(GraphicsChoice(), bgi::TBackendKind::Terminal);
  setenv(kGraphicsVariable, "window", 1);
  EXPECT_EQ(GraphicsChoice(), bgi::TBackendKind::Window) << "the environment overrides the file";
  setenv(kGraphicsVariable, "bogus", 1);
  EXPECT_EQ(GraphicsChoice(), bgi::TBackendKind::Terminal) << "an unknown value is no choice";

  // "none" keeps graphics off even where the memory screen would open.
  setenv(kGraphicsVariable, "none", 1);
  // Headless needs no display, so the refusal below can only come from "none".
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  EXPECT_FALSE(EnterGraphicsMode());
  EXPECT_FALSE(bgi::GraphOpen());
  unsetenv(kGraphicsVariable);
  ExtSettings->Remove(kGraphicsKey);
  ExtSettings->MarkSaved();
  bgi::SelectBackend(bgi::TBackendKind::Headless);
}
