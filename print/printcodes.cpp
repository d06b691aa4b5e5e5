/*
 * Converts between the text notation of printer codes and the raw bytes a printer receives.
 * CheckCode judges whether a text is well formed, and CodeToBytes runs it first so that its own
 * loop can parse without further tests. BytesToCode goes the other way, and CodeErrorText words
 * the reason for a refusal.
 */
#include "print/printcodes.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::size_t kMaxCodeText = 255;

}  // namespace

TCodeCheck CheckCode(std::string_view code) {
  if (code.empty()) return {};
  const char sep = code[0];
  if (IsDigit(sep) || sep == ' ') return {TCodeError::BadSeparator, 0};
  std::size_t start = 1;
  // A lone separator passes, since start is then already at the end.
  while (start < code.size()) {
    std::size_t end = code.find(sep, start);
    const bool closed = end != std::string_view::npos;
    if (!closed) end = code.size();
    std::string_view piece = code.substr(start, end - start);
    unsigned value = 0;
    for (char c : piece) {
      if (!IsDigit(c)) return {TCodeError::NotANumber, start};
      value = value * 10 + unsigned(c - '0');
      // Tested after each digit, so value stays below 2560 and a long run of digits cannot
      // overflow it.
      if (value > 255) return {TCodeError::TooLarge, start};
    }
    if (!closed) return {TCodeError::Unclosed, start};
    start = end + 1;
  }
  return {};
}

std::string CodeToBytes(std::string_view code) {
  std::string bytes;
  if (!CheckCode(code)) return bytes;
  const char sep = code.empty() ? '/' : code[0];
  unsigned value = 0;
  bool inNumber = false;
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (code[i] == sep) {
      // inNumber tells a zero from an empty piece: "/0//7/" gives the two bytes 0 and 7.
      if (inNumber) bytes.push_back(char(value));
      value = 0;
      inNumber = false;
    } else {
      value = value * 10 + unsigned(code[i] - '0');
      inNumber = true;
    }
  }
  return bytes;
}

std::string BytesToCode(std::string_view bytes) {
  std::string code = "/";
  for (unsigned char b : bytes) {
    if (b == 32) continue;
    std::string piece = std::to_string(unsigned(b)) + "/";
    if (code.size() + piece.size() > kMaxCodeText) break;
    code += piece;
  }
  return code;
}

std::string CodeErrorText(TCodeError error) {
  switch (error) {
    case TCodeError::None: return "";
    case TCodeError::BadSeparator: return "A code must begin with \"/\".";
    case TCodeError::NotANumber: return "Only numbers may stand between the \"/\" marks.";
    case TCodeError::TooLarge: return "Each number must be from 0 to 255.";
    case TCodeError::Unclosed: return "The last number must be followed by \"/\".";
  }
  return "";
}
