#include "import/entryname.h"

#include "platform/dos/cp437.h"

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The length of the well-formed UTF-8 sequence at the start of s, with its
// character; 0 when the bytes there are no such sequence.
std::size_t Utf8At(std::string_view s, char32_t& ch) {
  const auto c = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  char32_t min = 0;
  if (c < 0x80) {
    ch = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, ch = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, ch = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, ch = c & 0x07;
  else return 0;
  if (s.size() < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if ((b & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  if (ch < min || (ch >= 0xD800 && ch < 0xE000) || ch > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::string NameWithoutControls(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) out += c;
  }
  return out;
}

std::string NameFromUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t ch = 0;
    std::size_t n = Utf8At(text, ch);
    if (n == 0) {
      // Not UTF-8: the byte is taken as the CP437 character it is.
      const auto b = static_cast<unsigned char>(text[0]);
      if (b >= 0x20 && b != 0x7F) out += text[0];
      text.remove_prefix(1);
      continue;
    }
    text.remove_prefix(n);
    if (IsControl(ch)) continue;
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      continue;
    }
    const int code = dos::UnicodeToCp437(ch);
    out += code >= 0x20 && code != 0x7F ? static_cast<char>(code) : '?';
  }
  return out;
}
