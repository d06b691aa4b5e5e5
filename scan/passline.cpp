/*
 * Makes the text lines of a scan: a pass's summary, the progress line and the line of a single
 * point. SummarizePass first reduces a pass to values, and FormatPassLineInto then lays them out
 * in fixed columns. Sunlight is tested with inertial positions and look angles with Earth-fixed
 * ones, so a site is turned into the inertial frame before its own light test. A missing site
 * leaves blanks of the same width, which keeps the columns in place.
 */
#include "scan/passline.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "common/text/text.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/scanstep.h"
#include "orbit/timebase.h"
#include "scan/steplight.h"
#include "store/site.h"
#include "platform/dos/clock.h"

void TimeTexts(double t, const TTimeStyle& style, std::string& date, std::string& time) {
  FormatDateTime(style.utc ? t : dos::UtcToLocal(t), style.dateFormat, date, time);
}

namespace {

// The sun and the Earth's turn are worked out once for the point and both
// sites.
bool SeenInDarkness(const TSatState& st, const TScanSites& sites, const TStepLights* lights) {
  // A light found for this time answers for the sites through siteDark, and sites is not
  // consulted. The table must therefore have been made for the same sites. When it has no entry,
  // the sun is worked out below.
  if (const TStepLight* light = lights != nullptr ? lights->At(st.Time) : nullptr)
    return light->siteDark && IsSunlit(st.Pos, light->sun);
  TSunPlace sun = SunPlace(st.Time);
  // A satellite in shadow settles the answer before the Earth's turn is needed.
  if (!IsSunlit(st.Pos, sun)) return false;
  if (sites.primary == nullptr && sites.secondary == nullptr) return false;
  TEarthTurn turn = EarthTurn(st.Time);
  auto dark = [&](const TSite* site) {
    // A site counts as dark when its own position is not sunlit, by the same test as the
    // satellite. Both must use the one sun and frame.
    return site != nullptr && !IsSunlit(FixedToInertial(site->FixedPos, turn), sun);
  };
  return dark(sites.primary) || dark(sites.secondary);
}

// The text's first 255 characters, then spaces to width: PadRight, made in
// the line itself.
void AppendPadRight(std::string& line, std::string_view s, std::size_t width) {
  s = s.substr(0, 255);
  line += s;
  // Text longer than width is kept whole and pushes later columns to the right.
  if (s.size() < width) line.append(width - s.size(), ' ');
}

// Spaces to width, then the text's first 255 characters: PadLeft, made in
// the line itself.
void AppendPadLeft(std::string& line, std::string_view s, std::size_t width) {
  s = s.substr(0, 255);
  if (s.size() < width) line.append(width - s.size(), ' ');
  line += s;
}

// At least two digits.
void AppendTwoDigits(std::string& line, long v) {
  char buf[24];
  // to_chars writes no terminating zero; end alone marks where the digits stop.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) end = buf;
  if (end - buf < 2) line += '0';
  line.append(buf, end);
}

// Hours, minutes and seconds of a duration, padded to width. Passes of a
// day or more keep counting hours rather than starting again at 00.
void AppendDuration(std::string& line, double days, std::size_t width) {
  std::int32_t seconds = DaysToSeconds(days);
  TTimeRec rec;
  UnixToTimeRec(seconds, rec);
  // The record's hour starts again each day, so whole days are added back: 90000 seconds give 1 +
  // 24 = 25 hours. A negative duration adds no days.
  long hours = rec.Hour + 24L * ((seconds < 0 ? 0 : seconds) / 86400);
  std::size_t from = line.size();
  AppendTwoDigits(line, hours);
  line += ':';
  AppendTwoDigits(line, rec.Min);
  line += ':';
  AppendTwoDigits(line, rec.Sec);
  std::size_t made = line.size() - from;
  if (made < width) line.append(width - made, ' ');
}

// The highest elevation in degrees; 0 without a site.
double MaxElevation(const TSite* site, const TPass& pass) {
  if (site == nullptr) return 0;
  return HighestElevation(site->FixedPos, pass.points) * kRadToDeg;
}

// Blanks tell a missing site from a site whose highest elevation is 0.0.
void AppendMaxElevation(std::string& line, const TSite* site, double best, std::size_t width) {
  if (site == nullptr) {
    line.append(width, ' ');
    return;
  }
  AppendPadLeft(line, FormatReal(best, 4, 1), width);
}

}  // namespace

