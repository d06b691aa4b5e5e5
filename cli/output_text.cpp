/*
 * Makes stored names and messages fit for a terminal as UTF-8. PcToUtf8 translates PC bytes one at
 * a time through AppendPc, while MessageLine takes text that should be UTF-8 already: it copies
 * the sequences Utf8Length accepts and spells out other bytes beyond printable ASCII as escapes.
 */
#include "cli/output_text.h"

#include <cstdio>

#include "platform/dos/cp437.h"
#include "platform/dos/utf8.h"

namespace {

void AppendPc(std::string& out, unsigned char c, bool keepLineEnds) {
  if (c == '\n' && keepLineEnds) {
    out += '\n';
  } else if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
  } else if (c != 0) {
    // Control codes, 0x7F and the bytes from 0x80 up go through the code page table, and so does
    // '\n' when line ends are not kept.
    dos::AppendUtf8(out, dos::Cp437ToUnicode(c));
  }
}

// The length of the UTF-8 sequence at s[i], 0 when none starts there.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  // A sequence cut off by the end of the text counts as none.
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
  if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
  // C1 controls are controls too.
  if (n == 2 && c == 0xC2 && b(i + 1) < 0xA0) return 0;
  return n;
}

}  // namespace

std::string PcToUtf8(std::string_view pc, bool keepLineEnds) {
  std::string out;
  out.reserve(pc.size());
  for (char c : pc) AppendPc(out, static_cast<unsigned char>(c), keepLineEnds);
  return out;
}

std::string MessageLine(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A length of 0 falls through to the escapes, which use up one byte only, so reading resumes
    // at the very next one: a lone 0xC3 before "a" gives "\xc3a".
    if (size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n != 0) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
    ++i;
  }
  return out;
}
