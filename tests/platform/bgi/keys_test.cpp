/*
 * Checks how SDL events become PC keystroke bytes, first by calling the translator on hand-made
 * events, then through an opened window whose queue is filled with SDL_PushEvent and emptied with
 * ReadKey. Small helpers build the events and turn results into strings that keep zero bytes, so
 * one table can hold plain characters, two-byte extended keys and events that give no key. The
 * remaining tests cover an opening refused for want of a display and the key queue of the headless
 * screen.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/bgi/sdl_keys.h"
#include "tests/platform/bgi/screen_fixture.h"
#include "tests/support/keep_sdl_libraries.h"

using namespace bgi;

namespace {

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}

// The returned count sets the length, so a leading zero byte survives and an event without a key
// gives an empty string. Two bytes are enough, as the longest keystroke is a zero followed by a
// scan code.
std::string Bytes(const SDL_Event& e) {
  std::uint8_t out[2];
  int n = detail::TranslateSdlEvent(e, out);
  return std::string(reinterpret_cast<char*>(out), n);
}

// Built by count, because a "\0" literal would convert to an empty string. Ext(72) is the two
// bytes 0 and 72.
std::string Ext(int scan) { return std::string(1, '\0') + char(scan); }

}  // namespace

TEST(SdlKeyTranslation, GivesPcKeystrokes) {
  struct Case {
    SDL_Event event;
    std::string bytes;
  };
  // Function keys have a run of ten codes for each modifier, counted from F1: plain from 59, Shift
  // from 84, Ctrl from 94, Alt from 104. Shift+F3 is thus 84 + 2 = 86 and Ctrl+F10 is 94 + 9 =
  // 103.
  const Case cases[] = {
      {KeyDown(SDLK_UP), Ext(72)},
      {KeyDown(SDLK_DOWN), Ext(80)},
      {KeyDown(SDLK_LEFT), Ext(75)},
      {KeyDown(SDLK_RIGHT), Ext(77)},
      {KeyDown(SDLK_LEFT, KMOD_LCTRL), Ext(115)},
      {KeyDown(SDLK_RIGHT, KMOD_RCTRL), Ext(116)},
      {KeyDown(SDLK_PAGEUP), Ext(73)},
      {KeyDown(SDLK_PAGEDOWN), Ext(81)},
      {KeyDown(SDLK_HOME), Ext(71)},
      {KeyDown(SDLK_END), Ext(79)},
      {KeyDown(SDLK_INSERT), Ext(82)},
      {KeyDown(SDLK_DELETE), Ext(83)},
      {KeyDown(SDLK_KP_8), Ext(72)},  // keypad without Num Lock
      {KeyDown(SDLK_F1), Ext(59)},
      {KeyDown(SDLK_F10), Ext(68)},
      {KeyDown(SDLK_F3, KMOD_LSHIFT), Ext(86)},
      {KeyDown(SDLK_F1, KMOD_LCTRL), Ext(94)},
      {KeyDown(SDLK_F10, KMOD_LCTRL), Ext(103)},
      {KeyDown(SDLK_F1, KMOD_LALT), Ext(104)},
      {KeyDown(SDLK_F10, KMOD_RALT), Ext(113)},
      {KeyDown(SDLK_x, KMOD_LALT), Ext(45)},
      {KeyDown(SDLK_q, KMOD_LALT), Ext(16)},
      {KeyDown(SDLK_m, KMOD_LALT), Ext(50)},
      {KeyDown(SDLK_1, KMOD_LALT), Ext(120)},
      {KeyDown(SDLK_c, KMOD_LCTRL), std::string(1, 3)},
      {KeyDown(SDLK_RETURN), "\r"},
      {KeyDown(SDLK_KP_ENTER), "\r"},
      {KeyDown(SDLK_ESCAPE), "\x1B"},
      {KeyDown(SDLK_TAB), "\t"},
      {KeyDown(SDLK_TAB, KMOD_LSHIFT), Ext(15)},
      {KeyDown(SDLK_BACKSPACE), "\b"},
      {KeyDown(SDLK_a), ""},  // plain characters come as text
      {Text("a"), "a"},
      {Text("7"), "7"},
      {Text("\xC3\xA9"), "\x82"},  // e acute is PC code 130
      {Text("\xE2\x82\xAC"), ""},  // the euro sign has no PC code
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.event), c.bytes) << "event type " << c.event.type
                                                                 << " sym " << c.event.key.keysym.sym;
}

TEST(SdlKeyTranslation, ClosingTheWindowIsEsc) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Bytes(quit), "\x1B");
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(Bytes(close), "\x1B");
  close.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_EQ(Bytes(close), "");
}

// The window backend on SDL's offscreen driver: events pushed into SDL's
// queue come out of KeyPressed/ReadKey as PC keystrokes.
TEST(WindowBackend, DeliversPushedEventsAsKeys) {
  owttest::KeepSdlLibrariesLoaded();
  // Set before InitGraph, since SDL reads the variable when its video part starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SelectBackend(TBackendKind::Window);
  int driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  int result = GraphResult();
  // Where the offscreen driver does not open, the dummy one is tried before the test gives up.
  if (result != kGraphOk) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    InitGraph(driver, mode, "");
    result = GraphResult();
  }
  ASSERT_EQ(result, kGraphOk);
  SetColor(White);
  Line(0, 0, 639, 479);
  EXPECT_FALSE(KeyPressed());
  SDL_Event up = KeyDown(SDLK_UP), altX = KeyDown(SDLK_x, KMOD_LALT), text = Text("x");
  SDL_PushEvent(&up);
  SDL_PushEvent(&altX);
  SDL_PushEvent(&text);  // the text some systems send after Alt+X is not a key
  SDL_Event typed = Text("q");
  SDL_PushEvent(&typed);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ASSERT_TRUE(KeyPressed());
  // ReadKey hands out one byte a call, so KeyPressed has to stay true between the zero and the
  // scan code of an extended key. The four keystrokes come out as 2 + 2 + 1 + 1 = 6 bytes.
  std::string got;
  while (KeyPressed()) got += char(ReadKey());
  EXPECT_EQ(got, Ext(72) + Ext(45) + "q\x1B");
  CloseGraph();
  unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowBackend, FailsWithoutADisplay) {
  const char* saved[3] = {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")};
  // Copies are kept because the pointers from getenv need not outlive the changes below. The
  // pointers themselves are later compared with null only, which tells a variable set to nothing
  // from one not set.
  std::string keep[3];
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  SelectBackend(TBackendKind::Window);
  int driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGraphNotDetected);
  EXPECT_FALSE(GraphOpen());
  EXPECT_EQ(GraphOpenError(), "no display: DISPLAY and WAYLAND_DISPLAY are not set");
  if (saved[0]) setenv("DISPLAY", keep[0].c_str(), 1);
  if (saved[1]) setenv("WAYLAND_DISPLAY", keep[1].c_str(), 1);
  if (saved[2]) setenv("SDL_VIDEODRIVER", keep[2].c_str(), 1);
}

TEST_F(ScreenTest, HeadlessKeysComeInOrderAndEndInEsc) {
  EXPECT_FALSE(KeyPressed());
  PushKeys(std::string("A") + Ext(59));
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'A');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  EXPECT_FALSE(KeyPressed());
  // With the queue empty, ReadKey returns Esc here instead of waiting, so a loop that reads until
  // Esc comes to an end.
  EXPECT_EQ(ReadKey(), 27);  // nothing more will ever come
}
