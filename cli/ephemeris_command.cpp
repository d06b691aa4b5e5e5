#include "cli/ephemeris_command.h"

#include <cmath>
#include <ostream>

#include "cli/arguments.h"
#include "cli/cli_data.h"
#include "cli/output_text.h"
#include "cli/table.h"
#include "store/params.h"
#include "store/satellite.h"
#include "store/site.h"
#include "store/sitedb.h"
#include "texttrack/ephemeris.h"
#include "texttrack/text_tracker.h"
#include "texttrack/track_commands.h"

namespace {

// Most steps one listing takes: a year at one a second is far beyond it.
constexpr double kMaxSteps = 1e7;

}  // namespace

int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out) {
  TArguments a = ParseArguments(args, {"site", "from", "to", "step", "format", "model"});
  if (a.words.size() != 1)
    throw TUsageError(a.words.empty() ? "ephemeris needs a satellite name" : "one satellite name only");
  const TFormat format = ParseFormat(a.Find("format"));
  const bool fromGiven = a.Find("from").has_value(), toGiven = a.Find("to").has_value();
  const double from = fromGiven ? ParseIsoTime(*a.Find("from"), "from") : 0;
  const double to = toGiven ? ParseIsoTime(*a.Find("to"), "to") : 0;
  const double stepSeconds = a.Find("step") ? ParsePositive(*a.Find("step"), "step") : 60;
  // A bad --model is a usage fault before any data is read; the stored
  // choice is known only once it is.
  if (a.Find("model")) ChosenModel(a.Find("model"));

  LoadCliData();
  const std::string model = ChosenModel(a.Find("model"));
  TSatellite& sat = SatelliteNamed(a.words.front());
  const TSite* site = nullptr;
  if (auto s = a.Find("site")) {
    site = &SiteNamed(*s);
  } else {
    site = MasterSiteList ? MasterSiteList->FindName(Params.PrimarySiteName) : nullptr;
    if (site == nullptr) throw TDataError("no primary site has been selected (use --site)");
  }

  const double start = fromGiven ? from : TTextTracker::ClockNow();
  const double stop = toGiven ? to : start + 1.0 / 24;
  if (stop < start) throw TUsageError("--to lies before --from");
  const double interval = stepSeconds / 86400;
  // Day numbers carry about 1e-11 days of rounding: a span that is a whole
  // number of steps must not lose its last one to it.
  const double steps = std::floor((stop - start) / interval + 1e-6) + 1;
  if (steps > kMaxSteps) throw TUsageError("too many steps: choose a shorter span or a longer step");

  TTextTracker tracker(sat, site, nullptr, start, interval);
  const TListingUnits units{Params.DistKm != 0, Params.TimeUtc != 0, Params.DateFormat};
  TTable t;
  t.rowsName = "steps";
  t.header = {{"model", TCell::Of(model)},
              {"satellite", TCell::Of(sat.elements.Name.Str())},
              {"site", TCell::Of(site->Name.Str())}};
  t.columns = {"time",      "latitude",  "longitude", "altitude_km", "phase",   "sunlit",  "visible",
               "azimuth",   "elevation", "range_km",  "range_rate_km_s", "freq1", "freq2",   "site_sunlit",
               "fault"};
  // A satellite that decayed stays down, though a model may find a state
  // again at a later step (an orbit whose perigee lies under the ground).
  bool decayed = false;
  for (long i = 0; i < static_cast<long>(steps); ++i) {
    // The tracker moves its own time on by the interval, as the window's
    // stepping does, so each step's time is the window's to the last bit.
    tracker.Step(false);
    const bool downBefore = decayed;
    decayed = decayed || tracker.fault == TOrbitFault::Decayed;
    if (format == TFormat::Text) {
      if (i == 0)
        for (const std::string& line : ListingHeadingLines(tracker, units)) out << PcToUtf8(line) << '\n';
      // The listing says "decayed" once, where it begins, and nothing after.
      if (downBefore) continue;
      for (const std::string& line : ListingStepLines(tracker, units, kContinuous)) out << PcToUtf8(line) << '\n';
      continue;
    }
    // A state that is none (decayed, elements no model carries) has no
    // numbers, as the window shows none. The time is the step's, without
    // what adding the steps up left.
    const std::string time = FormatIsoTime(OnStepGrid(tracker.previousTime, start, interval));
    if (decayed) {
      std::vector<TCell> row(t.columns.size(), TCell::None());
      row.front() = TCell::Of(time);
      row.back() = TCell::Of(std::string("decayed"));
      t.rows.push_back(std::move(row));
      continue;
    }
    if (tracker.fault != TOrbitFault::None) {
      std::vector<TCell> row(t.columns.size(), TCell::None());
      row.front() = TCell::Of(time);
      row.back() = TCell::Of(std::string(tracker.fault == TOrbitFault::Decayed ? "decayed" : "invalid"));
      t.rows.push_back(std::move(row));
      continue;
    }
    const TSatReadout& s = tracker.sat;
    const TSiteReadout& v = tracker.primaryView;
    t.rows.push_back({TCell::Of(time), TCell::Of(s.latitude), TCell::Of(s.longitude),
                      TCell::Of(s.altitude), TCell::Of(s.phase), TCell::Flag(s.sunlit), TCell::Flag(v.visible),
                      TCell::Of(v.azimuth), TCell::Of(v.elevation), TCell::Of(v.range), TCell::Of(v.rangeRate),
                      TCell::Of(v.freq1), TCell::Of(v.freq2), TCell::Flag(v.sunlit), TCell::Of(std::string())});
  }
  t.units = {{"latitude", "deg"},  {"longitude", "deg"}, {"azimuth", "deg"},
             {"elevation", "deg"}, {"freq1", "mhz"},     {"freq2", "mhz"}};
  if (format != TFormat::Text) WriteTable(out, t, format);
  return 0;
}
