/*
 * Formats tracking results as fixed-width text lines and sends them to a print job. The line
 * functions build strings from the tracker's current readouts and the caller's units and change
 * nothing in the tracker; the print functions pass those strings on to PrintLine. A step is listed
 * from what the tracker's last refresh left, so the tracker must have stepped first. The first
 * heading is for the caller to print; PrintListingStep repeats it when a full page makes it start
 * a new one.
 */
#include "texttrack/ephemeris.h"

#include <numbers>

#include "common/text/text.h"
#include "common/trackstatus.h"
#include "orbit/observer.h"
#include "print/printjob.h"
#include "store/satellite.h"
#include "store/site.h"
#include "texttrack/track_commands.h"
#include "texttrack/track_texts.h"

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// A FormatReal number right-aligned in a column.
std::string Col(double x, int w, int d, int column) { return PadLeft(FormatReal(x, w, d), column); }

// Cutting to 15 characters before padding leaves at least one blank after the name at the widths
// used here, 16 and 17.
std::string Name(std::string_view name, int width) { return PadRight(name.substr(0, 15), width); }

// Serves range rates as well as distances: the time unit stays the same, so the factor does too.
double Distance(double km, const TListingUnits& u) { return u.km ? km : km * kMilesPerKm; }

// Without a site the lead stands alone. The geodetic vector holds latitude in x and longitude in
// y, both in radians.
std::string SiteHeading(const char* lead, const TSite* site) {
  if (!site) return lead;
  const TVector g = FixedToGeodetic(site->FixedPos);
  return std::string(lead) + Name(site->Name.View(), 16) + "  Lat: " + FormatReal(g.x * kDegPerRad, 5, 1) +
         "  Lon: " + FormatReal(g.y * kDegPerRad, 6, 1);
}

// The columns add up to 1 + 17 + 7 + 9 + 10 + 8 + 12 + 12 = 76, the length of the dashed line in
// the heading. A changed width here has to be matched in the heading texts.
std::string SiteLine(const TSite& site, const TSiteReadout& v, const TListingUnits& u) {
  return std::string(v.sunlit ? "*" : " ") + Name(site.Name.View(), 17) + Col(v.azimuth, 6, 2, 7) +
         Col(v.elevation, 6, 2, 9) + Col(Distance(v.range, u), 10, 1, 10) + Col(Distance(v.rangeRate, u), 7, 2, 8) +
         Col(v.freq1, 11, 6, 12) + Col(v.freq2, 11, 6, 12);
}

}  // namespace

std::vector<std::string> ListingHeadingLines(const TTextTracker& tracker, const TListingUnits& units) {
  const char* alt = units.km ? "ALT[km]" : "ALT[mi]";
  const char* range = units.km ? "RANGE[km]" : "RANGE[mi]";
  std::vector<std::string> lines = {"", "Ephemeris Listing", ""};
  lines.push_back(tracker.primary ? SiteHeading("Primary Site  : ", tracker.primary) : "Primary Site: ");
  lines.push_back(SiteHeading("Secondary Site: ", tracker.secondary));
  lines.push_back("");
  lines.push_back(std::string("SATELLITE            DATE     TIME       LAT     LON    ") + alt + "      PHASE");
  lines.push_back(std::string("PRIMARY SITE           AZ       EL ") + range + "    RATE    FREQ 1      FREQ 2");
  lines.push_back(std::string("SECONDARY SITE         AZ       EL ") + range + "    RATE    FREQ 1      FREQ 2");
  lines.push_back(std::string(76, '-'));
  return lines;
}

std::vector<std::string> ListingStepLines(const TTextTracker& tracker, const TListingUnits& units, int printMode) {
  std::vector<std::string> lines;
  const bool visible = tracker.VisibleFromEither();
  // Continuous mode takes every step, visible-only mode needs a site that sees the satellite, and
  // with any other mode the list stays empty.
  if (!(printMode == kContinuous || (printMode == kVisibleOnly && visible))) return lines;
  const TSatReadout& s = tracker.sat;
  std::string date, time;
  TrackDateTime(s.time, units.timeUtc, units.dateFormat, date, time);
  // The tracker clears both visibility flags on a fault, so after its refresh only continuous mode
  // gets this far.
  if (tracker.fault != TOrbitFault::None) {
    // Said once where the fault begins; no numbers of a state that is none.
    if (tracker.fault != tracker.previousFault)
      lines.push_back(" " + Name(tracker.satellite.elements.Name.View(), 16) + date + " " + time + " " +
                      OrbitFaultText(tracker.fault));
    return lines;
  }
  lines.push_back(std::string(s.sunlit ? "*" : " ") + Name(tracker.satellite.elements.Name.View(), 16) + date + " " +
                  time + " " + Col(s.latitude, 6, 2, 9) + " " + Col(s.longitude, 7, 2, 7) +
                  Col(Distance(s.altitude, units), 9, 2, 11) + Col(s.phase, 3, 0, 8));
  if (tracker.primary && tracker.primaryVisible)
    lines.push_back(SiteLine(*tracker.primary, tracker.primaryView, units));
  if (tracker.secondary && tracker.secondaryVisible)
    lines.push_back(SiteLine(*tracker.secondary, tracker.secondaryView, units));
  // A blank line closes a group that has site lines; satellite lines alone follow each other
  // without a gap.
  if (visible) lines.push_back("");
  return lines;
}

void PrintListingHeading(TPrintJob& job, const TTextTracker& tracker, const TListingUnits& units) {
  for (const std::string& line : ListingHeadingLines(tracker, units)) PrintLine(job, line);
}

void PrintListingStep(TPrintJob& job, const TTextTracker& tracker, const TListingUnits& units, int printMode) {
  const std::vector<std::string> lines = ListingStepLines(tracker, units, printMode);
  // Tested before the page, so a step with nothing to print does not push out a page.
  if (lines.empty()) return;
  // Asked once ahead of the whole step, not per line, so this function does not part a satellite
  // line from its site lines.
  if (job.PageFull()) {
    EndPage(job);
    StartPage(job);
    PrintListingHeading(job, tracker, units);
  }
  for (const std::string& line : lines) PrintLine(job, line);
}
