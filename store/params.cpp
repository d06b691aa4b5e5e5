#include "store/params.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/text/real48.h"
#include "common/text/text.h"
#include "platform/dos/clock.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"
#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"
#include "store/paramchanges.h"
#include "store/satdb.h"
#include "store/sitedb.h"

TParams Params;
tv::TStringCollection ActiveSatNames(kListLimit, 1);
tv::TStringCollection ActiveSiteNames(kListLimit, 1);
std::string CurrentParamFile = kDefaultParamFile;

namespace {

// Bounds that keep values the other parts compute with finite and in range.
constexpr double kMaxDayNumber = 1e6;
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxDistance = 1e9;
constexpr double kMaxZoneHours = 24;

const char* const kModeWords[] = {"CONT", "SINGLE", "CVIS", "SVIS", "OFF"};

enum class TKind { kName, kFlag, kMode, kDateFormat, kMapPath, kTimeZone, kActiveSat, kActiveSite,
                   kMapName, kViewPoint, kOffset, kInterval, kTime, kResolution, kColor };

// Where a time key's default comes from: the PC clock as it reads (local
// time) or turned into UTC, plus whole days.
enum class TDefaultClock : std::uint8_t { kNone, kLocal, kUtc };

// One key of the parameter file: how a line is told to be it, how its value
// is read, written and defaulted. The table is in writing order; a line is
// taken for the first key, by readRank, that its key contains (a colour key
// must match exactly, after all others), so "TRACKFOOTPRINTCOLOR" is a
// colour and not the footprint mode.
struct TParamKey {
  const char* key;
  const char* written;  // the text a written line starts with; nullptr: never written as one line
  const char* unless;   // not this key when the line's key contains this text
  TKind kind;
  int readRank;         // reading order among the keys that are no colours
  std::uint8_t TParams::*byte = nullptr;  // kFlag, kMode
  std::string TParams::*text = nullptr;   // kName
  double TParams::*day = nullptr;         // kTime
  int slot = -1;                          // kColor
  double def = 0;                         // the default of a flag, mode, number or colour
  TDefaultClock clock = TDefaultClock::kNone;           // kTime: the default's clock
};

constexpr int kColorRank = 1000;

constexpr TParamKey Color(const char* key, const char* written, int slot, double def) {
  return {key, written, nullptr, TKind::kColor, kColorRank, nullptr, nullptr, nullptr, slot, def};
}

constexpr TParamKey kParamKeys[] = {
    {"MAPPATH", "MAPPATH = ", nullptr, TKind::kMapPath, 6},
    {"DIST_KM", "DIST_KM = ", nullptr, TKind::kFlag, 2, &TParams::DistKm, nullptr, nullptr, -1, 1},
    {"TIME_UTC", "TIME_UTC = ", nullptr, TKind::kFlag, 3, &TParams::TimeUtc, nullptr, nullptr, -1, 1},
    {"TIMEZONE", "TIMEZONE = ", nullptr, TKind::kTimeZone, 7},
    {"DATEFORMAT", "DATEFORMAT = ", nullptr, TKind::kDateFormat, 5},
    {"PRIMARYSITENAME", "PRIMARYSITENAME = ", nullptr, TKind::kName, 0, nullptr, &TParams::PrimarySiteName},
    {"SECONDARYSITENAME", "SECONDARYSITENAME = ", nullptr, TKind::kName, 1, nullptr, &TParams::SecondarySiteName},
    {"PRIMARYSAT", "PRIMARYSAT = ", nullptr, TKind::kName, 4, nullptr, &TParams::PrimarySatName},
    {"TRACKMAPNAME", "TRACKMAPNAME = ", nullptr, TKind::kMapName, 10},
    {"TRACKVIEWPOINT", "TRACKVIEWPOINT = ", nullptr, TKind::kViewPoint, 11},
    {"TRACKOFFSET", "TRACKOFFSET = ", nullptr, TKind::kOffset, 12},
    {"TRACKSTARTTIME", "TRACKSTARTTIME = ", nullptr, TKind::kTime, 25, nullptr, nullptr, &TParams::TrackStartTime,
     -1, 0, TDefaultClock::kUtc},
    {"TRACKINTERVAL", "TRACKINTERVAL = ", nullptr, TKind::kInterval, 19},
    {"TRACKFOOTPRINT", "TRACKFOOTPRINT = ", "TRACKFOOTPRINTCOLOR", TKind::kMode, 13, &TParams::TrackFootprint,
     nullptr, nullptr, -1, kModeOff},
    {"TRACKMERCATOR", "TRACKMERCATOR = ", nullptr, TKind::kFlag, 21, &TParams::TrackMercator, nullptr, nullptr, -1, 0},
    {"TRACKALTLINE", "TRACKALTLINE = ", "TRACKALTLINECOLOR", TKind::kMode, 14, &TParams::TrackAltLine, nullptr,
     nullptr, -1, kModeSingle},
    {"TRACKLOSLINE", "TRACKLOSLINE = ", "TRACKLOSLINECOLOR", TKind::kMode, 15, &TParams::TrackLosLine, nullptr,
     nullptr, -1, kModeSingle},
    {"TRACKGROUNDTRACK", "TRACKGROUNDTRACK = ", nullptr, TKind::kMode, 17, &TParams::TrackGroundTrack, nullptr,
     nullptr, -1, kModeOff},
    {"TRACKSPACETRACK", "TRACKSPACETRACK = ", nullptr, TKind::kMode, 16, &TParams::TrackSpaceTrack, nullptr,
     nullptr, -1, kModeCont},
    {"TRACKSUNOK", "TRACKSUNOK = ", nullptr, TKind::kFlag, 22, &TParams::TrackSunOk, nullptr, nullptr, -1, 1},
    {"TRACKREALTIME", "TRACKREALTIME = ", nullptr, TKind::kFlag, 18, &TParams::TrackRealTime, nullptr, nullptr, -1, 0},
    {"TRACKSITEBOXOK", "TRACKSITEBOXOK = ", nullptr, TKind::kFlag, 20, &TParams::TrackSiteBoxOk, nullptr, nullptr, -1,
     1},
    {"TRACKSATNAMESOK", "TRACKSATNAMESOK = ", nullptr, TKind::kFlag, 23, &TParams::TrackSatNamesOk, nullptr, nullptr,
     -1, 1},
    // Written without the blank before "=", as files of this kind always were.
    {"TRACKSITENAMESOK", "TRACKSITENAMESOK= ", nullptr, TKind::kFlag, 24, &TParams::TrackSiteNamesOk, nullptr,
     nullptr, -1, 1},
    {"PREDICTSTART", "PREDICTSTART = ", nullptr, TKind::kTime, 26, nullptr, nullptr, &TParams::PredictStart, -1, 0,
     TDefaultClock::kLocal},
    {"PREDICTSTOP", "PREDICTSTOP = ", nullptr, TKind::kTime, 27, nullptr, nullptr, &TParams::PredictStop, -1, 1,
     TDefaultClock::kLocal},
    {"PREDICTRESOLUTION", "PREDICTRESOLUTION = ", nullptr, TKind::kResolution, 28},
    Color("FRAMECOLOR", "FRAMECOLOR = ", kFrameColor, 7),
    Color("FRAMETITLECOLOR", "FRAMETITLECOLOR = ", kFrameTitleColor, 0),
    Color("HELPBOXCOLOR", "HELPBOXCOLOR = ", kHelpBoxColor, 14),
    Color("HELPTEXTCOLOR", "HELPTEXTCOLOR = ", kHelpTextColor, 0),
    Color("HELPHIGHLIGHTCOLOR", "HELPHIGHLIGHTCOLOR = ", kHelpHighlightColor, 7),
    Color("TRACKSATNAMECOLOR", "TRACKSATNAMECOLOR = ", kTrackSatNameColor, 7),
    Color("TRACKSITENAMECOLOR", "TRACKSITENAMECOLOR = ", kTrackSiteNameColor, 8),
    Color("TRACKTIMEBOXCOLOR", "TRACKTIMEBOXCOLOR = ", kTrackTimeBoxColor, 7),
    Color("TRACKTIMEBOXLABELCOLOR", "TRACKTIMEBOXLABELCOLOR = ", kTrackTimeBoxLabelColor, 4),
    Color("TRACKTIMEBOXTEXTCOLOR", "TRACKTIMEBOXTEXTCOLOR = ", kTrackTimeBoxTextColor, 0),
    Color("TRACKTIMEBOXHILITECOLOR", "TRACKTIMEBOXHILITECOLOR = ", kTrackTimeBoxHiliteColor, 1),
    Color("TRACKSITEBOXCOLOR", "TRACKSITEBOXCOLOR = ", kTrackSiteBoxColor, 7),
    Color("TRACKSITEBOXRINGCOLOR", "TRACKSITEBOXRINGCOLOR = ", kTrackSiteBoxRingColor, 0),
    Color("TRACKSITEBOXLINECOLOR", "TRACKSITEBOXLINECOLOR = ", kTrackSiteBoxLineColor, 8),
    Color("TRACKSITECIRCLEDAYCOLOR", "TRACKSITECIRCLEDAYCOLOR = ", kTrackSiteCircleDayColor, 7),
    Color("TRACKSITECIRCLENITECOLOR", "TRACKSITECIRCLENITECOLOR = ", kTrackSiteCircleNiteColor, 8),
    Color("TRACKPRIMARYSITECOLOR", "TRACKPRIMARYSITECOLOR = ", kTrackPrimarySiteColor, 1),
    Color("TRACKSECONDARYSITECOLOR", "TRACKSECONDARYSITECOLOR = ", kTrackSecondarySiteColor, 2),
    Color("TRACKLOSLINECOLOR", "TRACKLOSLINECOLOR = ", kTrackLosLineColor, 2),
    Color("TRACKSUNCOLOR", "TRACKSUNCOLOR = ", kTrackSunColor, 14),
    Color("TRACKSPACEPOINTCOLOR", "TRACKSPACEPOINTCOLOR = ", kTrackSpacePointColor, 15),
    Color("TRACKGROUNDPOINTCOLOR", "TRACKGROUNDPOINTCOLOR = ", kTrackGroundPointColor, 0),
    Color("TRACKFOOTPRINTCOLOR", "TRACKFOOTPRINTCOLOR = ", kTrackFootprintColor, 14),
    Color("TRACKALTLINECOLOR", "TRACKALTLINECOLOR = ", kTrackAltLineColor, 4),
    // Read, never written; and the map's background has no key at all.
    Color("TRACKSPACECOLOR", nullptr, kTrackSpaceColor, 0),
    Color(nullptr, nullptr, kTrackMapBackColor, 0),
    // The name lists: one line per name, after everything else.
    {"ACTIVESAT", "ACTIVESAT = ", nullptr, TKind::kActiveSat, 8},
    {"ACTIVESITE", "ACTIVESITE = ", nullptr, TKind::kActiveSite, 9},
};

// The keys that are no colours, in reading order.
const std::vector<const TParamKey*>& ReadingOrder() {
  static const std::vector<const TParamKey*> order = [] {
    std::vector<const TParamKey*> v;
    for (const TParamKey& k : kParamKeys)
      if (k.kind != TKind::kColor) v.push_back(&k);
    std::sort(v.begin(), v.end(), [](const TParamKey* a, const TParamKey* b) { return a->readRank < b->readRank; });
    return v;
  }();
  return order;
}

// The key a line's upper-case key stands for, or nullptr.
const TParamKey* FindKey(const std::string& k) {
  for (const TParamKey* key : ReadingOrder()) {
    if (k.find(key->key) == std::string::npos) continue;
    if (key->unless != nullptr && k.find(key->unless) != std::string::npos) continue;
    return key;
  }
  return nullptr;
}

const TParamKey* FindColorKey(const std::string& key) {
  for (const TParamKey& c : kParamKeys)
    if (c.kind == TKind::kColor && c.key != nullptr && key == c.key) return &c;
  return nullptr;
}

// A decimal number: sign, digits, a point, an exponent; nothing else, and
// it must be finite.
bool ParseNumber(const std::string& text, double& value) {
  if (text.empty() || text.find_first_not_of("+-.0123456789Ee") != std::string::npos) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end != begin + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// A whole number (optional sign and digits).
bool ParseWhole(const std::string& text, long long& value) {
  size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i >= text.size() || text.size() - i > 18 || text.find_first_not_of("0123456789", i) != std::string::npos)
    return false;
  value = std::strtoll(text.c_str(), nullptr, 10);
  return true;
}

bool ParseBounded(const std::string& text, double lo, double hi, double& value) {
  double v = 0;
  if (!ParseNumber(text, v) || v < lo || v > hi) return false;
  value = v;
  return true;
}

// Truncated toward zero; false when it does not fit the integer type.
template <class TInt>
bool ParseTruncated(const std::string& text, TInt& value) {
  double v = 0;
  if (!ParseNumber(text, v)) return false;
  double t = std::trunc(v);
  if (t < static_cast<double>(std::numeric_limits<TInt>::min()) ||
      t > static_cast<double>(std::numeric_limits<TInt>::max()))
    return false;
  value = static_cast<TInt>(t);
  return true;
}

bool ParseFlag(const std::string& v, std::uint8_t& field) {
  if (v == "YES" || v == "ON") field = 1;
  else if (v == "NO" || v == "OFF") field = 0;
  else return false;
  return true;
}

bool ParseMode(const std::string& v, std::uint8_t& field) {
  for (std::uint8_t m = 0; m < 5; ++m) {
    if (v == kModeWords[m]) {
      field = m;
      return true;
    }
  }
  return false;
}

std::string Cut(std::string s) {
  if (s.size() > kMaxParamText) s.resize(kMaxParamText);
  return s;
}

std::string TrimBoth(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool InsertName(std::vector<std::string>& names, const std::string& name) {
  if (name.empty() || names.size() >= static_cast<size_t>(kListLimit)) return false;
  // Sorted, each name once, as the program's name lists keep them.
  auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.insert(at, name);
  return true;
}

bool ParseColor(TParams& p, const std::string& k) {
  size_t eq = k.find('=');
  std::string key = k.substr(0, eq);
  std::string value = k.substr(eq + 1);
  if (key.empty() || value.empty()) return true;
  const TParamKey* c = FindColorKey(key);
  if (c == nullptr) return true;  // an unknown key is ignored, not rejected
  long long n = 0;
  // A value that is no colour number stores colour 0.
  p.Colors[static_cast<size_t>(c->slot)] = (ParseWhole(value, n) && n >= 0 && n <= 15) ? static_cast<int>(n) : 0;
  return true;
}

// Comma-separated values; each converts and is stored in turn, and the
// first that fails ends the line.
template <class TStoreEach>
bool ParseList(const std::string& v, int count, TStoreEach storeEach) {
  size_t start = 0;
  for (int i = 0; i < count; ++i) {
    if (start > v.size()) return false;
    size_t comma = v.find(',', start);
    std::string piece = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!storeEach(i, piece)) return false;
    start = comma == std::string::npos ? v.size() + 1 : comma + 1;
  }
  return true;
}

double Through48(double x) {
  TReal48 b;
  if (!DoubleToReal48(x, b)) return x;
  return Real48ToDouble(b);
}

std::string Fixed(double x, int w, int d) {
  char buf[400];
  if (x == 0) x = 0;
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, x);
  return buf;
}

