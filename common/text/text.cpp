/*
 * Small text helpers that return new strings and leave their input alone. Those that take a text
 * look at its first 255 characters only, and the cut comes before any other work. Characters are
 * counted and compared as single bytes, without regard to the locale.
 */
#include "common/text/text.h"

#include <charconv>

namespace {

std::string Capped(std::string s) {
  if (s.size() > kMaxText) s.resize(kMaxText);
  return s;
}

std::string_view CappedView(std::string_view s) { return s.substr(0, kMaxText); }

// Brings a width into 0 to 255, so a negative one means no padding.
int CappedWidth(int w) { return w < 0 ? 0 : (w > static_cast<int>(kMaxText) ? static_cast<int>(kMaxText) : w); }

}  // namespace

std::string UpperCase(std::string_view s) {
  std::string r(CappedView(s));
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string RemoveSpaces(std::string_view s) {
  std::string r;
  for (char c : CappedView(s))
    if (c != ' ') r += c;
  return r;
}

// The cut to 255 comes before the spaces go; "Iss 2" gives "ISS2".
std::string NameKey(std::string_view s) { return UpperCase(RemoveSpaces(s)); }

// Characters are kept wherever they stand, so the result need not be a number: "see 1.5" gives
// "ee1.5".
std::string KeepNumberChars(std::string_view s) {
  std::string r;
  for (char c : CappedView(s))
    if (c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'E' || c == 'e') r += c;
  return r;
}

std::string TrimLeft(std::string_view s, TTrimSpaces allSpaces) {
  s = CappedView(s);
  std::size_t i = s.find_first_not_of(' ');
  // No character but spaces: "" stays "" in both modes, while "   " becomes " " unless the caller
  // asks for Empty.
  if (i == std::string_view::npos) {
    if (s.empty() || allSpaces == TTrimSpaces::Empty) return {};
    return " ";
  }
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  s = CappedView(s);
  std::size_t i = s.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Spaces(int n) { return std::string(n < 0 ? 0 : (n > 240 ? 240 : n), ' '); }

std::string PadLeft(std::string_view s, int width) {
  s = CappedView(s);
  int w = CappedWidth(width);
  // A text that already fills the width is returned whole, not cut to it.
  if (static_cast<int>(s.size()) >= w) return std::string(s);
  std::string r(w - s.size(), ' ');
  r += s;
  return r;
}

std::string PadRight(std::string_view s, int width) {
  std::string r(CappedView(s));
  int w = CappedWidth(width);
  if (static_cast<int>(r.size()) < w) r.append(w - r.size(), ' ');
  return r;
}

std::string Center(std::string_view s, int width) {
  s = CappedView(s);
  int w = CappedWidth(width);
  if (static_cast<int>(s.size()) >= w) return std::string(s);
  // Pads on the left only: "AB" in 7 gets (7 - 2) / 2 = 2 spaces before it and none after.
  std::string r((w - s.size()) / 2, ' ');
  r += s;
  return Capped(std::move(r));
}

std::string IntText(long n) { return std::to_string(n); }

std::string IntText5(long n) { return PadLeft(std::to_string(n), 5); }

// With w 7 and d 2, 3.14159 gives " 3.14" and -3.14159 gives "-3.14".
std::string FormatReal(double x, int w, int d) {
  if (d >= w) d = 2;  // the 7-wide, 2-decimal form
  if (d < 0) d = 0;
  if (d > static_cast<int>(kMaxText)) d = kMaxText;
  // Negative zero is zero: it must not print as "-0.00".
  if (x == 0) x = 0;
  // Right-aligning in w and then stripping the leading spaces leaves just
  // the number, so the width only matters through the choice above.
  char buf[640];
  // The largest double has 309 digits before the point; with the point, 255 decimals and a sign or
  // blank that makes 566 characters, which fit.
  char* p = buf;
  if (!(x < 0)) *p++ = ' ';
  auto [end, ec] = std::to_chars(p, buf + sizeof buf, x, std::chars_format::fixed, d);
  if (ec != std::errc()) end = p;
  std::size_t n = static_cast<std::size_t>(end - buf);
  return std::string(buf, n < kMaxText ? n : kMaxText);
}
