#include "import/amsat.h"

#include "common/numberfield.h"
#include "common/text/text.h"
#include "import/elementcheck.h"
#include "import/elementfile.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"

namespace {

// Values of the element lines end by this column; the unit follows.
constexpr std::size_t kValueEnd = 26;

bool HasKeyword(std::string_view line, const char* keyword) {
  return UpperCase(line).find(keyword) != std::string::npos;
}

// The text after the first colon of the line.
bool AfterColon(const std::string& line, std::string& value) {
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  value = line.substr(colon + 1);
  return true;
}

struct TElementLine {
  const char* keyword;
  double TSatElements::*field;
  bool degrees;
};

// Lines 5 to 12 of a set, in their order.
constexpr TElementLine kElementLines[] = {
    {"INCLINATION", &TSatElements::Inclination, true}, {"NODE", &TSatElements::AscNode, true},
    {"ECCEN", &TSatElements::Eccentricity, false},     {"ARG", &TSatElements::ArgPerigee, true},
    {"ANOM", &TSatElements::MeanAnomaly, true},        {"MOTION", &TSatElements::MeanMotion, false},
    {"DECAY", &TSatElements::Decay, false},            {"REV", &TSatElements::Revolution, false},
};

bool ReadElementLine(const std::string& line, const TElementLine& item, TSatElements& e) {
  if (!HasKeyword(line, item.keyword)) return false;
  std::string value;
  if (!AfterColon(line.substr(0, kValueEnd), value)) return false;
  auto v = ParseReal(KeepNumberChars(value));
  if (!v) return false;
  e.*item.field = item.degrees ? *v * kDegToRad : *v;
  return true;
}

bool ReadEpoch(const std::string& line, TSatElements& e) {
  std::string value;
  if (!HasKeyword(line, "EPOCH") || !AfterColon(line, value)) return false;
  value = RemoveSpaces(value);
  auto year = ParseLong(value.substr(0, 2));
  auto day = ParseReal(value.size() > 2 ? value.substr(2, 12) : std::string());
  if (!year || !day) return false;
  int since1900 = YearFromTwoDigits(*year);
  if (since1900 < 0 || !EpochDayInRange(*day)) return false;
  e.Epoch = EpochFromYearDay(since1900, *day);
  return true;
}

// The next line of the set being read; false, leaving it unread, when it
// is the first line of the next set: a set given up never takes that away.
bool NextLine(TLineSource& in, std::string& line) {
  if (!in.Eof() && HasKeyword(in.Peek(), "SATELLITE:")) return false;
  line = in.Read();
  return true;
}

}  // namespace

bool ReadAmsatSet(TLineSource& in, TSatElements& set, TPublishedSet*, bool*) {
  std::string line;
  do {
    line = in.Read();
  } while (!HasKeyword(line, "SATELLITE:") && !in.Eof());
  std::string value;
  if (!HasKeyword(line, "SATELLITE:")) return false;
  in.NoteEntryBegun();
  if (!AfterColon(line, value)) return false;

  TSatElements e;
  e.Name = TrimLeft(TrimRight(value));

  if (!NextLine(in, line) || !HasKeyword(line, "CATALOG") || !AfterColon(line, value)) return false;
  e.Catalog = KeepNumberChars(value);

  if (!NextLine(in, line) || !ReadEpoch(line, e)) return false;
  if (!NextLine(in, line)) return false;  // the element set number
  for (const TElementLine& item : kElementLines)
    if (!NextLine(in, line) || !ReadElementLine(line, item, e)) return false;
  if (!UsableElements(e)) return false;
  set = e;
  return true;
}

TImportResult ImportAmsatFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress) {
  return ImportElementFile(fileName, list, progress, ReadAmsatSet, false);
}
