/*
 * Translates SDL events into the one- or two-byte keystrokes of a PC keyboard. TranslateSdlEvent
 * picks the path: key presses go to TranslateKey, which handles function, cursor, control and Alt
 * keys, and text events go to TranslateText, which handles printable characters. The two divide
 * the work so that a typed letter is not reported twice. Both return the number of bytes written,
 * 0 meaning no keystroke, and nothing is kept between events.
 */
#include "platform/bgi/sdl_keys.h"

#include "platform/dos/cp437.h"

namespace bgi::detail {
namespace {

// PC scan codes of the letter keys, for Alt+letter.
constexpr std::uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int Extended(std::uint8_t scan, std::uint8_t out[2]) {
  out[0] = 0;
  out[1] = scan;
  return 2;
}

int Plain(std::uint8_t c, std::uint8_t out[2]) {
  out[0] = c;
  return 1;
}

// A return of 0 leaves the key to the text event that SDL sends for printable characters.
int TranslateKey(const SDL_Keysym& k, std::uint8_t out[2]) {
  bool shift = k.mod & KMOD_SHIFT, ctrl = k.mod & KMOD_CTRL, alt = k.mod & KMOD_ALT;
  SDL_Keycode sym = k.sym;
  // Alt wins over Ctrl, and Ctrl over Shift: Ctrl+F3 gives 94 + 2 = 96, also with Shift held.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    int i = sym - SDLK_F1;
    if (alt) return Extended(104 + i, out);
    if (ctrl) return Extended(94 + i, out);
    if (shift) return Extended(84 + i, out);
    return Extended(59 + i, out);
  }
  switch (sym) {
    // A keypad key acts as a cursor key only while Num Lock is off. With it on, the case breaks
    // out and the digit comes as text.
    case SDLK_UP: case SDLK_KP_8: if (sym == SDLK_UP || !(k.mod & KMOD_NUM)) return Extended(72, out); break;
    case SDLK_DOWN: case SDLK_KP_2: if (sym == SDLK_DOWN || !(k.mod & KMOD_NUM)) return Extended(80, out); break;
    case SDLK_LEFT: case SDLK_KP_4:
      if (sym == SDLK_LEFT || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 115 : 75, out);
      break;
    case SDLK_RIGHT: case SDLK_KP_6:
      if (sym == SDLK_RIGHT || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 116 : 77, out);
      break;
    case SDLK_PAGEUP: case SDLK_KP_9:
      if (sym == SDLK_PAGEUP || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 132 : 73, out);
      break;
    case SDLK_PAGEDOWN: case SDLK_KP_3:
      if (sym == SDLK_PAGEDOWN || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 118 : 81, out);
      break;
    case SDLK_HOME: case SDLK_KP_7:
      if (sym == SDLK_HOME || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 119 : 71, out);
      break;
    case SDLK_END: case SDLK_KP_1:
      if (sym == SDLK_END || !(k.mod & KMOD_NUM)) return Extended(ctrl ? 117 : 79, out);
      break;
    case SDLK_INSERT: case SDLK_KP_0:
      if (sym == SDLK_INSERT || !(k.mod & KMOD_NUM)) return Extended(82, out);
      break;
    case SDLK_DELETE: case SDLK_KP_PERIOD:
      if (sym == SDLK_DELETE || !(k.mod & KMOD_NUM)) return Extended(83, out);
      break;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Plain(13, out);
    case SDLK_ESCAPE: return Plain(27, out);
    case SDLK_BACKSPACE: return Plain(8, out);
    case SDLK_TAB: return shift ? Extended(15, out) : Plain(9, out);
    default: break;
  }
  // AltGr arrives as Ctrl+Alt and types characters: leave it to text input.
  if (ctrl && alt) return 0;
  // Ctrl+A to Ctrl+Z give 1 to 26; Alt+A gives 0 then 30, from the scan code table.
  if (sym >= SDLK_a && sym <= SDLK_z) {
    if (alt) return Extended(kLetterScan[sym - SDLK_a], out);
    if (ctrl) return Plain(static_cast<std::uint8_t>(sym - SDLK_a + 1), out);
  }
  // Alt+1 to Alt+9 give 120 to 128, and Alt+0 follows as 129.
  if (alt && sym >= SDLK_1 && sym <= SDLK_9) return Extended(120 + (sym - SDLK_1), out);
  if (alt && sym == SDLK_0) return Extended(129, out);
  return 0;
}

// The first character of a UTF-8 text event, as a PC character code.
int TranslateText(const char* text, std::uint8_t out[2]) {
  // Testing the later bytes for zero keeps the decoder from reading past the end of the string.
  // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. Four-byte characters return 0.
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  char32_t ch;
  if (s[0] < 0x80) ch = s[0];
  else if ((s[0] & 0xE0) == 0xC0 && s[1]) ch = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
  else if ((s[0] & 0xF0) == 0xE0 && s[1] && s[2])
    ch = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
  else return 0;
  // Control characters are TranslateKey's work; empty text has 0 as its first byte and ends here
  // too.
  if (ch < 0x20 || ch == 0x7F) return 0;
  int code = dos::UnicodeToCp437(ch);
  if (code <= 0) return 0;
  return Plain(static_cast<std::uint8_t>(code), out);
}

}  // namespace

int TranslateSdlEvent(const SDL_Event& event, std::uint8_t out[2]) {
  switch (event.type) {
    // Closing the window reaches the program as the Escape key.
    case SDL_QUIT: return Plain(27, out);
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE ? Plain(27, out) : 0;
    case SDL_KEYDOWN: return TranslateKey(event.key.keysym, out);
    case SDL_TEXTINPUT: return TranslateText(event.text.text, out);
    default: return 0;
  }
}

}  // namespace bgi::detail
