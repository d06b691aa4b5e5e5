/*
 * Splits a command line into options and words, and turns single option values into times,
 * numbers, name lists and formats. ParseArguments runs first and checks only names, repeats and
 * whether a value is there; the other parsers then judge the text of one value taken with Find.
 * Bad input leaves as TUsageError. Times travel as day numbers, and OnStepGrid takes off the
 * rounding of added steps before FormatIsoTime prints them.
 */
#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "orbit/timebase.h"

namespace {
std::string Join(std::initializer_list<std::string_view> parts);
}

std::optional<std::string> TArguments::Find(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

TArguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& known,
                          const std::set<std::string>& flags) {
  TArguments out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      out.words.insert(out.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // Help wins over a fault further right, but a fault to its left is thrown first. Right after
    // an option that needs a value, "-h" is that value and does not get here.
    if (a == "-h" || a == "--help") throw THelpWanted();
    if (a.size() < 2 || a[0] != '-') {
      out.words.push_back(a);
      continue;
    }
    if (a.size() < 3 || a[1] != '-') throw TUsageError(Join({"unknown option ", a}));
    std::string name = a.substr(2), value;
    // Only the first '=' splits: "--name=a=b" has the value "a=b", and "--name=" an empty one,
    // without touching the next word.
    size_t eq = name.find('=');
    if (eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      if (flags.count(name) != 0) throw TUsageError(Join({"--", name, " takes no value"}));
    }
    // The name is known before its value is looked for, so an unknown one
    // at the end of the line is named as unknown.
    if (known.count(name) == 0 && flags.count(name) == 0) throw TUsageError(Join({"unknown option --", name}));
    // The next word is taken whatever it looks like, so "--step --from" makes "--from" the step's
    // value. The ++i keeps the loop from reading it again.
    if (eq == std::string::npos && flags.count(name) == 0) {
      if (i + 1 >= args.size()) throw TUsageError(Join({"--", name, " needs a value"}));
      value = args[++i];
    }
    if (!out.options.emplace(name, value).second) throw TUsageError(Join({"--", name, " given twice"}));
  }
  return out;
}

namespace {

// Messages are joined by appending: the compiler's overlap check misreads
// long chains of operator+.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// Reads exactly n digits from at, letting no sign or blank through. On false, value may be unset
// or half read, so callers must not use it.
bool Digits(const std::string& s, size_t at, size_t n, int& value) {
  if (at + n > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

double ParseIsoTime(const std::string& text, const std::string& option) {
  const TUsageError bad(Join({"bad time for --", option, ": \"", text, "\" (use 2026-12-24T12:00:00Z)"}));
  int year, month, day, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    throw bad;
  size_t at = 10;
  double fraction = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == 't')) {
    if (!Digits(text, at + 1, 2, hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, minute))
      throw bad;
    // From 'T' at 10 the hour fills 11 and 12, the colon 13 and the minute 14 and 15, so at moves
    // to 16.
    at += 6;
    if (at < text.size() && text[at] == ':') {
      if (!Digits(text, at + 1, 2, second)) throw bad;
      at += 3;
      if (at < text.size() && text[at] == '.') {
        size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at + 1) throw bad;
        std::string digits = "0";
        digits += text.substr(at, end - at);
        fraction = std::stod(digits);
        at = end;
      }
    }
  }
  const std::string zone = text.substr(at);
  // What is left over must be a UTC mark or nothing, which also refuses trailing text and offsets
  // such as "+02:00".
  if (!(zone.empty() || zone == "Z" || zone == "z" || zone == "+00:00" || zone == "-00:00")) throw bad;
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) throw bad;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) throw bad;
  TTimeRec rec;
  rec.Year = static_cast<std::int16_t>(year - 1900);
  rec.Month = static_cast<std::int16_t>(month - 1);
  rec.Day = static_cast<std::int16_t>(day);
  rec.Hour = static_cast<std::int16_t>(hour);
  rec.Min = static_cast<std::int16_t>(minute);
  rec.Sec = static_cast<std::int16_t>(second);
  // The seconds are signed 32-bit ones, which run out in January 2038, so 2037 is the last full
  // year.
  if (year < 1970 || year > 2037) throw bad;
  std::int32_t seconds = TimeRecToUnix(rec);
  if (seconds < 0) throw bad;
  return SecondsToDays(seconds) + fraction / 86400;
}

std::int64_t RoundedMs(double day) { return std::llround(day * 86400000.0); }

double OnStepGrid(double t, double start, double step) {
  if (!(step > 0)) return t;
  // With start 0 and a step of 60 s, a t of 180.0002 s gives k = 3 and comes back as 180 s; 180.5
  // s is 500 ms off and stays as it is.
  const double k = std::round((t - start) / step);
  const double onGrid = start + k * step;
  return std::fabs(t - onGrid) * 86400000.0 < 1 ? onGrid : t;
}

std::string FormatIsoTime(double day) {
  // Rounding comes before the split, so 59.9996 s carries into the next minute instead of leaving
  // 1000 ms. floor keeps ms within 0 to 999 before 1970 too: -1 ms gives second -1 and ms 999.
  const double totalMs = static_cast<double>(RoundedMs(day));
  const double wholeSeconds = std::floor(totalMs / 1000);
  const int ms = static_cast<int>(totalMs - wholeSeconds * 1000);
  TTimeRec rec;
  UnixToTimeRec(static_cast<std::int32_t>(wholeSeconds), rec);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", rec.Year + 1900, rec.Month + 1, rec.Day, rec.Hour,
                rec.Min, rec.Sec);
  std::string out = buf;
  if (ms != 0) {
    std::snprintf(buf, sizeof buf, ".%03d", ms);
    out += buf;
  }
  out += 'Z';
  return out;
}

double ParsePositive(const std::string& text, const std::string& option) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it cannot use, so ptr != end refuses "60s"; it does
  // accept "inf" and "nan", hence isfinite.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v <= 0)
    throw TUsageError(Join({"bad number for --", option, ": \"", text, "\" (a number above 0)"}));
  return v;
}

std::vector<std::string> SplitNames(const std::string& text, const std::string& option) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
    // Empty text, a doubled comma and a comma at either end all arrive here as a name with nothing
    // but blanks in it.
    if (a == std::string::npos) throw TUsageError(Join({"empty name in --", option}));
    names.push_back(name.substr(a, b - a + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

TFormat ParseFormat(const std::optional<std::string>& text) {
  if (!text || *text == "text") return TFormat::Text;
  if (*text == "csv") return TFormat::Csv;
  if (*text == "json") return TFormat::Json;
  throw TUsageError(Join({"bad format \"", *text, "\" (text, csv or json)"}));
}
