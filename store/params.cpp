#include "store/params.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/text/real48.h"
#include "common/text/text.h"
#include "orbit/clock.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"
#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"
#include "store/satdb.h"
#include "store/sitedb.h"

TParams Params;
tv::TStringCollection ActiveSatNames(kMaxActiveNames, 1);
tv::TStringCollection ActiveSiteNames(kMaxActiveNames, 1);
std::string CurrentParamFile = kDefaultParamFile;

namespace {

// Bounds that keep values the other parts compute with finite and in range.
constexpr double kMaxDayNumber = 1e6;
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxDistance = 1e9;
constexpr double kMaxZoneHours = 24;

const char* const kModeWords[] = {"CONT", "SINGLE", "CVIS", "SVIS", "OFF"};

struct TColorKey {
  const char* key;
  int slot;
};
// Reading order is immaterial (exact match); this is the writing order.
constexpr TColorKey kWrittenColors[] = {
    {"FRAMECOLOR", kFrameColor},
    {"FRAMETITLECOLOR", kFrameTitleColor},
    {"HELPBOXCOLOR", kHelpBoxColor},
    {"HELPTEXTCOLOR", kHelpTextColor},
    {"HELPHIGHLIGHTCOLOR", kHelpHighlightColor},
    {"TRACKSATNAMECOLOR", kTrackSatNameColor},
    {"TRACKSITENAMECOLOR", kTrackSiteNameColor},
    {"TRACKTIMEBOXCOLOR", kTrackTimeBoxColor},
    {"TRACKTIMEBOXLABELCOLOR", kTrackTimeBoxLabelColor},
    {"TRACKTIMEBOXTEXTCOLOR", kTrackTimeBoxTextColor},
    {"TRACKTIMEBOXHILITECOLOR", kTrackTimeBoxHiliteColor},
    {"TRACKSITEBOXCOLOR", kTrackSiteBoxColor},
    {"TRACKSITEBOXRINGCOLOR", kTrackSiteBoxRingColor},
    {"TRACKSITEBOXLINECOLOR", kTrackSiteBoxLineColor},
    {"TRACKSITECIRCLEDAYCOLOR", kTrackSiteCircleDayColor},
    {"TRACKSITECIRCLENITECOLOR", kTrackSiteCircleNiteColor},
    {"TRACKPRIMARYSITECOLOR", kTrackPrimarySiteColor},
    {"TRACKSECONDARYSITECOLOR", kTrackSecondarySiteColor},
    {"TRACKLOSLINECOLOR", kTrackLosLineColor},
    {"TRACKSUNCOLOR", kTrackSunColor},
    {"TRACKSPACEPOINTCOLOR", kTrackSpacePointColor},
    {"TRACKGROUNDPOINTCOLOR", kTrackGroundPointColor},
    {"TRACKFOOTPRINTCOLOR", kTrackFootprintColor},
    {"TRACKALTLINECOLOR", kTrackAltLineColor},
};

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

bool InsertName(tv::TStringCollection& names, const std::string& name) {
  if (name.empty() || names.Count() >= kMaxActiveNames) return false;
  names.InsertStr(name);  // an equal name already there: nothing to do
  return true;
}

bool ParseColor(TParams& p, const std::string& k) {
  size_t eq = k.find('=');
  std::string key = k.substr(0, eq);
  std::string value = k.substr(eq + 1);
  if (key.empty() || value.empty()) return true;
  int slot = -1;
  if (key == "TRACKSPACECOLOR") slot = kTrackSpaceColor;
  for (const TColorKey& c : kWrittenColors)
    if (key == c.key) slot = c.slot;
  if (slot < 0) return true;  // an unknown key is ignored, not rejected
  long long n = 0;
  // A value that is no colour number stores colour 0.
  p.Colors[static_cast<size_t>(slot)] = (ParseWhole(value, n) && n >= 0 && n <= 15) ? static_cast<int>(n) : 0;
  return true;
}

enum class TKind { kName, kFlag, kMode, kDateFormat, kMapPath, kTimeZone, kActiveSat, kActiveSite,
                   kMapName, kViewPoint, kOffset, kInterval, kTime, kResolution };

struct TKey {
  const char* key;
  const char* unless;  // not this key when K contains this text
  TKind kind;
  // The field of the keys that have one of their own.
  std::uint8_t TParams::*byte = nullptr;  // kFlag, kMode
  std::string TParams::*text = nullptr;   // kName
  double TParams::*day = nullptr;         // kTime
};

// The order decides which key a line is taken for.
constexpr TKey kKeys[] = {
    {"PRIMARYSITENAME", nullptr, TKind::kName, nullptr, &TParams::PrimarySiteName},
    {"SECONDARYSITENAME", nullptr, TKind::kName, nullptr, &TParams::SecondarySiteName},
    {"DIST_KM", nullptr, TKind::kFlag, &TParams::DistKm},
    {"TIME_UTC", nullptr, TKind::kFlag, &TParams::TimeUtc},
    {"PRIMARYSAT", nullptr, TKind::kName, nullptr, &TParams::PrimarySatName},
    {"DATEFORMAT", nullptr, TKind::kDateFormat},
    {"MAPPATH", nullptr, TKind::kMapPath},
    {"TIMEZONE", nullptr, TKind::kTimeZone},
    {"ACTIVESAT", nullptr, TKind::kActiveSat},
    {"ACTIVESITE", nullptr, TKind::kActiveSite},
    {"TRACKMAPNAME", nullptr, TKind::kMapName},
    {"TRACKVIEWPOINT", nullptr, TKind::kViewPoint},
    {"TRACKOFFSET", nullptr, TKind::kOffset},
    {"TRACKFOOTPRINT", "TRACKFOOTPRINTCOLOR", TKind::kMode, &TParams::TrackFootprint},
    {"TRACKALTLINE", "TRACKALTLINECOLOR", TKind::kMode, &TParams::TrackAltLine},
    {"TRACKLOSLINE", "TRACKLOSLINECOLOR", TKind::kMode, &TParams::TrackLosLine},
    {"TRACKSPACETRACK", nullptr, TKind::kMode, &TParams::TrackSpaceTrack},
    {"TRACKGROUNDTRACK", nullptr, TKind::kMode, &TParams::TrackGroundTrack},
    {"TRACKREALTIME", nullptr, TKind::kFlag, &TParams::TrackRealTime},
    {"TRACKINTERVAL", nullptr, TKind::kInterval},
    {"TRACKSITEBOXOK", nullptr, TKind::kFlag, &TParams::TrackSiteBoxOk},
    {"TRACKMERCATOR", nullptr, TKind::kFlag, &TParams::TrackMercator},
    {"TRACKSUNOK", nullptr, TKind::kFlag, &TParams::TrackSunOk},
    {"TRACKSATNAMESOK", nullptr, TKind::kFlag, &TParams::TrackSatNamesOk},
    {"TRACKSITENAMESOK", nullptr, TKind::kFlag, &TParams::TrackSiteNamesOk},
    {"TRACKSTARTTIME", nullptr, TKind::kTime, nullptr, nullptr, &TParams::TrackStartTime},
    {"PREDICTSTART", nullptr, TKind::kTime, nullptr, nullptr, &TParams::PredictStart},
    {"PREDICTSTOP", nullptr, TKind::kTime, nullptr, nullptr, &TParams::PredictStop},
    {"PREDICTRESOLUTION", nullptr, TKind::kResolution},
};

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

}  // namespace

