#include "platform/tv/acsglyphs.h"

#include "platform/tv/cp437.h"

namespace tv {
namespace {

// The line drawing set's letters (the VT100's, which terminfo's acsc maps):
// j ┘ k ┐ l ┌ m └ n ┼ q ─ t ├ u ┤ v ┴ w ┬ x │, a checker board, 0 block,
// f degree, g plus/minus, ~ bullet, + , . - arrows, y ≤ z ≥ { π } £.
char AcsLetter(std::uint8_t code) {
  switch (code) {
    case 0xC4: case 0xCD: return 'q';
    case 0xB3: case 0xBA: return 'x';
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return 'n';
    case 0xB0: case 0xB1: return 'a';
    case 0xB2: case 0xDB: case 0xFE: return '0';
    case 0xF8: return 'f';
    case 0xF1: return 'g';
    case 0x07: case 0xF9: case 0xFA: return '~';
    case 0x10: case 0x1A: return '+';
    case 0x11: case 0x1B: return ',';
    case 0x1E: case 0x18: return '-';
    case 0x1F: case 0x19: return '.';
    case 0xF3: return 'y';
    case 0xF2: return 'z';
    case 0xE3: return '{';
    case 0x9C: return '}';
    default: return 0;
  }
}

char AsciiFallback(std::uint8_t code) {
  switch (code) {
    case 0xDC: case 0xDF: case 0xDD: case 0xDE: return ' ';  // half blocks: the buttons' shadows
    case 0xF0: return '=';
    case 0xFB: return 'v';
    case 0xF6: return '/';
    case 0xF7: return '~';
    default: return '?';
  }
}

}  // namespace

TNarrowGlyph NarrowGlyph(std::uint8_t code, bool (*inLocale)(char32_t)) {
  TNarrowGlyph g;
  if (code >= 0x20 && code < 0x7F) {
    g.ascii = static_cast<char>(code);
    return g;
  }
  if (code == 0) {
    g.ascii = ' ';
    return g;
  }
  if ((g.acs = AcsLetter(code)) != 0) return g;
  const char32_t u = Cp437ToUnicode(code);
  if (inLocale != nullptr && inLocale(u)) {
    g.wide = u;
    return g;
  }
  g.ascii = AsciiFallback(code);
  return g;
}

}  // namespace tv
