#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// The PC character set as the terminal shows it: the character set of
// platform/dos, with code 0 as a blank.
char32_t Cp437ToUnicode(uint8_t ch);
// The CP437 character for a Unicode character, or 0 when it has none.
uint8_t UnicodeToCp437(char32_t u);
// A CP437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace tv
