/*
 * Turns raw keystrokes into command codes or plain characters. The three readers differ in how
 * they wait; all then pass through Translate, which takes a second byte when the first is 0.
 */
#include "graphics/keyreader.h"

#include "platform/bgi/graph.h"

int ExtendedKeyCode(int scan) {
  switch (scan) {
    case 72: return 0;   // Up
    case 80: return 1;   // Down
    case 77: return 2;   // Right
    case 75: return 3;   // Left
    case 73: return 4;   // PgUp
    case 81: return 5;   // PgDn
    case 184: return 6;
    case 176: return 7;
    case 79: return 8;   // End
    case 71: return 9;   // Home
    case 13: return 10;
    case 82: return 11;  // Ins
    case 83: return 12;  // Del
    case 116: return 15; // Ctrl+Right
    case 115: return 16; // Ctrl+Left
    case 45: return 17;  // Alt+X
    case 15: return 20;  // Shift+Tab
    default: break;
  }
  // The three function key ranges map to consecutive codes: scan 104 gives 21, 94 gives 31, and 68
  // gives 50.
  if (scan >= 104 && scan <= 113) return 21 + (scan - 104);  // Alt+F1..F10
  if (scan >= 94 && scan <= 103) return 31 + (scan - 94);    // Ctrl+F1..F10
  if (scan >= 59 && scan <= 68) return 41 + (scan - 59);     // F1..F10
  return kNoCommandKey;
}

namespace {

void Translate(int& code, char& ch) {
  std::uint8_t c = bgi::ReadKey();
  if (c == 0) {
    // An extended key with no code yields kNoCommandKey and character 0, yet the reader still
    // reports a key.
    code = ExtendedKeyCode(bgi::ReadKey());
    ch = 0;
    return;
  }
  switch (c) {
    case 13: code = 10; ch = 0; break;
    case 27: code = 18; ch = 0; break;
    case 9: code = 19; ch = 0; break;
    // Code is left alone here, so a stale command code would survive unless the caller resets it.
    default: ch = static_cast<char>(c); break;
  }
}

}  // namespace

bool ReadKey(int& code, char& ch) {
  if (!bgi::KeyPressed()) return false;
  Translate(code, ch);
  return true;
}

bool ReadKeyWithin(int& code, char& ch, int ms) {
  if (!bgi::KeyPressedWithin(ms)) return false;
  Translate(code, ch);
  return true;
}

void WaitKey(int& code, char& ch) { Translate(code, ch); }