std::string YesNo(std::uint8_t flag) { return flag ? "YES" : "NO"; }

// The value text a key is written with (the name lists excepted).
std::string WrittenValue(const TParamKey& k, const TParams& p) {
  auto real = [](double x, int w, int d) { return FormatReal(Through48(x), w, d); };
  switch (k.kind) {
    case TKind::kMapPath: return p.MapPath;
    case TKind::kFlag: return YesNo(p.*k.byte);
    case TKind::kMode: return ModeWord(p.*k.byte);
    case TKind::kTimeZone: return IntText5(p.TimeZoneHours);
    case TKind::kDateFormat: return IntText5(p.DateFormat);
    case TKind::kName: return TrimLeft(p.*k.text);
    case TKind::kMapName: return p.TrackMapName;
    case TKind::kViewPoint:
      return Fixed(Through48(p.TrackViewLat * kRadToDeg), 7, 2) + ", " +
             Fixed(Through48(p.TrackViewLon * kRadToDeg), 7, 2) + ", " + real(p.TrackViewDist, 12, 0);
    case TKind::kOffset: return IntText5(p.TrackOffsetX) + ", " + IntText5(p.TrackOffsetY);
    case TKind::kTime: return real(p.*k.day, 18, 11);
    case TKind::kInterval: return real(p.TrackInterval * 86400, 12, 1);
    case TKind::kResolution: return real(p.PredictResolution, 10, 8);
    case TKind::kColor: return IntText5(p.Colors[static_cast<size_t>(k.slot)]);
    case TKind::kActiveSat:
    case TKind::kActiveSite: break;
  }
  return {};
}

}  // namespace

