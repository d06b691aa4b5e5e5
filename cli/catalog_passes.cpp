/*
 * Lists the passes of the catalog objects that match the filter, writing each one as the scan
 * hands it over instead of collecting them. RunCatalogPasses loads the catalog, selects the
 * entries and prepares the output, then gives a TStreamSink to RunCatalogScan, which calls it back
 * for passes and skipped objects. The text heading must be out before the scan starts, because the
 * lines follow it directly. Faults in the filter or the data are thrown before anything is
 * written.
 */
#include "cli/catalog_passes.h"

#include <ostream>

#include "cli/output_text.h"
#include "cli/output_text.h"
#include "cli/table.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "scan/catalogscan.h"
#include "store/catalogdb.h"
#include "store/catalogfilter.h"
#include "store/site.h"

namespace {

// table_ picks the form: null for the text lines, else one table row a pass. The catalog, job and
// stream are held by reference, so they must outlive the sink.
class TStreamSink : public TCatalogPassSink {
public:
  TStreamSink(const TCatalog& catalog, const TCatalogPassesJob& job, bool visibleOnly, std::ostream& out,
              TTableWriter* table)
      : catalog_(catalog), job_(job), visibleOnly_(visibleOnly), out_(out), table_(table) {}

  // False tells the scan to stop because out has failed; a pass that --visible leaves out returns
  // true, so that the scan goes on.
  bool Pass(std::uint32_t entry, const TPass& pass, const std::string& line) override {
    // Only what the lines need: the summary's values for the other forms
    // and for --visible (the line's first column marks it seen in the dark).
    if (visibleOnly_ && (line.empty() || line[0] != '*')) return true;
    ++written;
    if (table_ == nullptr) {
      out_ << PcToUtf8(line) << '\n';
      return static_cast<bool>(out_);
    }
    const TPassSummary s = SummarizePass(pass, job_.sites);
    const TCatalogEntry& e = catalog_.At(entry);
    // Times on the scan's steps, without what adding the steps up left.
    const double aos = OnStepGrid(s.aos, job_.span.start, job_.span.resolution),
                 los = OnStepGrid(s.los, job_.span.start, job_.span.resolution);
    // The ten cells must keep the order of t.columns in RunCatalogPasses. The duration is taken
    // from the rounded times, so it agrees with the printed aos and los: 420000 ms between them
    // gives 420.
    table_->Row({TCell::Of(pass.name),
                 s.direction == 0 ? TCell::None() : TCell::Of(std::string(s.direction == 'N' ? "NB" : "SB")),
                 TCell::Of(FormatIsoTime(aos)), TCell::Of(FormatIsoTime(los)),
                 TCell::Of(static_cast<double>(RoundedMs(los) - RoundedMs(aos)) / 1000),
                 job_.sites.primary ? TCell::Of(s.primaryMaxElevation) : TCell::None(),
                 job_.sites.secondary ? TCell::Of(s.secondaryMaxElevation) : TCell::None(),
                 TCell::Flag(s.seenInDark), TCell::Of(static_cast<double>(e.Number())), TCell::Of(e.set.OBJECT_ID)});
    return static_cast<bool>(out_);
  }
  void Skipped(std::uint32_t) override { ++skipped; }

  std::int64_t written = 0;
  std::int64_t skipped = 0;

private:
  const TCatalog& catalog_;
  const TCatalogPassesJob& job_;
  bool visibleOnly_;
  std::ostream& out_;
  TTableWriter* table_;
};

}  // namespace

void RunCatalogPasses(const TArguments& a, const TCatalogPassesJob& job, std::ostream& out, std::ostream& err,
                      const std::string& program) {
  if (int rc = LoadCatalog(); rc != 0) throw TDataError(CatalogLoadMessage(rc));
  const TCatalog& catalog = MasterCatalog();
  if (catalog.Count() == 0) throw TDataError("the catalog is empty: fill it from Internet or File / Import");
  TCatalogFilter filter;
  if (auto g = a.Find("group")) {
    filter.group = *g;
    if (catalog.FindGroup(*g) < 0) throw TUsageError("no catalog group " + *g);
  }
  if (auto n = a.Find("name")) filter.name = *n;
  const double today = dos::UtcNowDays();
  // Days to microseconds: 86400e6 of them make a day.
  const auto now = static_cast<std::int64_t>(today * 86400e6);
  const std::vector<std::uint32_t> entries = SelectCatalog(catalog, filter, now, true);
  if (entries.empty()) throw TDataError("no catalog object matches");

  TTable t;
  t.rowsName = "passes";
  t.header = {{"model", TCell::Of(job.model)},
              {"primary_site", job.sites.primary ? TCell::Of(job.sites.primary->Name.Str()) : TCell::None()},
              {"secondary_site", job.sites.secondary ? TCell::Of(job.sites.secondary->Name.Str()) : TCell::None()},
              {"from", TCell::Of(FormatIsoTime(job.span.start))},
              {"to", TCell::Of(FormatIsoTime(job.span.stop))},
              {"step_s", TCell::Of(job.step)}};
  t.columns = {"satellite", "direction", "aos", "los", "duration_s", "primary_max_elevation",
               "secondary_max_elevation", "seen_in_dark", "catalog_number", "designator"};
  t.units = {{"primary_max_elevation", "deg"}, {"secondary_max_elevation", "deg"}};
  std::unique_ptr<TTableWriter> table;
  if (job.format == TFormat::Text) out << PcToUtf8(job.heading, true);
  else table = std::make_unique<TTableWriter>(out, t, job.format);
  TStreamSink sink(catalog, job, a.Find("visible").has_value(), out, table.get());
  TCatalogScanResult r = RunCatalogScan(catalog, entries, job.sites, job.span, job.style, 0, sink);
  // The table is ended and out flushed before the result is judged, so this also happens when the
  // scan stopped early.
  if (table) table->End();
  out.flush();
  // Pass returns false only when out has failed, so a refused scan means a write fault.
  if (r.end == TScanEnd::Refused) throw TDataError("the output could not be written");
  if (r.end != TScanEnd::Completed) throw TDataError("the scan could not finish: not enough memory");
  // Skipped objects are only noted on err: the output keeps to passes and the command still
  // succeeds.
  if (sink.skipped > 0) err << program << ": " << sink.skipped << " decayed or invalid objects not scanned\n";
}
