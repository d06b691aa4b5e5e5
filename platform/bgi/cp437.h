#pragma once
// The PC character set: which Unicode character each of the 256 codes shows.
// The bitmap font is built from it, and typed non-ASCII characters are
// turned back into codes with it.
#include <cstdint>

namespace bgi {

char32_t Cp437ToUnicode(std::uint8_t code);

// The code showing the character, or -1 when the character set lacks it.
int UnicodeToCp437(char32_t ch);

}  // namespace bgi
