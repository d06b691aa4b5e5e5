/*
 * Builds message texts from a format and a list of typed arguments. One pass copies plain text and
 * handles each "%" sequence whole: it reads flags and width, takes the next argument, converts it
 * and pads it. The argument's own type decides how it is converted, so a letter that does not
 * match it does no harm.
 */
#include "platform/tv/formatstr.h"

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

std::string Number(int64_t v, int base) {
  bool neg = v < 0;
  // Negating as unsigned also works for the lowest int64_t, which has no positive counterpart.
  uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digits;
  do {
    digits += "0123456789ABCDEF"[u % base];
    u /= base;
  } while (u);
  // Digits are gathered lowest first, so the sign goes last and the reversal brings it to the
  // front: -255 in base 16 is "FF-", then "-FF".
  if (neg) digits += '-';
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

std::string FormatStr(const std::string& format, const std::vector<TFormatArg>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    bool left = false, zero = false;
    if (j < format.size() && format[j] == '-') left = true, ++j;
    if (j < format.size() && format[j] == '0') zero = true, ++j;
    size_t width = 0;
    // Stops as soon as width passes 255, so a long row of digits cannot overflow it. The rest of
    // the format is then copied unchanged.
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && width <= 255)
      width = width * 10 + (format[j++] - '0');
    if (j >= format.size() || width > 255) {
      out.append(format, i, std::string::npos);
      break;
    }
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[j])));
    if (kind != 'D' && kind != 'X' && kind != 'S' && kind != 'C') {
      // An unknown letter uses up no argument; the next valid sequence gets it.
      out.append(format, i, j - i + 1);
      i = j;
      continue;
    }
    const TFormatArg arg = next < args.size() ? args[next] : (kind == 'S' ? TFormatArg(std::string()) : TFormatArg(int64_t(0)));
    ++next;
    std::string piece;
    bool numeric = false;
    if (const auto* text = std::get_if<std::string>(&arg)) {
      piece = *text;
    } else {
      int64_t v = std::get<int64_t>(arg);
      if (kind == 'C') piece = std::string(1, static_cast<char>(v));
      else piece = Number(v, kind == 'X' ? 16 : 10), numeric = true;
    }
    // Pads but never cuts. "%05d" with -42 puts two zeros after the sign, giving "-0042"; with "-"
    // the padding is spaces on the right, even if "0" is given.
    if (piece.size() < width) {
      size_t pad = width - piece.size();
      if (left) piece.append(pad, ' ');
      else if (zero && numeric) piece.insert(piece[0] == '-' ? 1 : 0, pad, '0');
      else piece.insert(0, pad, ' ');
    }
    out += piece;
    i = j;
  }
  return out;
}

}  // namespace tv
