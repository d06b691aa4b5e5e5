#pragma once
// The PC character set: which Unicode character each of the 256 codes shows.
// The text screen shows its cells with it, the graphics font is built from
// it, and typed non-ASCII characters are turned back into codes with it.
#include <cstdint>

namespace dos {

// Codes 1..31 and 127 are the PC's graphic symbols, not control characters;
// code 0 is U+0000.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code showing the character, or -1 when the character set lacks it
// (and for U+0000).
int UnicodeToCp437(char32_t ch);

}  // namespace dos
