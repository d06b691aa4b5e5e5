// Importing large element files: every set is parsed and matched against a
// list at its limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/import.h"
#include "store/satcollection.h"

namespace {

int Checksum(const std::string& line) {
  int sum = 0;
  for (char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
  return sum % 10;
}

// A two-line file of `sets` sets for 199 satellites: names repeat, and
// every third set carries a name of its own with a listed catalog number.
std::string TwoLineFile(int sets) {
  std::string text;
  char line[96];
  for (int i = 0; i < sets; ++i) {
    int sat = i % 199;
    text += (i % 3 == 2 ? "OTHER NAME " + std::to_string(i) : "SATELLITE " + std::to_string(1000 + sat)) + "\r\n";
    std::snprintf(line, sizeof line, "1 %05dU 98067A   26%03d.%08d  .00016717  00000-0  10000-3 0  999", 20000 + sat,
                  1 + i % 365, i * 7 % 100000000);
    text += line + std::to_string(Checksum(line)) + "\r\n";
    std::snprintf(line, sizeof line, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", 20000 + sat, 51.6416,
                  (i % 3600) * 0.1, 6703, 130.536, (i % 3600) * 0.1, 15.49815308, i % 100000);
    text += line + std::to_string(Checksum(line)) + "\r\n";
  }
  return text;
}

class TImportBenchFile {
public:
  explicit TImportBenchFile(int sets) {
    char templ[] = "/tmp/owt_bm_import_XXXXXX";
    dir_ = mkdtemp(templ);
    path_ = dir_ + "/tle.txt";
    std::ofstream(path_, std::ios::binary) << TwoLineFile(sets);
  }
  ~TImportBenchFile() { std::filesystem::remove_all(dir_); }
  const std::string& Path() const { return path_; }

private:
  std::string dir_, path_;
};

void FillList(TSatCollection& list) {
  TSatElements e = NewSatElements();
  for (int i = 0; i < kMaxSatellites - 1; ++i) {
    e.Name = "SATELLITE " + std::to_string(1000 + i);
    e.Catalog = std::to_string(20000 + i);
    list.Insert(new TSatellite(e, 145.8, 435.1, false));
  }
}

void BM_ImportTle10k(benchmark::State& state) {
  static TImportBenchFile file(10000);
  TQuietProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    TSatCollection list(200, 10);
    FillList(list);
    state.ResumeTiming();
    TImportResult r = ImportTwoLineFile(file.Path(), list, progress);
    if (r.read != 10000) state.SkipWithError("not every set was read");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ImportTle10k)->Unit(benchmark::kMillisecond);

}  // namespace
