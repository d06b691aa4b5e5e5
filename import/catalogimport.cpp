/*
 * Turns element text into catalog entries and counts what became of each set. The text is tried as
 * OMM first and read as two-line elements only if that fails; both ways end in MergeOne, which
 * keeps the counts. Two-line sets are converted to the OMM form, so the catalog stores a single
 * kind of record. In the other direction, a catalog entry is converted to elements and merged into
 * a satellite list.
 */
#include "import/catalogimport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/numberfield.h"
#include "import/ommset.h"
#include "import/satmerge.h"
#include "import/twoline.h"
#include "store/catalognumber.h"
#include "store/listlimit.h"

namespace {

constexpr std::int64_t kMicrosPerDay = 86400LL * 1000000;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Columns are counted from 1 and include the last, as in descriptions of the two-line format: 3 to
// 7 gives five characters from index 2. A short line yields what it has, or nothing.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, std::min(last - first + 1, line.size() - (first - 1)));
}

// The whole field must be a finite number. The plus sign is removed first because from_chars does
// not accept one.
bool Real(std::string_view field, double& v) {
  field = Trim(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  return !field.empty() && ec == std::errc() && p == field.data() + field.size() && std::isfinite(v);
}

// Days from 1970-01-01 to 1 January of the year.
std::int64_t YearStart(int year) {
  std::int64_t days = 0;
  for (int y = 1970; y < year; ++y) days += (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365;
  return days;
}

// Splits the count into days and the rest of the day, then finds the date in years that begin in
// March, which puts the leap day at the end. Day 0 gives year 1969, day of year 306 and month
// index 10, that is January 1; the step for January and February then makes it 1970.
std::string IsoEpoch(std::int64_t micros) {
  std::int64_t days = micros / kMicrosPerDay;
  std::int64_t rest = micros % kMicrosPerDay;
  // The civil date of the day count (days since 1970).
  std::int64_t z = days + 719468;
  // An era is 400 years, or 146097 days, after which the Gregorian calendar repeats.
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", static_cast<int>(y), static_cast<int>(m),
                static_cast<int>(d), static_cast<int>(rest / 3600000000LL), static_cast<int>(rest / 60000000 % 60),
                static_cast<int>(rest / 1000000 % 60), static_cast<int>(rest % 1000000));
  return text;
}

// The 68 characters cover every column TwoLineOmmSet reads, including its direct access to
// line1[33]. The checksum in column 69 is neither required nor tested.
bool IsLine(std::string_view line, char first) {
  return line.size() >= 68 && line[0] == first && line[1] == ' ';
}

TCatalogMerge MergeOne(TCatalog& catalog, TOmmSet&& set, std::string_view source, std::int64_t downloaded,
                       TCatalogImportResult& r) {
  TCatalogMerge m = catalog.Merge(std::move(set), source, downloaded);
  switch (m) {
    case TCatalogMerge::Added: ++r.added; break;
    case TCatalogMerge::Replaced: ++r.replaced; break;
    case TCatalogMerge::Kept: ++r.kept; break;
    case TCatalogMerge::Refused: ++r.refused; break;
  }
  return m;
}

void ImportTwoLineText(std::string_view text, TCatalog& catalog, std::string_view source, std::int64_t downloaded,
                       TCatalogImportResult& r) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(Trim(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsLine(lines[i], '1')) continue;
    r.isElementText = true;
    if (i + 1 >= lines.size() || !IsLine(lines[i + 1], '2')) {
      ++r.unreadable;
      continue;
    }
    // The line before is the name unless it ends the previous set. An empty name is allowed, and
    // TwoLineOmmSet puts the catalog number in its place.
    std::string_view name = i > 0 && !IsLine(lines[i - 1], '2') ? lines[i - 1] : std::string_view();
    // Some lists mark the name line with a leading zero: "0 VANGUARD 1" becomes "VANGUARD 1".
    if (name.substr(0, 2) == "0 ") name.remove_prefix(2);
    TOmmSet set;
    if (TwoLineOmmSet(name, lines[i], lines[i + 1], set)) MergeOne(catalog, std::move(set), source, downloaded, r);
    else ++r.unreadable;
    ++i;
  }
}

}  // namespace

