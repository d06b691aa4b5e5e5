/*
 * Formats satellite and site readouts as fixed-width strings. Readouts stay in km and degrees; the
 * conversion to miles or feet happens here, at the last step, so switching units never alters the
 * underlying numbers. The initial texts run default-constructed readouts through the same
 * formatters, which keeps their widths equal to those of live values.
 */
#include "texttrack/track_texts.h"

#include <cmath>
#include <numbers>

#include "common/text/text.h"
#include "orbit/observer.h"
#include "orbit/timebase.h"
#include "store/site.h"
#include "platform/dos/clock.h"

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

double Distance(double km, bool metric) { return metric ? km : km * kMilesPerKm; }

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

const char* SunText(bool sunlit) { return sunlit ? " YES" : " NO "; }

// The sign comes from the interval itself, and zero counts as '+'. The magnitude is broken down as
// a time of day, so whole days drop out: -0.0625 gives "-01:30:00" and 1.25 gives "+06:00:00".
std::string IntervalText(double interval) {
  TTimeRec rec;
  UnixToTimeRec(DaysToSeconds(std::fabs(interval)), rec);
  std::string s(1, interval >= 0 ? '+' : '-');
  s += TwoDigits(rec.Hour);
  s += ':';
  s += TwoDigits(rec.Min);
  s += ':';
  s += TwoDigits(rec.Sec);
  return s;
}

void TrackDateTime(double t, bool timeUtc, int dateFormat, std::string& date, std::string& time) {
  FormatDateTime(timeUtc ? t : dos::UtcToLocal(t), dateFormat, date, time);
}

std::string SitePositionLine(const TSite* site, bool km) {
  if (!site) return "Lat:  Lon:   Ht: ";
  const TVector g = FixedToGeodetic(site->FixedPos);
  // The geodetic height is in km, hence the factor before showing metres or feet.
  const double metres = g.z * 1000;
  return "Lat: " + FormatReal(g.x * kDegPerRad, 5, 1) + " Lon: " + FormatReal(g.y * kDegPerRad, 6, 1) +
         (km ? " Ht [M]:" + FormatReal(metres, 5, 0) : " Ht [F]:" + FormatReal(metres * kFeetPerMetre, 5, 0));
}

TSatTexts SatTexts(const TSatReadout& r, bool km) {
  return {FormatReal(r.latitude, 6, 2), FormatReal(r.longitude, 7, 2), FormatReal(Distance(r.altitude, km), 9, 2),
          FormatReal(r.phase, 3, 0), SunText(r.sunlit)};
}

TSiteTexts SiteTexts(const TSiteReadout& r, bool km) {
  return {FormatReal(r.azimuth, 6, 2),
          FormatReal(r.elevation, 5, 2),
          FormatReal(Distance(r.range, km), 8, 1),
          FormatReal(Distance(r.rangeRate, km), 5, 2),
          FormatReal(r.freq1, 11, 6),
          FormatReal(r.freq2, 11, 6),
          SunText(r.sunlit)};
}

TSatTexts InitialSatTexts(bool km) {
  TSatTexts t = SatTexts(TSatReadout{}, km);
  // Four blanks match the width of " YES" and " NO ".
  t.inSun = "    ";
  return t;
}

TSiteTexts InitialSiteTexts(bool km) {
  TSiteTexts t = SiteTexts(TSiteReadout{}, km);
  t.inSun = "    ";
  return t;
}
