/*
 * Scans catalog entries for passes one batch at a time. Each batch gathers entries with usable
 * elements, gives their propagators to the scan core and hands the results to the sink through a
 * receiver. Unusable entries are reported during the gathering, so before the passes of entries
 * ahead of them in the same batch. A batch that does not complete ends the whole scan.
 */
#include "scan/catalogscan.h"

#include "import/catalogimport.h"
#include "store/companion.h"
#include "store/satellite.h"

namespace {

// One batch's receiver: the core's satellite indexes back to entries.
class TBatchReceiver : public TScanReceiver {
public:
  // Holds references only, so the batch, the sink and the result must outlive it.
  TBatchReceiver(const std::vector<std::uint32_t>& entries, TCatalogPassSink& sink, TCatalogScanResult& result)
      : entries_(entries), sink_(sink), result_(result) {}

  bool StorePass(const TPass& pass, const std::string& line, std::string&) override {
    // Counted before the sink answers, so a pass at which it stops the scan is included.
    ++result_.passes;
    // The index is a place in the batch, not in the catalog: of entries 7, 8 and 9 with 8 decayed,
    // the batch holds 7 and 9, and satellite 1 is entry 9.
    return sink_.Pass(entries_[static_cast<std::size_t>(passSatellite)], pass, line);
  }
  bool Progress(int, double, bool) override { return sink_.StopRequested(); }
  void Skipped(int satellite, TOrbitFault) override { sink_.Skipped(entries_[static_cast<std::size_t>(satellite)]); }

private:
  const std::vector<std::uint32_t>& entries_;
  TCatalogPassSink& sink_;
  TCatalogScanResult& result_;
};

}  // namespace

TCatalogScanResult RunCatalogScan(const TCatalog& catalog, const std::vector<std::uint32_t>& entries,
                                  const TScanSites& sites, const TScanSpan& span, const TTimeStyle& style,
                                  int threads, TCatalogPassSink& sink) {
  TCatalogScanResult result;
  TScanOptions options;
  options.threads = threads;
  std::size_t next = 0;
  while (next < entries.size()) {
    // The batch: each entry's own propagator, made as the master list's
    // satellite of the same set makes it.
    std::vector<std::uint32_t> batch;
    TScanPropagators propagators;
    for (; next < entries.size() && batch.size() < kCatalogScanBatch; ++next) {
      const TCatalogEntry& entry = catalog.At(entries[next]);
      TSatElements e;
      TPublishedSet published;
      if (entry.decayed || !CatalogElements(entry.set, e, published)) {
        sink.Skipped(entries[next]);
        continue;
      }
      TSatellite sat(e, 0, 0, false);
      AttachPublished(sat, published);
      propagators.push_back(sat.MakePropagator());
      // Grows in step with propagators, so that one index fits both.
      batch.push_back(entries[next]);
    }
    // Empty only when all the entries left were unusable; next is then at the end and the loop
    // finishes.
    if (batch.empty()) continue;
    TBatchReceiver receiver(batch, sink, result);
    TScanOutcome outcome = RunScanCore(propagators, sites, span, style, options, receiver);
    result.scanned += outcome.end == TScanEnd::Completed ? batch.size() : static_cast<std::size_t>(outcome.satellite);
    if (outcome.end != TScanEnd::Completed) {
      result.end = outcome.end;
      return result;
    }
  }
  return result;
}
