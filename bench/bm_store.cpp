// Loading and saving the databases and reading a parameter file, at the
// sizes the program allows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/store.h"

namespace {

// A scratch working directory holding 200-entry databases and a parameter
// file, made once for all the cases.
class TStoreBenchDir {
public:
  TStoreBenchDir() {
    char templ[] = "/tmp/owt_bm_store_XXXXXX";
    dir_ = mkdtemp(templ);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    LoadSatellites();
    LoadSites();
    TSatElements e = NewSatElements();
    for (int i = 0; i < kMaxSatellites; ++i) {
      e.Name = "SATELLITE " + std::to_string(1000 + i);
      e.Catalog = std::to_string(20000 + i);
      e.MeanAnomaly = i * 0.01;
      MasterSatList->Insert(new TSatellite(e, 145.8, 435.1, i % 3 == 0));
    }
    for (int i = 0; i < kMaxSites; ++i)
      MasterSiteList->Insert(new TSite("SITE " + std::to_string(1000 + i), TVector{0.01 * i, -0.02 * i, 0.1}, 0, false));
    WriteSatFile(kSatFileName);
    WriteSiteFile(kSiteFileName);
    NewParams(Params);
    for (int i = 0; i < kMaxActiveNames; ++i) ActiveSatNames.InsertStr("SATELLITE " + std::to_string(1000 + i));
    WriteParamFile(Params, kDefaultParamFile);
    std::filesystem::current_path(old_);
  }
  ~TStoreBenchDir() { std::filesystem::remove_all(dir_); }
  void Enter() { std::filesystem::current_path(dir_); }
  void Leave() { std::filesystem::current_path(old_); }

private:
  std::string dir_;
  std::filesystem::path old_;
};

TStoreBenchDir& BenchDir() {
  static TStoreBenchDir dir;
  return dir;
}

void BM_LoadSatellites200(benchmark::State& state) {
  BenchDir().Enter();
  for (auto _ : state) {
    int rc = ReadSatFile(kSatFileName);
    benchmark::DoNotOptimize(rc);
    if (rc != 0 || MasterSatList->Count() != kMaxSatellites) state.SkipWithError("load failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_LoadSatellites200)->Unit(benchmark::kMicrosecond);

void BM_SaveSatellites200(benchmark::State& state) {
  BenchDir().Enter();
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
    if (rc != 0 || MasterSiteList->Count() != kMaxSites) state.SkipWithError("load failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_LoadSites200)->Unit(benchmark::kMicrosecond);

void BM_ReadParamFile(benchmark::State& state) {
  BenchDir().Enter();
  TParams p;
  for (auto _ : state) {
    NewParams(p);
    bool ok = ReadParamFile(p, kDefaultParamFile);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("read failed");
  }
  BenchDir().Leave();
}
BENCHMARK(BM_ReadParamFile)->Unit(benchmark::kMicrosecond);

}  // namespace
