#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tv {

// One argument of a formatted message: a number or a text.
using TFormatArg = std::variant<int64_t, std::string>;

// The framework's argument formatting for message texts. Each "%" takes the
// next argument: %d or %D a number in decimal, %x or %X in hexadecimal
// (upper case), %s or %S a text, %c a character code; an optional "-" aligns
// left, an optional "0" pads numbers with zeros, and a width (at most 255)
// pads to that many characters. "%%" is a percent sign. A missing argument
// counts as 0 or an empty text; a text given for a number shows as the text,
// a number given for a text shows in decimal. An unknown or unfinished "%"
// sequence is copied as it stands.
std::string FormatStr(const std::string& format, const std::vector<TFormatArg>& args);

}  // namespace tv
