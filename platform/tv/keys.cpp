/*
 * Translates between characters and 16-bit key codes that hold a scan code in the high byte and a
 * character in the low byte. One table of letter scan codes serves both directions, so GetAltChar
 * undoes GetAltCode for letters and digits. The text helpers at the end measure captions and find
 * the shortcut letter marked with '~'.
 */
#include "platform/tv/keys.h"

#include <cctype>

namespace tv {
namespace {

// Scan codes of the letter keys, a..z, in alphabetical order.
constexpr uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The digit row runs from 1 to 9 and then 0, so '9' gives 0x0A and '0' gives 0x0B. The argument
// must be a digit.
uint8_t DigitScan(char c) { return c == '0' ? 0x0B : static_cast<uint8_t>(0x02 + (c - '1')); }

}  // namespace

uint16_t GetAltCode(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return static_cast<uint16_t>(kLetterScan[u - 'A'] << 8);
  // Alt digits have scan codes of their own, apart from the plain digit row: '3' gives 0x7A00.
  if (u >= '1' && u <= '9') return static_cast<uint16_t>((0x78 + (u - '1')) << 8);
  if (u == '0') return kbAlt0;
  return 0;
}

char GetAltChar(uint16_t keyCode) {
  // A character in the low byte means the key is no Alt combination; without this test a plain
  // 'a', code 0x1E61, would pass for Alt-A.
  if ((keyCode & 0xFF) != 0) return 0;
  uint8_t scan = static_cast<uint8_t>(keyCode >> 8);
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
  if (scan == 0x81) return '0';
  return 0;
}

uint8_t ScanCodeOf(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return kLetterScan[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return kLetterScan[ch - 'A'];
  if (ch >= '0' && ch <= '9') return DigitScan(static_cast<char>(ch));
  switch (ch) {
    case ' ': return 0x39;
    case 27: return 0x01;
    case 8: return 0x0E;
    case 9: return 0x0F;
    case 13: return 0x1C;
    case '-': case '_': return 0x0C;
    case '=': case '+': return 0x0D;
    case '[': case '{': return 0x1A;
    case ']': case '}': return 0x1B;
    case ';': case ':': return 0x27;
    case '\'': case '"': return 0x28;
    case '`': case '~': return 0x29;
    case '\\': case '|': return 0x2B;
    case ',': case '<': return 0x33;
    case '.': case '>': return 0x34;
    case '/': case '?': return 0x35;
    case '!': return 0x02;
    case '@': return 0x03;
    case '#': return 0x04;
    case '$': return 0x05;
    case '%': return 0x06;
    case '^': return 0x07;
    case '&': return 0x08;
    case '*': return 0x09;
    case '(': return 0x0A;
    case ')': return 0x0B;
    default: break;
  }
  // Codes 8, 9 and 13 never get here, because the switch has already taken them as Backspace, Tab
  // and Enter.
  if (ch >= 1 && ch <= 26) return kLetterScan[ch - 1];  // Ctrl letters
  return 0;
}

uint16_t KeyCodeOf(uint8_t ch) {
  switch (ch) {
    case 8: case 127: return kbBack;
    case 9: return kbTab;
    case 10: case 13: return kbEnter;
    case 27: return kbEsc;
    default: return static_cast<uint16_t>((ScanCodeOf(ch) << 8) | ch);
  }
}

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

// Returns the upper-case character after the first '~', so "~F~ile" gives 'F'; a text with no
// mark, or one that ends at it, gives 0.
char HotKey(std::string_view text) {
  auto p = text.find('~');
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

}  // namespace tv
