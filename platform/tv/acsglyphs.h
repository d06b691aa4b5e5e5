#pragma once
// The PC character set on a terminal whose locale is not UTF-8: line and
// block characters through the terminal's own line drawing (ACS), what the
// locale's character set has as itself, the rest as a near ASCII character.
#include <cstdint>

namespace tv {

struct TNarrowGlyph {
  // One of ACS_HLINE, ACS_VLINE, ... (ncurses' acs_map index, as 'q' for
  // the horizontal line), or 0 when `ascii` or `wide` is to be written.
  char acs = 0;
  char ascii = 0;
  char32_t wide = 0;  // a character the locale's set has
};

// `inLocale` says whether the locale's character set holds a character.
TNarrowGlyph NarrowGlyph(std::uint8_t code, bool (*inLocale)(char32_t));

}  // namespace tv