const char* ModeWord(std::uint8_t mode) { return mode < 5 ? kModeWords[mode] : "OFF"; }

void NewParams(TParams& p) {
  p = TParams{};
  // Until a TIMEZONE line says otherwise, the zone in force is the one the
  // file gets, so the next run does not take UTC for local time.
  p.TimeZoneHours = static_cast<std::int32_t>(std::nearbyint(ZoneOffset / 3600.0));
  p.MapPath = ".\\maps\\";
  p.TrackMapName = "map1";
  double clock = SecondsToDays(CurrentTime());
  p.TrackStartTime = LocalToUtc(clock);
  p.TrackViewLat = 30 * kDegToRad;
  p.TrackViewLon = -90 * kDegToRad;
  p.TrackViewDist = 300000;
  p.TrackInterval = 1.0 / 86400;
  p.PredictResolution = 0.00069444444445;
  p.PredictStart = clock;
  p.PredictStop = clock + 1.0;
  const std::pair<int, int> colors[] = {
      {kFrameColor, 7}, {kFrameTitleColor, 0}, {kHelpBoxColor, 14}, {kHelpTextColor, 0},
      {kHelpHighlightColor, 7}, {kTrackSiteBoxColor, 7}, {kTrackSiteBoxLineColor, 8},
      {kTrackSiteBoxRingColor, 0}, {kTrackSiteCircleDayColor, 7}, {kTrackSiteCircleNiteColor, 8},
      {kTrackTimeBoxColor, 7}, {kTrackTimeBoxLabelColor, 4}, {kTrackTimeBoxHiliteColor, 1},
      {kTrackTimeBoxTextColor, 0}, {kTrackPrimarySiteColor, 1}, {kTrackSecondarySiteColor, 2},
      {kTrackSatNameColor, 7}, {kTrackSiteNameColor, 8}, {kTrackSunColor, 14}, {kTrackMapBackColor, 0},
      {kTrackSpaceColor, 0}, {kTrackAltLineColor, 4}, {kTrackLosLineColor, 2}, {kTrackSpacePointColor, 15},
      {kTrackGroundPointColor, 0}, {kTrackFootprintColor, 14},
  };
  for (auto [slot, color] : colors) p.Colors[static_cast<size_t>(slot)] = color;
}

