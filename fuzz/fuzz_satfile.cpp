// Any msats.dat must load into a consistent list (sorted, no two equal
// names, within the cap, every element usable), and that list must save
// and load back the same.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdir.h"
#include "store/store.h"

namespace {

void CheckList(const TSatCollection& list) {
  Check(list.Count() <= kListLimit);
  for (int i = 0; i < list.Count(); ++i) {
    const TSatellite& s = *list.SatAt(i);
    Check(s.elements.Name.length <= 30 && s.elements.Catalog.length <= 5);
    Check(std::isfinite(s.elements.Epoch) && s.elements.Eccentricity >= 0 && s.elements.Eccentricity < 1);
    Check(s.elements.MeanMotion > 0 && s.Active <= 1 && s.StateValid <= 1);
    if (i > 0) Check(list.SatAt(i - 1)->elements.Name.View() < s.elements.Name.View());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("msats.dat", data, size);
  LoadSatellites();
  CheckList(*MasterSatList);
  int count = MasterSatList->Count();
  if (count > 0) {
    MasterSatList->SatAt(0)->ComputeState(MasterSatList->SatAt(0)->elements.Epoch + 1);
    Check(WriteSatFile("copy.dat") == 0);
    std::unique_ptr<TSatCollection> first = std::move(MasterSatList);
    Check(ReadSatFile("copy.dat") == 0);
    CheckList(*MasterSatList);
    Check(MasterSatList->Count() == count);
    for (int i = 0; i < count; ++i)
      Check(MasterSatList->SatAt(i)->elements.Name == first->SatAt(i)->elements.Name);
  }
  MasterSatList.reset();
  return 0;
}