const char* ModeWord(std::uint8_t mode) { return mode < 5 ? kModeWords[mode] : "OFF"; }

void NewParams(TParams& p) {
  p = TParams{};
  const double clock = SecondsToDays(dos::CurrentTime());
  for (const TParamKey& k : kParamKeys) {
    switch (k.kind) {
      case TKind::kFlag:
      case TKind::kMode: p.*k.byte = static_cast<std::uint8_t>(k.def); break;
      case TKind::kColor: p.Colors[static_cast<size_t>(k.slot)] = static_cast<std::int32_t>(k.def); break;
      case TKind::kTime: p.*k.day = (k.clock == TDefaultClock::kUtc ? dos::LocalToUtc(clock) : clock) + k.def; break;
      // Until a TIMEZONE line says otherwise, the zone in force is the one the
      // file gets, so the next run does not take UTC for local time.
      case TKind::kTimeZone: p.TimeZoneHours = static_cast<std::int32_t>(std::nearbyint(dos::ZoneOffset / 3600.0)); break;
      case TKind::kMapPath: p.MapPath = ".\\maps\\"; break;
      case TKind::kMapName: p.TrackMapName = "map1"; break;
      case TKind::kViewPoint:
        p.TrackViewLat = 30 * kDegToRad;
        p.TrackViewLon = -90 * kDegToRad;
        p.TrackViewDist = 300000;
        break;
      case TKind::kInterval: p.TrackInterval = kSecondDays; break;
      case TKind::kResolution: p.PredictResolution = kWrittenMinute; break;
      case TKind::kName:
      case TKind::kDateFormat:
      case TKind::kOffset:
      case TKind::kActiveSat:
      case TKind::kActiveSite: break;  // empty and zero, as the record starts
    }
  }
}