bool ParseParamLine(TParams& p, const std::string& line) {
  size_t lineEq = line.find('=');
  if (lineEq == std::string::npos) return false;
  const std::string k = NameKey(line);
  const TKey* found = nullptr;
  for (const TKey& key : kKeys) {
    if (k.find(key.key) == std::string::npos) continue;
    if (key.unless != nullptr && k.find(key.unless) != std::string::npos) continue;
    found = &key;
    break;
  }
  if (found == nullptr) return ParseColor(p, k);

  const std::string v = Cut(k.substr(k.find('=') + 1));
  const std::string name = Cut(TrimBoth(line.substr(lineEq + 1)));
  switch (found->kind) {
    case TKind::kName:
      p.*found->text = name;
      return true;
    case TKind::kActiveSat:
      return InsertName(ActiveSatNames, name);
    case TKind::kActiveSite:
      return InsertName(ActiveSiteNames, name);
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
      ZoneOffset = static_cast<std::int32_t>(std::nearbyint(h * 3600));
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
  }
  return false;
}

bool IsParamKeyLine(const std::string& line) {
  size_t lineEq = line.find('=');
  if (lineEq == std::string::npos) return false;
  const std::string key = NameKey(line.substr(0, lineEq));
  if (key.empty()) return false;
  for (const TKey& k : kKeys)
    if (key.find(k.key) != std::string::npos) return true;
  if (key == "TRACKSPACECOLOR") return true;
  for (const TColorKey& c : kWrittenColors)
    if (key == c.key) return true;
  return false;
}

bool ReadParamFile(TParams& p, const std::string& name) {
  dos::TTextReader in;
  if (in.Open(name) != dos::kOk) return false;
  if (MasterSatList) DeselectAll(*MasterSatList);
  if (MasterSiteList) DeselectAll(*MasterSiteList);
  ActiveSatNames.FreeAll();
  ActiveSiteNames.FreeAll();
  std::string line;
  while (in.ReadLine(line)) {
    // A line is read into a text of at most 255 characters.
    if (line.size() > kMaxParamText) line.resize(kMaxParamText);
    if (line.empty() || line[0] == '#') continue;
    ParseParamLine(p, line);
  }
  in.Close();
  return true;
}

