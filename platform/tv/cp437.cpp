#include "platform/tv/cp437.h"

#include "platform/dos/cp437.h"
#include "platform/dos/utf8.h"

namespace tv {

char32_t Cp437ToUnicode(uint8_t ch) {
  // A terminal cell cannot hold U+0000: code 0 shows as a blank.
  return ch == 0 ? U' ' : dos::Cp437ToUnicode(ch);
}

uint8_t UnicodeToCp437(char32_t u) {
  const int code = dos::UnicodeToCp437(u);
  return code < 0 ? 0 : static_cast<uint8_t>(code);
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) dos::AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace tv
