/*
 * Converts between CP437 and Unicode on top of the DOS character tables and writes Unicode text as
 * UTF-8.
 */
#include "platform/tv/cp437.h"

#include "platform/dos/cp437.h"

namespace tv {

char32_t Cp437ToUnicode(uint8_t ch) {
  // A terminal cell cannot hold U+0000: code 0 shows as a blank.
  return ch == 0 ? U' ' : dos::Cp437ToUnicode(ch);
}

uint8_t UnicodeToCp437(char32_t u) {
  const int code = dos::UnicodeToCp437(u);
  return code < 0 ? 0 : static_cast<uint8_t>(code);
}

// The size of the code point decides the length, one to four bytes: U+2591 falls in the three-byte
// range and becomes E2 96 91.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // One byte per character is only a starting size; characters from U+0080 up take more and the
  // string grows.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace tv