bool WriteParamFile(const TParams& p, const std::string& name, int* dosError) {
  dos::TTextWriter out;
  auto failed = [&](int rc) {
    if (dosError) *dosError = rc;
    return false;
  };
  if (int rc = out.CreateReplacing(name); rc != dos::kOk) return failed(rc);
  auto line = [&](const char* key, const std::string& value) { out.WriteLine(std::string(key) + value); };
  auto real = [](double x, int w, int d) { return FormatReal(Through48(x), w, d); };
  line("MAPPATH = ", p.MapPath);
  line("DIST_KM = ", YesNo(p.DistKm));
  line("TIME_UTC = ", YesNo(p.TimeUtc));
  line("TIMEZONE = ", IntText5(p.TimeZoneHours));
  line("DATEFORMAT = ", IntText5(p.DateFormat));
  line("PRIMARYSITENAME = ", TrimLeft(p.PrimarySiteName));
  line("SECONDARYSITENAME = ", TrimLeft(p.SecondarySiteName));
  line("PRIMARYSAT = ", TrimLeft(p.PrimarySatName));
  line("TRACKMAPNAME = ", p.TrackMapName);
  line("TRACKVIEWPOINT = ", Fixed(Through48(p.TrackViewLat * kRadToDeg), 7, 2) + ", " +
                                Fixed(Through48(p.TrackViewLon * kRadToDeg), 7, 2) + ", " +
                                real(p.TrackViewDist, 12, 0));
  line("TRACKOFFSET = ", IntText5(p.TrackOffsetX) + ", " + IntText5(p.TrackOffsetY));
  line("TRACKSTARTTIME = ", real(p.TrackStartTime, 18, 11));
  line("TRACKINTERVAL = ", real(p.TrackInterval * 86400, 12, 1));
  line("TRACKFOOTPRINT = ", ModeWord(p.TrackFootprint));
  line("TRACKMERCATOR = ", YesNo(p.TrackMercator));
  line("TRACKALTLINE = ", ModeWord(p.TrackAltLine));
  line("TRACKLOSLINE = ", ModeWord(p.TrackLosLine));
  line("TRACKGROUNDTRACK = ", ModeWord(p.TrackGroundTrack));
  line("TRACKSPACETRACK = ", ModeWord(p.TrackSpaceTrack));
  line("TRACKSUNOK = ", YesNo(p.TrackSunOk));
  line("TRACKREALTIME = ", YesNo(p.TrackRealTime));
  line("TRACKSITEBOXOK = ", YesNo(p.TrackSiteBoxOk));
  line("TRACKSATNAMESOK = ", YesNo(p.TrackSatNamesOk));
  line("TRACKSITENAMESOK= ", YesNo(p.TrackSiteNamesOk));
  line("PREDICTSTART = ", real(p.PredictStart, 18, 11));
  line("PREDICTSTOP = ", real(p.PredictStop, 18, 11));
  line("PREDICTRESOLUTION = ", real(p.PredictResolution, 10, 8));
  for (const TColorKey& c : kWrittenColors)
    line((std::string(c.key) + " = ").c_str(), IntText5(p.Colors[static_cast<size_t>(c.slot)]));
  for (int i = 0; i < ActiveSatNames.Count(); ++i) line("ACTIVESAT = ", *ActiveSatNames.StrAt(i));
  for (int i = 0; i < ActiveSiteNames.Count(); ++i) line("ACTIVESITE = ", *ActiveSiteNames.StrAt(i));
  if (int rc = out.Close(); rc != dos::kOk) return failed(rc);
  return true;
}