bool ParseParamLine(TParamRead& r, const std::string& line) {
  TParams& p = r.params;
  size_t lineEq = line.find('=');
  if (lineEq == std::string::npos) return false;
  const std::string k = NameKey(line);
  const TParamKey* found = FindKey(k);
  if (found == nullptr) return ParseColor(p, k);

  const std::string v = Cut(k.substr(k.find('=') + 1));
  const std::string name = Cut(TrimBoth(line.substr(lineEq + 1)));
  switch (found->kind) {
    case TKind::kName:
      p.*found->text = name;
      return true;
    case TKind::kActiveSat:
      return InsertName(r.activeSats, name);
    case TKind::kActiveSite:
      return InsertName(r.activeSites, name);
    case TKind::kFlag:
      return ParseFlag(v, p.*found->byte);
    case TKind::kMode:
      return ParseMode(v, p.*found->byte);
    case TKind::kDateFormat: {
      std::int16_t f = 0;
      // Only the date orders there are.
      if (!ParseTruncated(v, f) || f < kDateMDY || f > kDateYMD) return false;
      p.DateFormat = f;
      return true;
    }
    case TKind::kMapPath:
      p.MapPath = (!v.empty() && v.back() == '\\') ? v : v.substr(0, kMaxParamText - 1) + "\\";
      return true;
    case TKind::kTimeZone: {
      double h = 0;
      if (!ParseBounded(v, -kMaxZoneHours, kMaxZoneHours, h)) return false;
      p.TimeZoneHours = static_cast<std::int32_t>(std::nearbyint(h));
      r.zoneOffset = static_cast<std::int32_t>(std::nearbyint(h * 3600));
      return true;
    }
    case TKind::kMapName:
      p.TrackMapName = v;
      return true;
    case TKind::kViewPoint:
      return ParseList(v, 3, [&](int i, const std::string& piece) {
        double x = 0;
        if (!ParseBounded(piece, -kMaxDistance, kMaxDistance, x)) return false;
        if (i == 0) p.TrackViewLat = ClampLatitude(x * kDegToRad);
        else if (i == 1) p.TrackViewLon = NormAngleSigned(x * kDegToRad);
        else p.TrackViewDist = x;
        return true;
      });
    case TKind::kOffset:
      return ParseList(v, 2, [&](int i, const std::string& piece) {
        std::int32_t n = 0;
        if (!ParseTruncated(piece, n)) return false;
        (i == 0 ? p.TrackOffsetX : p.TrackOffsetY) = n;
        return true;
      });
    case TKind::kInterval: {
      double s = 0;
      if (!ParseBounded(v, -kMaxSeconds, kMaxSeconds, s)) return false;
      p.TrackInterval = s / 86400;
      return true;
    }
    case TKind::kTime:
      return ParseBounded(v, -kMaxDayNumber, kMaxDayNumber, p.*found->day);
    case TKind::kResolution:
      // A negative step would never reach the stop time.
      return ParseBounded(v, 0, kMaxDayNumber, p.PredictResolution);
    case TKind::kColor:
      break;
  }
  return false;
}

