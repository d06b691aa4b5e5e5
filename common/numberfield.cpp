#include "common/numberfield.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every integer below 2^53 is a double; so is every power of ten to 1e22.
// Fifteen decimal digits stay below 2^53.
constexpr std::size_t kExactDigits = 15;
constexpr int kExactPowers = 22;
constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::string_view SkipBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// The number s (blanks and sign taken off) reads as, by the whole grammar;
// false when it is none. Out of line: the common case never needs it.
[[gnu::noinline]] bool ParseUnsigned(std::string_view s, double& value) {
  // Check the grammar ourselves: from_chars alone would stop at the first
  // character it does not like and report success for "1.5x".
  // The digits are gathered on the way, for the exact path below; past
  // kExactDigits they may no longer fit, and the general path reads them.
  std::size_t i = 0, digits = 0;
  std::uint64_t mantissa = 0;
  int scale = 0;  // decimal exponent of the mantissa's last digit
  while (i < s.size() && IsDigit(s[i])) {
    if (digits < kExactDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
    ++i, ++digits;
  }
  std::size_t whole = digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (digits < kExactDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
      ++i, ++digits;
    }
    scale = -static_cast<int>(digits - whole);
  }
  bool wide = digits > kExactDigits;  // more digits than the mantissa holds exactly
  if (digits == 0) return false;
  std::size_t plusAt = std::string_view::npos;  // a '+' after the E, which from_chars does not take
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
      if (s[i] == '+') plusAt = i;
      expNegative = s[i] == '-';
      ++i;
    }
    std::size_t expDigits = 0;
    int exponent = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (exponent < 10000) exponent = exponent * 10 + (s[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) return false;
    scale += expNegative ? -exponent : exponent;
  }
  if (i != s.size()) return false;
  // A mantissa and a power of ten that are both exact doubles give the
  // correctly rounded value in one multiplication or division: the bits
  // from_chars gives, without its general algorithm.
  if (!wide && scale >= -kExactPowers && scale <= kExactPowers) {
    double m = static_cast<double>(mantissa);
    value = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
    if (std::isfinite(value)) return true;
  }
  // The text is read where it stands; only an exponent's '+' needs a copy
  // without it.
  std::string copy;
  std::string_view plain = s;
  if (plusAt != std::string_view::npos) {
    copy.assign(s.substr(0, plusAt)).append(s.substr(plusAt + 1));
    plain = copy;
  }
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return ec == std::errc() && end == plain.data() + plain.size() && std::isfinite(value);
}

// ParseFraction's way for what is not plain digits, or too many of them.
[[gnu::noinline]] bool ParseFractionText(std::string_view digits, double& value) {
  return ParseReal("0." + std::string(digits), value);
}

}  // namespace

std::optional<std::int32_t> ParseLong(std::string_view text) {
  std::string_view s = SkipBlanks(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

bool ParseReal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  // Most numbers are digits with at most one point and no exponent, few
  // enough for the exact path: those are read in one pass. Everything else
  // goes through the whole grammar.
  const char* first = p;
  const char* point = nullptr;
  std::uint64_t mantissa = 0;  // wraps past kExactDigits, and is then not used
  for (; p != end; ++p) {
    unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit <= 9) {
      mantissa = mantissa * 10 + digit;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  std::size_t digits = static_cast<std::size_t>(p - first) - (point != nullptr ? 1 : 0);
  double v = 0;
  if (p == end && digits > 0 && digits <= kExactDigits) {
    // At most fifteen decimals: the division stays on the exact path.
    double m = static_cast<double>(mantissa);
    v = point != nullptr ? m / kPowersOfTen[end - point - 1] : m;
  } else if (!ParseUnsigned(std::string_view(first, static_cast<std::size_t>(end - first)), v)) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

bool ParseFraction(std::string_view digits, double& value) {
  // With the leading zero, at most kExactDigits digits: the exact path.
  if (!digits.empty() && digits.size() < kExactDigits) {
    std::uint64_t mantissa = 0;
    bool plain = true;
    for (char c : digits) {
      plain = plain && IsDigit(c);
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(static_cast<unsigned char>(c) - '0');
    }
    if (plain) {
      value = static_cast<double>(mantissa) / kPowersOfTen[digits.size()];
      return true;
    }
  }
  return ParseFractionText(digits, value);
}

std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  if (!ParseReal(text, value)) return std::nullopt;
  return value;
}

std::string LongFieldText(std::int32_t value) { return std::to_string(value); }

int RealFieldDecimals(int requested, int maxLen) {
  int decimals = requested < maxLen - 2 ? requested : maxLen - 2;
  return decimals < 0 ? 0 : decimals;
}

std::string RealWidthText(double value, int width, int decimals) {
  if (value == 0) value = 0;  // no "-0.00" for a negative zero
  if (width < 0) width = 0;
  if (decimals < 0) decimals = 0;
  int n = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n), ' ');
  std::snprintf(text.data(), text.size() + 1, "%*.*f", width, decimals, value);
  return text;
}

std::string RealFieldText(double value, int maxLen, int decimals) {
  std::string text = RealWidthText(value, maxLen, decimals);
  if (maxLen >= 0 && text.size() > static_cast<std::size_t>(maxLen)) text.resize(maxLen);
  return text;
}

std::string LongRangeMessage(std::int32_t min, std::int32_t max) {
  return "Number must be from " + LongFieldText(min) + " to " + LongFieldText(max) + ".";
}

std::string RealRangeMessage(double min, double max, int maxLen, int decimals) {
  return "Number must be from " + RealWidthText(min, maxLen, decimals) + " to " +
         RealWidthText(max, maxLen, decimals);
}
