/*
 * Checks how ReadKey turns waiting keystrokes into a command code and a character. Two tests work
 * on the key queue directly, one pushing raw bytes and one leaving it empty. The last opens a
 * window backend and posts SDL events, so the translation from events to those bytes is covered
 * too.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "graphics/keyreader.h"
#include "tests/graphics/screen.h"
#include "tests/support/keep_sdl_libraries.h"

namespace {

struct KeyCase {
  std::string bytes;  // as the keyboard delivers them
  int code;
  char ch;
};

// An extended key is two bytes, a zero and the scan code. The zero is built by count, because a
// string made from the literal "\0" would be empty.
std::string Ext(int scan) { return std::string(1, '\0') + char(scan); }

// Several keys may share a code: Enter gives 10 as one byte or as an extended key. Code 53 comes
// with the character for "a" and "7", and with 0 for extended keys such as 30.
const KeyCase kTable[] = {
    {Ext(72), 0, 0},   {Ext(80), 1, 0},   {Ext(77), 2, 0},   {Ext(75), 3, 0},  {Ext(73), 4, 0},
    {Ext(81), 5, 0},   {Ext(184), 6, 0},  {Ext(176), 7, 0},  {Ext(79), 8, 0},  {Ext(71), 9, 0},
    {"\r", 10, 0},     {Ext(13), 10, 0},  {Ext(82), 11, 0},  {Ext(83), 12, 0}, {Ext(116), 15, 0},
    {Ext(115), 16, 0}, {Ext(45), 17, 0},  {"\x1B", 18, 0},   {"\t", 19, 0},    {Ext(15), 20, 0},
    {Ext(104), 21, 0}, {Ext(113), 30, 0}, {Ext(94), 31, 0},  {Ext(103), 40, 0}, {Ext(59), 41, 0},
    {Ext(68), 50, 0},  {Ext(30), 53, 0},  {Ext(84), 53, 0},  {"a", 53, 'a'},   {"7", 53, '7'},
};

}  // namespace

TEST_F(GraphicsTest, KeyReaderTableFromKeystrokes) {
  for (const KeyCase& k : kTable) {
    // One key at a time: a byte left unread would upset the next case.
    bgi::PushKeys(k.bytes);
    int code = kNoCommandKey;
    // Starts as something no case expects, so a 0 afterwards must have been written by ReadKey.
    char ch = 'x';
    ASSERT_TRUE(ReadKey(code, ch));
    EXPECT_EQ(code, k.code) << int(static_cast<unsigned char>(k.bytes.back()));
    EXPECT_EQ(ch, k.ch) << k.code;
  }
}

TEST_F(GraphicsTest, KeyReaderChangesNothingWhenNoKeyWaits) {
  // Unlikely values, so any write to them would show.
  int code = 77;
  char ch = 'q';
  EXPECT_FALSE(ReadKey(code, ch));
  EXPECT_EQ(code, 77);
  EXPECT_EQ(ch, 'q');
}

// The whole road from a window event to a command code.
TEST(KeyReaderWindow, SdlEventsBecomeCommandCodes) {
  owttest::KeepSdlLibrariesLoaded();
  // SDL reads this variable when its video part starts, so it has to be set before InitGraph. If
  // that driver fails, "dummy" is tried; neither needs a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  bgi::SelectBackend(bgi::TBackendKind::Window);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::kGraphOk) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    bgi::InitGraph(driver, mode, "");
    ASSERT_EQ(bgi::GraphResult(), bgi::kGraphOk);
  }
  struct Ev {
    SDL_Keycode sym;
    Uint16 mod;
    int code;
  };
  // Modifiers change the code: Right alone is 2 in the table above, with Ctrl it is 15.
  const Ev evs[] = {{SDLK_UP, 0, 0},          {SDLK_PAGEDOWN, 0, 5},      {SDLK_RIGHT, KMOD_LCTRL, 15},
                    {SDLK_x, KMOD_LALT, 17},  {SDLK_ESCAPE, 0, 18},       {SDLK_TAB, KMOD_LSHIFT, 20},
                    {SDLK_F3, KMOD_LALT, 23}, {SDLK_F10, KMOD_LCTRL, 40}, {SDLK_F1, 0, 41},
                    {SDLK_RETURN, 0, 10},     {SDLK_INSERT, 0, 11},       {SDLK_F2, KMOD_LSHIFT, 53}};
  for (const Ev& e : evs) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = e.sym;
    ev.key.keysym.mod = e.mod;
    // SDL copies the event, so the local one may go. All are queued first and read back in the
    // same order.
    SDL_PushEvent(&ev);
  }
  // A printable character comes as text input, not as a key press.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "9");
  SDL_PushEvent(&text);
  for (const Ev& e : evs) {
    int code = kNoCommandKey;
    char ch = 'x';
    ASSERT_TRUE(ReadKey(code, ch)) << e.code;
    EXPECT_EQ(code, e.code);
  }
  int code = kNoCommandKey;
  char ch = 0;
  ASSERT_TRUE(ReadKey(code, ch));
  EXPECT_EQ(code, kNoCommandKey);
  EXPECT_EQ(ch, '9');
  bgi::CloseGraph();
  unsetenv("SDL_VIDEODRIVER");
}