TPassSummary SummarizePass(const TPass& pass, const TScanSites& sites, const TStepLights* lights) {
  TPassSummary s;
  const std::vector<TSatState>& pts = pass.points;
  for (const TSatState& st : pts) {
    if (SeenInDarkness(st, sites, lights)) {
      s.seenInDark = true;
      break;
    }
  }
  // Only the first two points decide, so a pass that turns near a pole keeps the direction it
  // began with. Equal values count as 'S'.
  if (pts.size() >= 2) s.direction = SubPoint(pts[1].FixedPos).x > SubPoint(pts[0].FixedPos).x ? 'N' : 'S';
  if (!pts.empty()) {
    // The points are in time order, so the ends of the vector are AOS and LOS. Both are times of
    // scan steps, no finer than the scan itself.
    s.aos = pts.front().Time;
    s.los = pts.back().Time;
  }
  s.primaryMaxElevation = MaxElevation(sites.primary, pass);
  s.secondaryMaxElevation = MaxElevation(sites.secondary, pass);
  return s;
}

void FormatPassLineInto(const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                        const TStepLights* lights, std::string& line) {
  const TPassSummary s = SummarizePass(pass, sites, lights);
  line.clear();
  line.reserve(kPassLineReserve);
  // The columns add up to 74: 1 for the mark, 3 for the direction, 16 for the name, 40 for times
  // and duration, 5 and 9 for the elevations.
  line += s.seenInDark ? '*' : ' ';
  if (s.direction != 0)
    line += s.direction == 'N' ? "NB " : "SB ";
  else
    line += "   ";
  AppendPadRight(line, std::string_view(pass.name).substr(0, 14), 16);
  if (pass.points.empty()) {
    // Stands for the four columns of ten below: date, AOS, LOS and duration.
    line.append(40, ' ');
  } else {
    std::string date, time, losDate, losTime;
    TimeTexts(s.aos, style, date, time);
    TimeTexts(s.los, style, losDate, losTime);
    AppendPadRight(line, date, 10);
    AppendPadRight(line, time, 10);
    // The LOS goes without its date: a pass over midnight shows a LOS time smaller than its AOS
    // time.
    AppendPadRight(line, losTime, 10);
    AppendDuration(line, s.los - s.aos, 10);
  }
  AppendMaxElevation(line, sites.primary, s.primaryMaxElevation, 5);
  AppendMaxElevation(line, sites.secondary, s.secondaryMaxElevation, 9);
}

std::string FormatPassLine(const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                           const TStepLights* lights) {
  std::string line;
  FormatPassLineInto(pass, sites, style, lights, line);
  return line;
}

std::string ProgressLine(const std::string& satName, double t, bool visible, const TTimeStyle& style) {
  std::string date, time;
  TimeTexts(t, style, date, time);
  // The name is cut but not padded, so the time moves left after a short name.
  std::string line = satName.substr(0, 13);
  line += "  ";
  line += date;
  line += " ";
  line += time;
  line += " ";
  line += visible ? '\xFB' : ' ';
  return line;
}

namespace {

void SiteColumns(std::string& line, const TSite* site, const TSatState& point, bool distKm) {
  if (site == nullptr) {
    // The sum repeats the widths used below, 22 in all; change them together.
    line += Spaces(8 + 5 + 7 + 2);
    return;
  }
  TLookAngles look = LookAngles(LookVector(site->FixedPos, point.FixedPos));
  double range = distKm ? look.range : look.range * 0.62137;
  line += PadLeft(FormatReal(look.azimuth * kRadToDeg, 5, 1), 8);
  line += PadLeft(FormatReal(look.elevation * kRadToDeg, 4, 1), 5);
  line += PadLeft(FormatReal(range, 6, 0), 7);
  // This star means daylight at the site, while the one PointLine sets after the altitude means a
  // sunlit satellite.
  line += IsSunlit(FixedToInertial(site->FixedPos, point.Time), point.Time) ? " *" : "  ";
}

}  // namespace

std::string PointLine(const TSatState& point, const TScanSites& sites, const TTimeStyle& style, bool distKm,
                      int width) {
  std::string date, time;
  TimeTexts(point.Time, style, date, time);
  TVector geo = SatelliteGeodetic(point.FixedPos);
  std::string line = time;
  line += PadLeft(FormatReal(geo.x * kRadToDeg, 5, 1), 6);
  line += PadLeft(FormatReal(geo.y * kRadToDeg, 6, 1), 7);
  line += PadLeft(FormatReal(geo.z, 6, 0), 7);
  line += IsSunlit(point.Pos, point.Time) ? " *" : "  ";
  SiteColumns(line, sites.primary, point, distKm);
  SiteColumns(line, sites.secondary, point, distKm);
  // Uncut, the line is the time text plus 66 characters: 22 for the satellite and 22 for each
  // site. A negative width leaves it whole.
  if (width >= 0 && static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
  return line;
}
