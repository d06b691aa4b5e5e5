// Loading and saving the databases and reading a parameter file, at the
// sizes the program allows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/extsettings.h"
#include "store/store.h"
#include "tests/support/full_databases.h"
#include "tests/support/scratch_dir.h"

namespace {

// A scratch working directory holding 200-entry databases and a parameter
// file, made once for all the cases.
class TStoreBenchDir {
public:
  // The member scratch_ is constructed before this body runs, so the files land in the scratch
  // directory; Leave then puts the process back until a case calls Enter.
  TStoreBenchDir() {
    owttest::WriteFullDatabases(3, true);
    NewParams(Params);
    for (int i = 0; i < kListLimit; ++i) ActiveSatNames.InsertStr("SATELLITE " + std::to_string(1000 + i));
    WriteParamFile(Params, kDefaultParamFile);
    scratch_.Leave();
  }
  void Enter() { scratch_.Enter(); }
  void Leave() { scratch_.Leave(); }

private:
  owttest::TScratchDir scratch_{"owt_bm_store"};
};

// The static is built on the first call, so the files are written only if a case here runs, and
// every later case shares them.
TStoreBenchDir& BenchDir() {
  static TStoreBenchDir dir;
  return dir;
}

void BM_LoadSatellites200(benchmark::State& state) {
  BenchDir().Enter();
  for (auto _ : state) {
    int rc = ReadSatFile(kSatFileName);
    benchmark::DoNotOptimize(rc);
    // The count is checked as well as the code, so a load that stops short cannot be timed as a
    // full one.
    if (rc != 0 || MasterSatList->Count() != kListLimit) state.SkipWithError("load failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_LoadSatellites200)->Unit(benchmark::kMicrosecond);

void BM_SaveSatellites200(benchmark::State& state) {
  BenchDir().Enter();
  // Loaded once before the loop, so that only saving is timed.
  ReadSatFile(kSatFileName);
  for (auto _ : state) {
    int rc = WriteSatFile(kSatFileName);
    benchmark::DoNotOptimize(rc);
    if (rc != 0) state.SkipWithError("save failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_SaveSatellites200)->Unit(benchmark::kMicrosecond);

void BM_LoadSites200(benchmark::State& state) {
  BenchDir().Enter();
  for (auto _ : state) {
    int rc = ReadSiteFile(kSiteFileName);
    benchmark::DoNotOptimize(rc);
    if (rc != 0 || MasterSiteList->Count() != kListLimit) state.SkipWithError("load failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_LoadSites200)->Unit(benchmark::kMicrosecond);

void BM_ReadParamFile(benchmark::State& state) {
  BenchDir().Enter();
  TParams p;
  for (auto _ : state) {
    // Resetting p each time makes every read start from the same defaults; the reset is part of
    // the measured time.
    NewParams(p);
    bool ok = ReadParamFile(p, kDefaultParamFile);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("read failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_ReadParamFile)->Unit(benchmark::kMicrosecond);

// orbwatch.ini with many distinct keys: the time per key stays the same
// however many there are.
void BM_ExtSettingsManyKeys(benchmark::State& state) {
  std::string text;
  for (long i = 0; i < state.range(0); ++i) text += "KEY" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  for (auto _ : state) {
    TExtSettings settings;
    settings.Parse(text);
    // With 10000 keys this looks up KEY9999 and expects 9999. The default of -1 can never match,
    // so a missing key is caught.
    if (settings.GetInt("KEY" + std::to_string(state.range(0) - 1), -1) != state.range(0) - 1)
      state.SkipWithError("the last key was not read");
  }
  // Counting keys as items makes the rates for 10000 and 80000 keys directly comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExtSettingsManyKeys)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