// Builds the set in a local and moves it to out only at the end, so a failure leaves out
// unchanged.
bool TwoLineOmmSet(std::string_view name, std::string_view line1, std::string_view line2, TOmmSet& out) {
  if (!IsLine(line1, '1') || !IsLine(line2, '2')) return false;
  TOmmSet s;
  auto number = CatalogNumber(Columns(line1, 3, 7));
  // Both lines must carry the same number, or they belong to different satellites.
  if (!number || Trim(Columns(line2, 3, 7)) != Trim(Columns(line1, 3, 7))) return false;
  s.NORAD_CAT_ID = *number;
  s.OBJECT_NAME = std::string(Trim(name));
  if (s.OBJECT_NAME.empty()) s.OBJECT_NAME = std::to_string(*number);
  s.OBJECT_ID = NormalDesignator(Columns(line1, 10, 17));
  s.CLASSIFICATION_TYPE = std::string(Trim(Columns(line1, 8, 8)));
  s.CENTER_NAME = "EARTH";
  s.REF_FRAME = "TEME";
  s.TIME_SYSTEM = "UTC";
  s.MEAN_ELEMENT_THEORY = "SGP4";
  auto yy = ParseLong(Columns(line1, 19, 20));
  double day = 0;
  // Day 1 is 1 January, so values below 1 are refused; the limit of 367 leaves room for the
  // fraction of day 366.
  if (!yy || !Real(Columns(line1, 21, 32), day) || day < 1 || day >= 367) return false;
  const int year = *yy < 57 ? 2000 + *yy : 1900 + *yy;
  // One is taken off because the days count from 1: day 1.5 lies 43,200,000,000 microseconds after
  // the start of the year.
  s.epochMicros = (YearStart(year) * kMicrosPerDay) + std::llround((day - 1) * kMicrosPerDay);
  s.EPOCH = IsoEpoch(s.epochMicros);
  // ".00016717" with its sign in column 34.
  std::string dot = std::string(1, line1[33] == '-' ? '-' : '+') + "0" + std::string(Trim(Columns(line1, 35, 43)));
  auto ddot = ParseAssumedExponent(Columns(line1, 45, 52));
  auto bstar = ParseAssumedExponent(Columns(line1, 54, 61));
  if (!Real(dot, s.MEAN_MOTION_DOT) || !ddot || !bstar) return false;
  s.MEAN_MOTION_DDOT = *ddot;
  s.BSTAR = *bstar;
  s.EPHEMERIS_TYPE = ParseLong(Columns(line1, 63, 63)).value_or(0);
  s.ELEMENT_SET_NO = ParseLong(Columns(line1, 65, 68)).value_or(0);
  double ecc = 0;
  // The field holds only the digits after the decimal point: "0006703" is read as 0.0006703.
  std::string eccText = "0." + std::string(Trim(Columns(line2, 27, 33)));
  if (!Real(Columns(line2, 9, 16), s.INCLINATION) || !Real(Columns(line2, 18, 25), s.RA_OF_ASC_NODE) ||
      !Real(eccText, ecc) || !Real(Columns(line2, 35, 42), s.ARG_OF_PERICENTER) ||
      !Real(Columns(line2, 44, 51), s.MEAN_ANOMALY) || !Real(Columns(line2, 53, 63), s.MEAN_MOTION))
    return false;
  s.ECCENTRICITY = ecc;
  double rev = 0;
  // The revolution number is optional; an unreadable field leaves it as it was in the new set.
  if (Real(Columns(line2, 64, 68), rev)) s.REV_AT_EPOCH = rev;
  out = std::move(s);
  return true;
}

// Sets the OMM reader found incomplete count as unreadable. The two-line reader runs only when
// ReadOmmText reports failure, so the sets of one text come from one format.
TCatalogImportResult ImportIntoCatalog(std::string_view text, TCatalog& catalog, std::string_view source,
                                       std::int64_t downloaded) {
  TCatalogImportResult r;
  std::vector<TOmmSet> sets;
  int incomplete = 0;
  if (ReadOmmText(text, sets, &incomplete)) {
    r.isElementText = true;
    r.unreadable = incomplete;
    for (TOmmSet& s : sets) MergeOne(catalog, std::move(s), source, downloaded, r);
    return r;
  }
  ImportTwoLineText(text, catalog, source, downloaded, r);
  return r;
}

// Kept, refused and unreadable sets share the last number: 3, 1 and 2 of them read as "6 kept or
// skipped".
std::string CatalogImportLine(const TCatalogImportResult& r) {
  return "Catalog: " + std::to_string(r.added) + " added, " + std::to_string(r.replaced) + " newer, " +
         std::to_string(r.kept + r.refused + r.unreadable) + " kept or skipped.";
}

bool CatalogElements(const TOmmSet& set, TSatElements& elements, TPublishedSet& published) {
  if (!OmmElements(set, elements)) return false;
  published = OmmPublished(set);
  return true;
}

// Uses the same loop and merger as an import, for one entry and with a quiet progress. An entry
// that cannot be converted is counted as skipped and leaves the list alone.
TImportResult AddCatalogEntry(const TCatalogEntry& entry, TSatCollection& list) {
  TQuietProgress progress;
  TImportLoop loop(progress, false);
  TSatMerger merger(list, progress);
  TSatElements e;
  TPublishedSet published;
  if (CatalogElements(entry.set, e, published)) {
    loop.Read(e.Name.View());
    loop.Merged(merger.MergeElements(e, true, &published));
  } else {
    loop.Skipped();
  }
  loop.GoOn(true);
  return loop.Finish(list.Count() >= kListLimit);
}
