// Any input file, given to every importer over a list that already holds
// entries, must leave the lists sorted, free of duplicate names, within
// their limits and holding only element sets the propagation can follow.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzzdir.h"
#include "fuzz/fuzzimport.h"
#include "import/import.h"
#include "orbit/numeric.h"
#include "orbit/propagate.h"
#include "store/store.h"

namespace {

// The list is not const because ComputeState writes into the entries.
void CheckSats(TSatCollection& list) {
  Check(list.Count() <= kListLimit);
  for (int i = 0; i < list.Count(); ++i) {
    TSatellite& s = *list.SatAt(i);
    const TSatElements& e = s.elements;
    // Written as conditions that must hold, so a NaN fails as well. Eccentricity may be 0 but not
    // 1, as the orbit must stay a closed ellipse.
    Check(e.MeanMotion > 0 && e.MeanMotion <= 20 && e.Eccentricity >= 0 && e.Eccentricity < 1);
    Check(std::isfinite(e.Epoch) && std::isfinite(e.Decay) && std::fabs(e.Decay) < e.MeanMotion);
    // Strictly less checks two rules at once: a wrong order and an equal name both fail.
    if (i > 0) Check(list.SatAt(i - 1)->elements.Name.View() < e.Name.View());
    // Half a day past the element set's own epoch, so 8500.0 is tried at 8500.5. This makes the
    // propagation really run on the imported numbers.
    s.ComputeState(e.Epoch + 0.5);
    Check(std::isfinite(s.State.Pos.x) && std::isfinite(s.State.FixedPos.z));
  }
}

void CheckSites(const TSiteCollection& list) {
  Check(list.Count() <= kListLimit);
  for (int i = 0; i < list.Count(); ++i) {
    const TSite& s = *list.SiteAt(i);
    Check(std::isfinite(s.FixedPos.x) && std::isfinite(s.FixedPos.y) && std::isfinite(s.FixedPos.z));
    // Radians, so the range is -90 to 90 degrees with both ends allowed.
    Check(s.MinElevation >= -kHalfPi && s.MinElevation <= kHalfPi);
    if (i > 0) Check(list.SiteAt(i - 1)->Name.View() < s.Name.View());
  }
}

// Fills a list with names given out of order, two of which differ only by a space, so importers
// meet near duplicates. The pointer to `make` lets one body serve satellites and sites.
template <class TList, class TItem>
void Seed(TList& list, TItem* (*make)(const std::string&)) {
  for (const char* name : {"ISS (ZARYA)", "ISS(ZARYA)", "AO 13", "Dayton"}) list.Insert(make(name));
}

// Every seeded satellite has the same catalog number, so only the names tell them apart.
TSatellite* MakeSat(const std::string& name) {
  TSatElements e = NewSatElements();
  e.Name = name;
  e.Catalog = "25544";
  return new TSatellite(e, 0, 0, false);
}

TSite* MakeSite(const std::string& name) { return new TSite(name, TVector{0.5, 0.5, 0}, 0, false); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("input.txt", data, size);
  TFuzzProgress progress;
  using TSatImport = TImportResult (*)(const std::string&, TSatCollection&, TImportProgress&);
  // Each importer gets a freshly seeded list, so a failure belongs to that importer alone.
  for (TSatImport run : {TSatImport(ImportTwoLineFile), TSatImport(ImportAmsatFile), TSatImport(ImportOldSatFile)}) {
    TSatCollection sats(200, 10);
    Seed(sats, MakeSat);
    // The result is ignored on purpose: an import that fails must leave a valid list too.
    run("input.txt", sats, progress);
    CheckSats(sats);
  }
  using TSiteImport = TImportResult (*)(const std::string&, TSiteCollection&, TImportProgress&);
  // The site importers read the same bytes, whatever format those resemble.
  for (TSiteImport run : {TSiteImport(ImportSiteFile), TSiteImport(ImportOldSiteFile)}) {
    TSiteCollection sites(200, 10);
    Seed(sites, MakeSite);
    run("input.txt", sites, progress);
    CheckSites(sites);
  }
  return 0;
}