bool IsParamKeyLine(const std::string& line) {
  size_t lineEq = line.find('=');
  if (lineEq == std::string::npos) return false;
  const std::string key = NameKey(line.substr(0, lineEq));
  if (key.empty()) return false;
  for (const TParamKey* k : ReadingOrder())
    if (key.find(k->key) != std::string::npos) return true;
  return FindColorKey(key) != nullptr;
}

std::optional<TParamRead> LoadParamFile(const TParams& over, const std::string& name) {
  dos::TTextReader in;
  if (in.Open(name) != dos::kOk) return std::nullopt;
  TParamRead r;
  r.params = over;
  std::string line;
  while (in.ReadLine(line)) {
    // A line is read into a text of at most 255 characters.
    if (line.size() > kMaxParamText) line.resize(kMaxParamText);
    if (line.empty() || line[0] == '#') continue;
    ParseParamLine(r, line);
  }
  in.Close();
  return r;
}

void ApplyParamRead(TParams& p, const TParamRead& r) {
  p = r.params;
  if (r.zoneOffset) dos::ZoneOffset = *r.zoneOffset;
  // The active marks follow the file's lists: the master lists' marks are
  // set from the names when the views open them.
  if (MasterSatList) DeselectAll(*MasterSatList);
  if (MasterSiteList) DeselectAll(*MasterSiteList);
  ActiveSatNames.FreeAll();
  ActiveSiteNames.FreeAll();
  for (const std::string& n : r.activeSats) ActiveSatNames.InsertStr(n);
  for (const std::string& n : r.activeSites) ActiveSiteNames.InsertStr(n);
  if (&p == &Params) ParamsReplaced();
}

bool ReadParamFile(TParams& p, const std::string& name) {
  std::optional<TParamRead> r = LoadParamFile(p, name);
  if (!r) return false;
  ApplyParamRead(p, *r);
  return true;
}

bool WriteParamFile(const TParams& p, const std::string& name, int* dosError) {
  dos::TTextWriter out;
  auto failed = [&](int rc) {
    if (dosError) *dosError = rc;
    return false;
  };
  if (int rc = out.CreateReplacing(name); rc != dos::kOk) return failed(rc);
  for (const TParamKey& k : kParamKeys) {
    if (k.written == nullptr) continue;
    if (k.kind == TKind::kActiveSat) {
      for (int i = 0; i < ActiveSatNames.Count(); ++i) out.WriteLine(k.written + *ActiveSatNames.StrAt(i));
    } else if (k.kind == TKind::kActiveSite) {
      for (int i = 0; i < ActiveSiteNames.Count(); ++i) out.WriteLine(k.written + *ActiveSiteNames.StrAt(i));
    } else {
      out.WriteLine(k.written + WrittenValue(k, p));
    }
  }
  if (int rc = out.Close(); rc != dos::kOk) return failed(rc);
  return true;
}
