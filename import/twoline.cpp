#include "import/twoline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/numberfield.h"
#include "common/text/text.h"
#include "import/elementcheck.h"
#include "import/elementfile.h"
#include "import/entryname.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"
#include "store/catalognumber.h"

namespace {

bool Begins(std::string_view line, char c) { return !line.empty() && line[0] == c; }

bool Contains(std::string_view line, const char* text) { return line.find(text) != std::string_view::npos; }

// Columns first..last, counted from 1; what of them the line holds.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  std::size_t n = std::min(last - first + 1, line.size() - (first - 1));
  return std::string_view(line.data() + (first - 1), n);
}

// The length TrimRight would give, without making the string.
std::size_t TrimmedLength(std::string_view line) {
  std::size_t i = line.substr(0, kMaxText).find_last_not_of(' ');
  return i == std::string_view::npos ? 0 : i + 1;
}

// Line 1 and line 2 of a set are about 69 characters long; no name is.
bool LooksLikeElementLine(std::string_view line) {
  return line.size() >= 60 && (line[0] == '1' || line[0] == '2') && line[1] == ' ' &&
         TrimmedLength(line) >= 60;
}

// After a line 1 was taken: its line 2, when it follows, goes with it.
void DropLine2(TLineSource& in) {
  if (!in.Eof() && Begins(in.Peek(), '2')) in.Take();
}

std::string_view Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

bool IsSign(char c) { return c == '+' || c == '-'; }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool Blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name of a name line, or false when the line is not one. Blank lines
// and lines of a set are no name lines: taken as names they would give a
// set no name or a name made of numbers.
bool NameOf(std::string_view line, TShortString<30>& name) {
  if (Contains(line, "SAT ID")) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    line = eq + 2 < line.size() ? line.substr(eq + 2) : std::string_view();
  }
  if (Begins(line, '\f')) return false;
  // Headings are passed over one line at a time.
  if (Contains(line, "Two-Line")) return false;
  if (LooksLikeElementLine(line) || Blank(line)) return false;
  // Without control characters, trimmed, upper-cased and cut to the
  // record's field where it stands.
  const std::string shown = NameWithoutControls(line);
  if (Blank(shown)) return false;
  std::size_t n = std::min(TrimmedLength(shown), name.kCapacity);
  for (std::size_t i = 0; i < n; ++i) name.chars[i] = Upper(shown[i]);
  name.length = static_cast<std::uint8_t>(n);
  return true;
}

bool ParseDegrees(std::string_view text, double& radians) {
  double degrees = 0;
  if (!ParseReal(text, degrees)) return false;
  radians = degrees * kDegToRad;
  return true;
}

bool ParseValue(std::string_view text, double& value) { return ParseReal(text, value); }

// A field the file writes without its leading zero, read with the zero
// (and what stands before it) put back on the stack.
bool ParseJoined(std::string_view prefix, std::string_view rest, double& value) {
  char text[32];
  if (prefix.size() + rest.size() > sizeof text) return ParseValue(std::string(prefix).append(rest), value);
  std::size_t n = 0;
  for (char c : prefix) text[n++] = c;
  for (char c : rest) text[n++] = c;
  return ParseValue(std::string_view(text, n), value);
}

// What line 1's epoch fields hold.
struct TEpochFields {
  std::int32_t year = 0;  // two digits
  double day = 0;
};

// Catalog number, epoch and decay rate of line 1.
bool ReadLine1(std::string_view line, TSatElements& e, TEpochFields& epoch) {
  // The decay rate ends in column 43: a shorter line lacks fields.
  if (line.size() < 43) return false;
  e.Catalog = Columns(line, 3, 7);
  auto year = ParseLong(Columns(line, 19, 20));
  double day = 0;
  if (!ParseReal(Columns(line, 21, 32), day) || !year) return false;
  int since1900 = YearFromTwoDigits(*year);
  if (since1900 < 0 || !EpochDayInRange(day)) return false;
  e.Epoch = EpochFromYearDay(since1900, day);
  epoch = {*year, day};
  // The derivative is written with its leading point only: ".00016717".
  const char sign[2] = {line[33], '0'};
  return ParseJoined(std::string_view(sign, 2), Columns(line, 35, 43), e.Decay);
}

// 10 to the power x, as std::pow gives it: the powers an element set
// writes are taken from a table made with it once.
double PowerOfTen(std::int32_t x) {
  constexpr std::int32_t kTabled = 30;
  static const std::array<double, 2 * kTabled + 1> kPowers = [] {
    std::array<double, 2 * kTabled + 1> powers{};
    for (std::int32_t k = -kTabled; k <= kTabled; ++k) powers[k + kTabled] = std::pow(10.0, static_cast<double>(k));
    return powers;
  }();
  if (x >= -kTabled && x <= kTabled) return kPowers[x + kTabled];
  return std::pow(10.0, static_cast<double>(x));
}

// The exponent of an assumed-decimal field: its sign, then digits (the
// caller has checked them).
std::optional<std::int32_t> ExponentOf(std::string_view exponent) {
  // Up to three digits cannot overflow; longer ones go the general way.
  if (exponent.size() > 4) return ParseLong(exponent);
  std::int32_t x = 0;
  for (char c : exponent.substr(1)) x = x * 10 + (c - '0');
  return exponent[0] == '-' ? -x : x;
}

