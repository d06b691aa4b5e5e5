#pragma once
// Master lists filled to the program's limits, for benchmarks at full size.
#include <string>

#include "store/store.h"

namespace owttest {

// kListLimit satellites "SATELLITE 1000" on (catalog 20000 on), every
// activeEvery-th one active (none with 0), mean anomalies spread when asked;
// kListLimit sites "SITE 1000" on. Both written to the current directory.
inline void WriteFullDatabases(int activeEvery, bool spreadAnomalies) {
  LoadSatellites();
  LoadSites();
  TSatElements e = NewSatElements();
  for (int i = 0; i < kListLimit; ++i) {
    e.Name = "SATELLITE " + std::to_string(1000 + i);
    e.Catalog = std::to_string(20000 + i);
    if (spreadAnomalies) e.MeanAnomaly = i * 0.01;
    MasterSatList->Insert(new TSatellite(e, 145.8, 435.1, activeEvery > 0 && i % activeEvery == 0));
  }
  for (int i = 0; i < kListLimit; ++i)
    MasterSiteList->Insert(new TSite("SITE " + std::to_string(1000 + i), TVector{0.01 * i, -0.02 * i, 0.1}, 0, false));
  WriteSatFile(kSatFileName);
  WriteSiteFile(kSiteFileName);
}

}  // namespace owttest
