#include "cli/passes.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "cli/arguments.h"
#include "cli/catalog_passes.h"
#include "cli/cli_data.h"
#include "cli/output_text.h"
#include "cli/table.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "print/printjob.h"
#include "scan/pass.h"
#include "scan/passlist.h"
#include "scan/printouts.h"
#include "scan/refinedpass.h"
#include "scan/scancore.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/site.h"
#include "store/sitedb.h"

namespace {

// The passes in the order of the scan window's list, each with its values.
class TPassCollector : public TScanReceiver {
public:
  TPassCollector(const TScanSites& scanSites, const TScanPropagators& scanSatellites)
      : sites_(scanSites), satellites_(scanSatellites) {}

  bool StorePass(const TPass& pass, const std::string& line, std::string&) override {
    auto* entry = new TPassEntry(static_cast<std::int32_t>(summaries.size()), line, pass.elements.Epoch);
    if (!list.Insert(entry)) {
      // Refused, not thrown: the scan's worker threads must end first.
      delete entry;
      listFull = true;
      return false;
    }
    summaries.push_back(SummarizePass(pass, sites_));
    names.push_back(pass.name);
    // Passes come satellite by satellite in the list's order.
    while (satellite_ + 1 < satellites_.size() && satellites_[satellite_]->Source().Name.Str() != pass.name)
      ++satellite_;
    satellites.push_back(satellite_);
    return true;
  }
  bool Progress(int, double, bool) override { return false; }
  void Skipped(int satellite, TOrbitFault fault) override { skipped.push_back({satellite, fault}); }

  TPassList list;
  bool listFull = false;
  std::vector<std::pair<int, TOrbitFault>> skipped;  // satellites whose orbit failed, by index
  std::vector<TPassSummary> summaries;  // by sequence number
  std::vector<std::string> names;
  std::vector<std::size_t> satellites;  // by sequence number: index into the list

private:
  const TScanSites& sites_;
  const TScanPropagators& satellites_;
  std::size_t satellite_ = 0;
};

// A day number to the tenth of a second the refined times hold.
TCell TenthOfASecond(double t) {
  if (!std::isfinite(t)) return TCell::None();
  return TCell::Of(FormatIsoTime(std::round(t * 864000) / 864000));
}

// Degrees to the hundredth the refined angles hold.
TCell Hundredths(double radians) {
  if (!std::isfinite(radians)) return TCell::None();
  return TCell::Of(std::round(radians * kRadToDeg * 100) / 100);
}

void AddRefined(std::vector<TCell>& row, const TRefinedPass* r) {
  if (r == nullptr) {
    row.resize(row.size() + 7, TCell::None());
    return;
  }
  row.push_back(TenthOfASecond(r->aos));
  row.push_back(TenthOfASecond(r->tca));
  row.push_back(TenthOfASecond(r->los));
  row.push_back(Hundredths(r->maxElevation));
  row.push_back(Hundredths(r->aosAzimuth));
  row.push_back(Hundredths(r->tcaAzimuth));
  row.push_back(Hundredths(r->losAzimuth));
}

// The refined pass that joins a grid pass: the first of its satellite's
// that overlaps the grid pass's steps. One refined pass can join several
// grid passes (a long pass stored as several records).
const TRefinedPass* JoinOf(const std::vector<TRefinedPass>& refined, const TPassSummary& grid,
                           std::vector<bool>& joined) {
  constexpr double kTolerance = 0.001 / 86400;
  for (std::size_t i = 0; i < refined.size(); ++i) {
    const TRefinedPass& r = refined[i];
    if (r.first <= grid.los + kTolerance && r.last >= grid.aos - kTolerance) {
      joined[i] = true;
      return &r;
    }
  }
  return nullptr;
}

// Lines of a printout, kept instead of printed.
class TLinesOutput : public TPrintOutput {
public:
  explicit TLinesOutput(std::string& bytes) : bytes_(bytes) {}
  int Write(std::string_view b) override {
    bytes_ += b;
    return 0;
  }
  int Close() override { return 0; }

private:
  std::string& bytes_;
};

// The pass summary printout exactly as the scan window prints it to a file,
// with plain line ends.
std::string SummaryPrintout(const TPassList& list, const TScanSites& sites) {
  // Declared before the job, so the buffer outlives the output that writes into it.
  std::string bytes;
  TPrintJob job;
  job.output = std::make_unique<TLinesOutput>(bytes);
  PrintPassSummary(job, list, sites, nullptr);
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  return bytes;
}

// Names given with --sites replace both stored choices, and a single name leaves the secondary
// site unset. From the stored choices either one may be null, but not both.
TScanSites ChooseSites(const TArguments& a) {
  TScanSites sites;
  if (auto s = a.Find("sites")) {
    std::vector<std::string> names = SplitNames(*s, "sites");
    if (names.size() > 2) throw TUsageError("--sites takes one or two names");
    sites.primary = &SiteNamed(names[0]);
    if (names.size() == 2) sites.secondary = &SiteNamed(names[1]);
    return sites;
  }
  if (MasterSiteList) {
    sites.primary = MasterSiteList->FindName(Params.PrimarySiteName);
    sites.secondary = MasterSiteList->FindName(Params.SecondarySiteName);
  }
  if (sites.primary == nullptr && sites.secondary == nullptr)
    throw TDataError("no primary or secondary site has been selected (use --sites)");
  return sites;
}

std::vector<const TSatellite*> ChooseSatellites(const TArguments& a) {
  std::vector<const TSatellite*> sats;
  if (auto s = a.Find("sats")) {
    // Each satellite once, however often it is named: a pass is one pass.
    for (const std::string& name : SplitNames(*s, "sats")) {
      const TSatellite* sat = &SatelliteNamed(name);
      if (std::find(sats.begin(), sats.end(), sat) == sats.end()) sats.push_back(sat);
    }
    return sats;
  }
  // The active satellites, in the master list's order as the scan takes them.
  sats = ActiveSatellites(*MasterSatList, ActiveSatNames);
  if (sats.empty()) throw TDataError("no active satellites have been selected (use --sats)");
  return sats;
}

void CheckSpan(const TScanSpan& span) {
  switch (CheckScanSpan(span)) {
    case TSpanProblem::Resolution: throw TUsageError("the step must be more than 0 seconds");
    case TSpanProblem::TooManySteps: throw TUsageError("too many scan steps: choose a shorter span or a longer step");
    case TSpanProblem::None: break;
  }
}

}  // namespace

int RunPassesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& program) {
  TArguments a = ParseArguments(args, {"sats", "sites", "from", "days", "step", "format", "model", "group", "name"},
                                {"catalog", "visible"});
  if (!a.words.empty()) throw TUsageError("unexpected word " + a.words.front());
  const bool catalog = a.Find("catalog").has_value();
  if (catalog && a.Find("sats")) throw TUsageError("--sats and --catalog cannot be given together");
  for (const char* option : {"group", "name", "visible"})
    if (!catalog && a.Find(option)) throw TUsageError(std::string("--") + option + " needs --catalog");
  const TFormat format = ParseFormat(a.Find("format"));
  const bool fromGiven = a.Find("from").has_value();
  const double from = fromGiven ? ParseIsoTime(*a.Find("from"), "from") : 0;
  const double days = a.Find("days") ? ParsePositive(*a.Find("days"), "days") : 1;
  const double step = a.Find("step") ? ParsePositive(*a.Find("step"), "step") : 60;
  // A bad --model is a usage fault before any data is read; the stored
  // choice is known only once it is.
  if (a.Find("model")) ChosenModel(a.Find("model"));

  LoadCliData();
  const std::string model = ChosenModel(a.Find("model"));
  const TScanSites sites = ChooseSites(a);
  if (catalog) {
    TCatalogPassesJob job;
    job.sites = sites;
    job.span.start = fromGiven ? from : dos::UtcNowDays();
    job.span.stop = job.span.start + days;
    job.span.resolution = step / 86400;
    CheckSpan(job.span);
    job.style = {Params.TimeUtc != 0, Params.DateFormat};
    job.format = format;
    job.model = model;
    job.step = step;
    job.heading = SummaryPrintout(TPassList(), sites);
    RunCatalogPasses(a, job, out, err, program);
    return 0;
  }
  const std::vector<const TSatellite*> sats = ChooseSatellites(a);
  // Each satellite's own propagator under the model in force, with its
  // published set's drag term, as the scan window makes them.
  TScanPropagators propagators;
  for (const TSatellite* sat : sats) propagators.push_back(sat->MakePropagator());

  TScanSpan span;
  span.start = fromGiven ? from : dos::UtcNowDays();
  span.stop = span.start + days;
  span.resolution = step / 86400;
  CheckSpan(span);
  RegisterPassType();
  TPassCollector passes(sites, propagators);
  TScanOptions options;
  options.threads = 0;
  const TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
  TScanOutcome outcome = RunScanCore(propagators, sites, span, style, options, passes);
  if (passes.listFull) throw TDataError("too many passes for one list: choose a shorter span");
  if (outcome.end != TScanEnd::Completed) throw TDataError("the scan could not finish: not enough memory");
  // The scan leaves a satellite at its first step without a state: one that
  // decays keeps the passes before, one whose elements no model carries has
  // none.
  auto nameSkipped = [&](TOrbitFault fault, const char* says, const char* after) {
    std::string names;
    for (const auto& [index, f] : passes.skipped)
      if ((f == TOrbitFault::Decayed) == (fault == TOrbitFault::Decayed)) {
        names += names.empty() ? " " : ", ";
        names += PcToUtf8(sats[static_cast<size_t>(index)]->elements.Name.Str());
      }
    if (!names.empty()) err << program << ": " << says << names << after << '\n';
  };
  nameSkipped(TOrbitFault::Decayed, "decayed within the span:", "; the passes before the decay are listed");
  nameSkipped(TOrbitFault::Invalid, "invalid elements, not scanned:", "");

  if (format == TFormat::Text) {
    out << PcToUtf8(SummaryPrintout(passes.list, sites), true);
    return 0;
  }
  TTable t;
  t.rowsName = "passes";
  t.header = {{"model", TCell::Of(model)},
              {"primary_site", sites.primary ? TCell::Of(sites.primary->Name.Str()) : TCell::None()},
              {"secondary_site", sites.secondary ? TCell::Of(sites.secondary->Name.Str()) : TCell::None()},
              {"from", TCell::Of(FormatIsoTime(span.start))},
              {"to", TCell::Of(FormatIsoTime(span.stop))},
              {"step_s", TCell::Of(step)}};
  t.columns = {"satellite",   "direction",   "aos",       "los",
               "duration_s",  "primary_max_elevation", "secondary_max_elevation", "seen_in_dark",
               "aos_exact",   "tca",         "los_exact", "max_elevation_exact",
               "aos_azimuth", "tca_azimuth", "los_azimuth"};
  // Beside the grid's passes, the refined ones over the sites' horizon
  // masks; a refined pass no grid pass holds (one between two steps, or a
  // second one the mask makes of a grid pass) has a row of its own, by time.
  const TRefineSites refineSites = RefineSitesOf(sites);
  std::vector<std::vector<TRefinedPass>> refined;
  std::vector<std::vector<bool>> joined;
  for (const std::unique_ptr<TPropagator>& p : propagators) {
    refined.push_back(RefinePasses(*p, refineSites, span));
    joined.emplace_back(refined.back().size(), false);
  }
  std::vector<std::vector<TCell>> gridRows;
  std::vector<double> gridTimes;
  for (int i = 0; i < passes.list.Count(); ++i) {
    const TPassEntry& e = *passes.list.EntryAt(i);
    const std::size_t seq = static_cast<size_t>(e.sequence);
    const TPassSummary& s = passes.summaries[seq];
    const std::size_t sat = passes.satellites[seq];
    // Times on the scan's steps, without what adding the steps up left.
    const double aos = OnStepGrid(s.aos, span.start, span.resolution),
                 los = OnStepGrid(s.los, span.start, span.resolution);
    std::vector<TCell> row = {TCell::Of(passes.names[seq]),
                              s.direction == 0 ? TCell::None() : TCell::Of(std::string(s.direction == 'N' ? "NB" : "SB")),
                              TCell::Of(FormatIsoTime(aos)), TCell::Of(FormatIsoTime(los)),
                              TCell::Of(static_cast<double>(RoundedMs(los) - RoundedMs(aos)) / 1000),
                              sites.primary ? TCell::Of(s.primaryMaxElevation) : TCell::None(),
                              sites.secondary ? TCell::Of(s.secondaryMaxElevation) : TCell::None(),
                              TCell::Flag(s.seenInDark)};
    AddRefined(row, sat < refined.size() ? JoinOf(refined[sat], s, joined[sat]) : nullptr);
    gridRows.push_back(std::move(row));
    gridTimes.push_back(s.aos);
  }
  struct TOwnRow {
    double time;
    std::vector<TCell> row;
  };
  std::vector<TOwnRow> own;
  for (std::size_t sat = 0; sat < refined.size(); ++sat) {
    for (std::size_t i = 0; i < refined[sat].size(); ++i) {
      if (joined[sat][i]) continue;
      std::vector<TCell> row = {TCell::Of(propagators[sat]->Source().Name.Str())};
      row.resize(8, TCell::None());
      AddRefined(row, &refined[sat][i]);
      own.push_back({refined[sat][i].first, std::move(row)});
    }
  }
  std::stable_sort(own.begin(), own.end(), [](const TOwnRow& x, const TOwnRow& y) { return x.time < y.time; });
  std::size_t next = 0;
  for (std::size_t i = 0; i < gridRows.size(); ++i) {
    while (next < own.size() && own[next].time < gridTimes[i]) t.rows.push_back(std::move(own[next++].row));
    t.rows.push_back(std::move(gridRows[i]));
  }
  while (next < own.size()) t.rows.push_back(std::move(own[next++].row));
  t.units = {{"primary_max_elevation", "deg"}, {"secondary_max_elevation", "deg"}, {"max_elevation_exact", "deg"},
             {"aos_azimuth", "deg"},           {"tca_azimuth", "deg"},             {"los_azimuth", "deg"}};
  WriteTable(out, t, format);
  return 0;
}