bool ReadAssumedExponent(std::string_view field, double& value) {
  // Read where it stands: a copy per field was most of an import's cost.
  std::string_view f = Trim(field);
  if (f.size() < 3) return false;
  // Mantissa digits (with their sign), then the exponent's sign and digit.
  std::size_t expAt = f.size();
  while (expAt > 0 && !IsSign(f[expAt - 1])) --expAt;
  if (expAt <= 1) {
    // No exponent: " 00000 0" style blanks or a bare zero.
    for (char c : f)
      if (c != '0' && c != ' ' && !IsSign(c)) return false;
    value = 0.0;
    return true;
  }
  --expAt;
  std::string_view mantissa = Trim(f.substr(0, expAt));
  std::string_view exponent = f.substr(expAt);
  bool negative = false;
  if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
    negative = mantissa[0] == '-';
    mantissa.remove_prefix(1);
  }
  if (!mantissa.empty() && mantissa[0] == '.') mantissa.remove_prefix(1);
  if (mantissa.empty() || !AllDigits(mantissa)) return false;
  if (exponent.size() < 2 || !AllDigits(exponent.substr(1))) return false;
  double m = 0;
  if (!ParseFraction(mantissa, m)) return false;
  auto x = ExponentOf(exponent);
  if (!x) return false;
  double v = m * PowerOfTen(*x);
  value = negative ? -v : v;
  return true;
}

// What line 1 holds beyond the record (its epoch fields as ReadLine1 read
// them); false when the drag term or the second derivative cannot be read.
bool ReadPublished(std::string_view line, const TSatElements& e, const TEpochFields& epoch, TPublishedSet& p) {
  double ddot = 0, bstar = 0;
  if (!ReadAssumedExponent(Columns(line, 45, 52), ddot) || !ReadAssumedExponent(Columns(line, 54, 61), bstar))
    return false;
  p.meanMotionDot = e.Decay;
  p.meanMotionDdot = ddot;
  p.bstar = bstar;
  p.epochYear = static_cast<std::int16_t>(1900 + YearFromTwoDigits(static_cast<int>(epoch.year)));
  p.epochDay = epoch.day;
  // Five digits or Alpha-5; 0 when the field holds neither.
  p.catalogNumber = 0;
  if (auto n = CatalogNumber(Columns(line, 3, 7))) p.catalogNumber = static_cast<std::uint32_t>(*n);
  return true;
}

bool ReadLine2(std::string_view line, TSatElements& e) {
  // The revolution number ends in column 68.
  if (line.size() < 68) return false;
  return ParseDegrees(Columns(line, 9, 16), e.Inclination) && ParseDegrees(Columns(line, 18, 25), e.AscNode) &&
         ParseFraction(Columns(line, 27, 33), e.Eccentricity) &&
         ParseDegrees(Columns(line, 35, 42), e.ArgPerigee) && ParseDegrees(Columns(line, 44, 51), e.MeanAnomaly) &&
         ParseValue(Columns(line, 53, 63), e.MeanMotion) && ParseValue(Columns(line, 64, 68), e.Revolution);
}

}  // namespace

std::optional<double> ParseAssumedExponent(std::string_view field) {
  double value = 0;
  if (!ReadAssumedExponent(field, value)) return std::nullopt;
  return value;
}

bool ReadTwoLineSet(TLineSource& in, TSatElements& set, TPublishedSet* published, bool* hasPublished) {
  TShortString<30> name;
  std::string_view first = in.Take();
  if (!NameOf(first, name)) {
    // A line 1 with no name line before it is a set passed over.
    if (LooksLikeElementLine(first) && Begins(first, '1')) in.NoteEntryBegun();
    return false;
  }
  // Line 1 follows the name line directly or after one other line, blank
  // or not (a comment some files carry); the set keeps the name. When line
  // 1 is not next after that, the line read stays: it may be the next
  // set's name line.
  if (!in.Eof() && !Begins(in.Peek(), '1') && !LooksLikeElementLine(in.Peek())) in.Take();
  if (in.Eof() || !Begins(in.Peek(), '1')) return false;
  std::string_view line = in.Take();
  in.NoteEntryBegun();

  TSatElements e;
  e.Name = name;
  TEpochFields epoch;
  if (!ReadLine1(line, e, epoch)) {
    DropLine2(in);
    return false;
  }
  // Read while line 1 is at hand: its view holds only until the source is
  // asked again.
  TPublishedSet p;
  bool publishedOk = published != nullptr && ReadPublished(line, e, epoch, p);
  if (in.Eof() || !Begins(in.Peek(), '2')) return false;
  if (!ReadLine2(in.Take(), e) || !UsableElements(e)) return false;
  set = e;
  if (published != nullptr) {
    if (publishedOk) *published = p;
    if (hasPublished != nullptr) *hasPublished = publishedOk;
  }
  return true;
}

TImportResult ImportTwoLineFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress) {
  return ImportElementFile(fileName, list, progress, ReadTwoLineSet, true);
}
