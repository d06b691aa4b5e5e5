/*
 * Turns orbit element messages in XML, JSON or CSV into checked sets and then into the forms the
 * database keeps. ReadOmmText picks a reader by content, and the reader yields name and value
 * texts; OmmSetFromFields passes each pair through the kKeys table, whose setters parse and store
 * it. A record missing a needed field is counted, not fatal to the message. OmmElements and
 * OmmPublished then derive the record and its companion data from the same set, both taking the
 * time from epochMicros, which the EPOCH setter fills.
 */
#include "import/ommset.h"

#include <charconv>
#include <cmath>

#include "common/text/text.h"
#include "import/elementcheck.h"
#include "import/entryname.h"
#include "orbit/numeric.h"
#include "store/catalognumber.h"

namespace {

// The LL keeps the product in 64 bits: 86,400,000,000 does not fit in 32.
constexpr std::int64_t kMicrosPerDay = 86400LL * 1000000;

std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
    t.remove_suffix(1);
  return t;
}

// The whole trimmed text must be a number, so "12.5x" fails. from_chars takes no leading plus,
// hence its removal, and it does accept "inf" and "nan", hence the finite check. `out` keeps its
// value on failure.
bool ReadReal(std::string_view t, double& out) {
  t = Trim(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  double v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Accepts whole numbers only: "12.0" stops at the point and fails, and a number too big for a long
// fails through `ec`.
bool ReadWhole(std::string_view t, long& out) {
  t = Trim(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  long v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  out = v;
  return true;
}

// Digits at t[at..at+n) as a number.
bool Digits(std::string_view t, std::size_t at, std::size_t n, int& out) {
  if (at + n > t.size()) return false;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  out = v;
  return true;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; ParseOmmEpoch tests the month before calling.
int MonthLength(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to the civil date.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down and keep
  // `yoe` within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  // Days since March 1: for April 1, (153 * 1 + 2) / 5 + 1 - 1 = 31, the length of March.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the count this scheme gives 1970-01-01, which so becomes day 0.
  return era * 146097 + doe - 719468;
}

using TSetter = bool (*)(TOmmSet&, std::string_view);

// The member is a template argument, so each field gets a plain function that fits TSetter and can
// stand in the table.
template <std::string TOmmSet::*F>
bool Text(TOmmSet& s, std::string_view v) {
  s.*F = std::string(Trim(v));
  return true;
}
template <double TOmmSet::*F>
bool Real(TOmmSet& s, std::string_view v) {
  return ReadReal(v, s.*F);
}
template <long TOmmSet::*F>
bool Whole(TOmmSet& s, std::string_view v) {
  return ReadWhole(v, s.*F);
}
bool Ephemeris(TOmmSet& s, std::string_view v) {
  long n = 0;
  if (!ReadWhole(v, n)) return false;
  s.EPHEMERIS_TYPE = static_cast<int>(n);
  return true;
}
bool Epoch(TOmmSet& s, std::string_view v) {
  auto us = ParseOmmEpoch(Trim(v));
  if (!us) return false;
  s.EPOCH = std::string(Trim(v));
  s.epochMicros = *us;
  return true;
}

struct TKey {
  const char* name;
  TSetter set;
  bool needed;  // no orbit without it
};

// Names match exactly, case included. An optional field that is absent leaves the member at its
// TOmmSet default.
const TKey kKeys[] = {
    {"OBJECT_NAME", Text<&TOmmSet::OBJECT_NAME>, true},
    {"OBJECT_ID", Text<&TOmmSet::OBJECT_ID>, false},
    {"CENTER_NAME", Text<&TOmmSet::CENTER_NAME>, false},
    {"REF_FRAME", Text<&TOmmSet::REF_FRAME>, false},
    {"TIME_SYSTEM", Text<&TOmmSet::TIME_SYSTEM>, false},
    {"MEAN_ELEMENT_THEORY", Text<&TOmmSet::MEAN_ELEMENT_THEORY>, false},
    {"EPOCH", Epoch, true},
    {"MEAN_MOTION", Real<&TOmmSet::MEAN_MOTION>, true},
    {"ECCENTRICITY", Real<&TOmmSet::ECCENTRICITY>, true},
    {"INCLINATION", Real<&TOmmSet::INCLINATION>, true},
    {"RA_OF_ASC_NODE", Real<&TOmmSet::RA_OF_ASC_NODE>, true},
    {"ARG_OF_PERICENTER", Real<&TOmmSet::ARG_OF_PERICENTER>, true},
    {"MEAN_ANOMALY", Real<&TOmmSet::MEAN_ANOMALY>, true},
    {"EPHEMERIS_TYPE", Ephemeris, false},
    {"CLASSIFICATION_TYPE", Text<&TOmmSet::CLASSIFICATION_TYPE>, false},
    {"NORAD_CAT_ID", Whole<&TOmmSet::NORAD_CAT_ID>, true},
    {"ELEMENT_SET_NO", Whole<&TOmmSet::ELEMENT_SET_NO>, false},
    {"REV_AT_EPOCH", Real<&TOmmSet::REV_AT_EPOCH>, false},
    {"BSTAR", Real<&TOmmSet::BSTAR>, false},
    {"MEAN_MOTION_DOT", Real<&TOmmSet::MEAN_MOTION_DOT>, false},
    {"MEAN_MOTION_DDOT", Real<&TOmmSet::MEAN_MOTION_DDOT>, false},
    {"DECAY_DATE", Text<&TOmmSet::DECAY_DATE>, false},
};

// Only `t` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view t, std::string_view prefix) {
  if (t.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = t[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

TOmmFormat DetectOmmFormat(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  text = Trim(text);
  if (text.empty()) return TOmmFormat::None;
  // An HTML page is never a message, however it begins.
  if (StartsWithNoCase(text, "<!doctype html") || StartsWithNoCase(text, "<html")) return TOmmFormat::None;
  switch (text.front()) {
    case '<': return TOmmFormat::Xml;
    case '[':
    case '{': return TOmmFormat::Json;
    default: break;
  }
  // CSV has no opening mark of its own, so the header line must show both a comma and the catalog
  // number column.
  std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  if (first.find(',') != std::string_view::npos && first.find("NORAD_CAT_ID") != std::string_view::npos)
    return TOmmFormat::Csv;
  return TOmmFormat::None;
}

std::optional<std::int64_t> ParseOmmEpoch(std::string_view t) {
  if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.remove_suffix(1);
  int year = 0, month = 0, day = 0;
  std::size_t at = 0;
  if (!Digits(t, 0, 4, year) || t.size() < 5 || t[4] != '-') return std::nullopt;
  std::int64_t days = 0;
  // A T at index 8 can only follow a three-digit day: "2024-060T" is day 60, February 29, while
  // "2024-02-29T" has a digit there.
  if (t.size() > 8 && t[8] == 'T') {
    // Day of year form.
    int yday = 0;
    if (!Digits(t, 5, 3, yday) || yday < 1 || yday > (LeapYear(year) ? 366 : 365)) return std::nullopt;
    days = DaysFromCivil(year, 1, 1) + yday - 1;
    at = 9;
  } else {
    if (!Digits(t, 5, 2, month) || t.size() < 11 || t[7] != '-' || !Digits(t, 8, 2, day) || t[10] != 'T')
      return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > MonthLength(year, month)) return std::nullopt;
    days = DaysFromCivil(year, month, day);
    at = 11;
  }
  int hour = 0, minute = 0, second = 0;
  // The length test stands before the direct indexing, so a short text ends the condition first.
  if (!Digits(t, at, 2, hour) || t.size() < at + 8 || t[at + 2] != ':' || !Digits(t, at + 3, 2, minute) ||
      t[at + 5] != ':' || !Digits(t, at + 6, 2, second))
    return std::nullopt;
  // Second 60 admits a leap second; 23:59:60 gives the same value as 00:00:00 of the next day.
  if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
  at += 8;
  std::int64_t micros = 0;
  if (at < t.size()) {
    if (t[at] != '.' || at + 1 == t.size()) return std::nullopt;
    // Digits past the sixth round the microsecond.
    std::int64_t scale = 100000;
    // For ".1234567" six digits make 123456, the seventh rounds it to 123457, and later digits are
    // only checked to be digits. Rounding .9999995 gives 1000000, which carries into the next
    // second in the final sum.
    bool roundUp = false;
    for (std::size_t i = at + 1; i < t.size(); ++i) {
      char c = t[i];
      if (c < '0' || c > '9') return std::nullopt;
      if (scale > 0) {
        micros += (c - '0') * scale;
        scale /= 10;
      } else if (i == at + 7) {
        roundUp = c >= '5';
      }
    }
    if (roundUp) ++micros;
  }
  return days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * 1000000LL + micros;
}

// Unknown names are ignored, but a known field that does not parse refuses the record even when it
// is optional. When a name repeats, the last value that is not passed over as blank wins. `set` is
// written only on success.
bool OmmSetFromFields(const TOmmFields& fields, TOmmSet& set) {
  TOmmSet s;
  bool seen[std::size(kKeys)] = {};
  for (const auto& [name, value] : fields) {
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
      if (name != kKeys[k].name) continue;
      // Blank optional values are as good as missing ones.
      if (!kKeys[k].needed && Trim(value).empty()) break;
      if (!kKeys[k].set(s, value)) return false;
      seen[k] = true;
      break;
    }
  }
  for (std::size_t k = 0; k < std::size(kKeys); ++k)
    if (kKeys[k].needed && !seen[k]) return false;
  set = s;
  return true;
}

// Sets are appended to `sets`. On refusal neither `sets` nor `skipped` is touched.
bool ReadOmmText(std::string_view text, std::vector<TOmmSet>& sets, int* skipped, TOmmRefusal* refusal) {
  std::vector<TOmmFields> records;
  bool ok = false, declared = false;
  switch (DetectOmmFormat(text)) {
    case TOmmFormat::Xml: ok = ReadOmmXml(text, records, &declared); break;
    case TOmmFormat::Json: ok = ReadOmmJson(text, records); break;
    case TOmmFormat::Csv: ok = ReadOmmCsv(text, records); break;
    case TOmmFormat::None: break;
  }
  if (!ok) {
    if (refusal != nullptr) {
      // The same mark and blanks are dropped as in DetectOmmFormat, so a page refused there is
      // recognized here.
      std::string_view t = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
      t = Trim(t);
      *refusal = StartsWithNoCase(t, "<!doctype html") || StartsWithNoCase(t, "<html") ? TOmmRefusal::WebPage
                 : declared                                                          ? TOmmRefusal::Declarations
                                                                                     : TOmmRefusal::NoMessage;
    }
    return false;
  }
  if (refusal != nullptr) *refusal = TOmmRefusal::None;
  int bad = 0;
  for (const TOmmFields& r : records) {
    TOmmSet s;
    if (OmmSetFromFields(r, s)) sets.push_back(std::move(s));
    else ++bad;
  }
  if (skipped != nullptr) *skipped = bad;
  return true;
}

bool OmmElements(const TOmmSet& set, TSatElements& e) {
  auto catalog = CatalogText(set.NORAD_CAT_ID);
  if (!catalog) return false;
  std::string name = UpperCase(TrimRight(NameFromUtf8(set.OBJECT_NAME)));
  if (name.size() > 30) name.resize(30);
  if (name.empty()) return false;
  // Whole days and the rest apart, so the day number keeps the microsecond.
  std::int64_t days = set.epochMicros / kMicrosPerDay;
  // The remainder takes the sign of the dividend: one microsecond before 1970 gives day 0 and rest
  // -1, corrected to day -1 and rest 86399999999.
  std::int64_t rest = set.epochMicros % kMicrosPerDay;
  if (rest < 0) {
    rest += kMicrosPerDay;
    --days;
  }
  TSatElements out;
  out.Name = name;
  out.Catalog = *catalog;
  out.Epoch = static_cast<double>(days) + static_cast<double>(rest) / kMicrosPerDay;
  // The years the time base counts: 1970 through 2037.
  if (days < 0 || days >= DaysFromCivil(2038, 1, 1)) return false;
  out.Inclination = set.INCLINATION * kDegToRad;
  out.AscNode = set.RA_OF_ASC_NODE * kDegToRad;
  out.Eccentricity = set.ECCENTRICITY;
  out.ArgPerigee = set.ARG_OF_PERICENTER * kDegToRad;
  out.MeanAnomaly = set.MEAN_ANOMALY * kDegToRad;
  out.MeanMotion = set.MEAN_MOTION;
  out.Decay = set.MEAN_MOTION_DOT;
  out.Revolution = set.REV_AT_EPOCH;
  // The check runs on the converted values, and `e` is assigned only after it passes.
  if (!UsableElements(out)) return false;
  e = out;
  return true;
}

TPublishedSet OmmPublished(const TOmmSet& set) {
  TPublishedSet p;
  p.catalogNumber = set.NORAD_CAT_ID > 0 ? static_cast<std::uint32_t>(set.NORAD_CAT_ID) : 0;
  p.bstar = set.BSTAR;
  p.meanMotionDot = set.MEAN_MOTION_DOT;
  p.meanMotionDdot = set.MEAN_MOTION_DDOT;
  // The year by whole days, then the day of that year to the microsecond.
  std::int64_t days = set.epochMicros / kMicrosPerDay - (set.epochMicros % kMicrosPerDay < 0 ? 1 : 0);
  // Dividing by 365 overshoots as leap days add up: 2023-12-31 is day 19722, giving 2024, and the
  // first loop steps back to 2023. The second loop serves dates far before 1970, where the
  // estimate is too early.
  int year = 1970 + static_cast<int>(days / 365);
  while (DaysFromCivil(year, 1, 1) > days) --year;
  while (DaysFromCivil(year + 1, 1, 1) <= days) ++year;
  p.epochYear = static_cast<std::int16_t>(year);
  // Days of the year count from 1, so noon on January 1 is 1.5. Subtracting in whole microseconds
  // first keeps the large day count out of the floating-point division.
  p.epochDay = 1.0 + static_cast<double>(set.epochMicros - DaysFromCivil(year, 1, 1) * kMicrosPerDay) / kMicrosPerDay;
  return p;
}
