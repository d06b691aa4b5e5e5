#pragma once

#include <string>

#include "scan/pass.h"

class TSite;
class TStepLights;

// The sites a scan looks from. Either may be missing (not both, when a scan
// runs); a missing site sees the satellite at every step.
struct TScanSites {
  const TSite* primary = nullptr;
  const TSite* secondary = nullptr;
};

// How times are shown: in UTC or local time, and the date order.
struct TTimeStyle {
  bool utc = true;
  int dateFormat = 0;
};

// Date and time texts of day number t in the style.
void TimeTexts(double t, const TTimeStyle& style, std::string& date, std::string& time);

// What a pass's summary line says, as values: seen from a site in darkness
// while the satellite is sunlit, northbound or southbound (0 with fewer than
// two points), AOS and LOS (day numbers; 0 without points) and the highest
// elevation from each site (degrees, 0 when never above the horizon).
struct TPassSummary {
  bool seenInDark = false;
  char direction = 0;  // 'N', 'S' or 0
  double aos = 0, los = 0;
  double primaryMaxElevation = 0, secondaryMaxElevation = 0;
};
// lights, when given, holds the sun of the scan's steps the points fall on.
TPassSummary SummarizePass(const TPass& pass, const TScanSites& sites, const TStepLights* lights = nullptr);

// The 74-character summary line of a pass, under the heading kPassHeading.
std::string FormatPassLine(const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                           const TStepLights* lights = nullptr);
// The same line, made in line's own room (kept from pass to pass, it is
// made once).
void FormatPassLineInto(const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                        const TStepLights* lights, std::string& line);
// Room for the line with a long name's cut and wide figures to spare.
inline constexpr std::size_t kPassLineReserve = 96;

inline constexpr const char* kPassHeading =
    "DIR Satellite       AOS Date  AOS Time  LOS Time   T.I.R   PRI:ME   SEC:ME";

// The scan's progress line: the satellite, the step's time and a check mark
// (character 251) when the step is mutually visible.
std::string ProgressLine(const std::string& satName, double t, bool visible, const TTimeStyle& style);

// One point of a pass, for the points window and the pass listing, cut to
// width. Distances are km, or miles when distKm is false (the altitude is
// always km).
std::string PointLine(const TSatState& point, const TScanSites& sites, const TTimeStyle& style, bool distKm,
                      int width);
