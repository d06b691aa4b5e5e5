// The catalog at the size of the public one: loading catalog.dat, importing
// an OMM download into it, searching names, and scanning passes over it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/catalogimport.h"
#include "orbit/numeric.h"
#include "scan/catalogscan.h"
#include "store/catalogfile.h"
#include "store/catalogfilter.h"
#include "store/orbitmodel.h"
#include "store/site.h"
#include "tests/support/catalog_sets.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::vector<TOmmSet>& Sets70k() {
  static const std::vector<TOmmSet> sets = owttest::MakeCatalogSets(70000);
  return sets;
}

TCatalog Catalog70k() {
  TCatalog catalog;
  for (const TOmmSet& s : Sets70k()) catalog.Merge(s, "active", owttest::kCatalogReference);
  return catalog;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_CatalogLoad70k(benchmark::State& state) {
  owttest::TScratchDir dir("owt_bm_catalog");
  if (WriteCatalogFile(kCatalogFileName, Catalog70k()) != 0) state.SkipWithError("write failed");
  std::size_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TCatalog catalog;
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    int rc = ReadCatalogFile(kCatalogFileName, catalog);
    // The name index is part of a loaded catalog's use.
    benchmark::DoNotOptimize(catalog.ByName().data());
    state.PauseTiming();
    held = HeapInUse() - before;
    if (rc != 0 || catalog.Count() != 70000) state.SkipWithError("load failed");
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = static_cast<double>(held) / (1 << 20);
}
BENCHMARK(BM_CatalogLoad70k)->Unit(benchmark::kMillisecond);

void RunImport(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    TCatalog catalog;
    TCatalogImportResult r = ImportIntoCatalog(text, catalog, "active", owttest::kCatalogReference);
    if (r.added != 70000) state.SkipWithError("import failed");
  }
  state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}

void BM_CatalogImportOmm70k_Json(benchmark::State& state) { RunImport(state, owttest::CatalogJson(Sets70k())); }
BENCHMARK(BM_CatalogImportOmm70k_Json)->Unit(benchmark::kMillisecond);

void BM_CatalogImportOmm70k_Csv(benchmark::State& state) { RunImport(state, owttest::CatalogCsv(Sets70k())); }
BENCHMARK(BM_CatalogImportOmm70k_Csv)->Unit(benchmark::kMillisecond);

// A name prefix as the window's search takes it, typed a letter at a time.
void BM_CatalogSearch(benchmark::State& state) {
  const TCatalog catalog = Catalog70k();
  catalog.ByName();
  const char* const typed[] = {"S", "ST", "STA", "STAR", "STARLINK-1", "C", "CO", "COSMOS 2", "NOAA 1", "ZZ"};
  std::size_t found = 0;
  for (auto _ : state)
    for (const char* prefix : typed) found += catalog.NamePrefix(prefix).size();
  benchmark::DoNotOptimize(found);
  state.counters["prefixes"] = std::size(typed);
}
BENCHMARK(BM_CatalogSearch)->Unit(benchmark::kMicrosecond);

// What the catalog window does at each change of its filters over the
// 100,000 objects it is tested with: the entries that pass, in name order.
void BM_CatalogFilter100k(benchmark::State& state) {
  TCatalog catalog;
  for (const TOmmSet& s : owttest::MakeCatalogSets(100000)) catalog.Merge(s, "active", 0);
  catalog.ByName();
  TCatalogFilter filter;
  filter.kind = TOrbitKind::Low;
  filter.maxAgeDays = 3;
  std::size_t shown = 0;
  for (auto _ : state) shown = SelectCatalog(catalog, filter, owttest::kCatalogReference).size();
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_CatalogFilter100k)->Unit(benchmark::kMillisecond);

class TCountingSink : public TCatalogPassSink {
public:
  bool Pass(std::uint32_t, const TPass& pass, const std::string& line) override {
    benchmark::DoNotOptimize(line.data());
    points += static_cast<std::int64_t>(pass.points.size());
    return true;
  }
  std::int64_t points = 0;
};

// 30,000 objects of the catalog over 7 days from one site, 60 s steps,
// SGP4, every core.
void BM_CatalogPasses30k7d(benchmark::State& state) {
  // 30,000 objects in orbit: the decayed ones of the mix are left out.
  TCatalog catalog;
  for (const TOmmSet& s : owttest::MakeCatalogSets(33000)) catalog.Merge(s, "active", owttest::kCatalogReference);
  std::vector<std::uint32_t> entries = SelectCatalog(catalog, TCatalogFilter{}, owttest::kCatalogReference, true);
  if (entries.size() < 30000) state.SkipWithError("too few objects in orbit");
  entries.resize(std::min<std::size_t>(entries.size(), 30000));
  const TOrbitModel model = OrbitModels.Model();
  OrbitModels.SetModel(TOrbitModel::Sgp4);
  TSite site("VIENNA", {48.2 * kDegToRad, 16.4 * kDegToRad, 0.2}, 0, false);
  TScanSites sites{&site, nullptr};
  TScanSpan span;
  span.start = static_cast<double>(owttest::kCatalogReference / 1000000) / 86400;
  span.stop = span.start + 7;
  span.resolution = 60.0 / 86400;
  std::int64_t passes = 0;
  for (auto _ : state) {
    TCountingSink sink;
    TCatalogScanResult r = RunCatalogScan(catalog, entries, sites, span, {}, 0, sink);
    if (r.end != TScanEnd::Completed) state.SkipWithError("scan failed");
    passes = r.passes;
  }
  OrbitModels.SetModel(model);
  state.counters["objects"] = static_cast<double>(entries.size());
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["threads"] = ScanThreads();
}
BENCHMARK(BM_CatalogPasses30k7d)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
