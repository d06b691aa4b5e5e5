// Any msites.dat must load into a consistent list that saves and loads back.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdir.h"
#include "orbit/numeric.h"
#include "store/store.h"

namespace {

void CheckList(const TSiteCollection& list) {
  Check(list.Count() <= kListLimit);
  for (int i = 0; i < list.Count(); ++i) {
    const TSite& s = *list.SiteAt(i);
    Check(s.Name.length <= 30 && s.Active <= 1);
    Check(std::isfinite(s.FixedPos.x) && std::isfinite(s.FixedPos.y) && std::isfinite(s.FixedPos.z));
    Check(s.MinElevation >= -kHalfPi && s.MinElevation <= kHalfPi);
    // Strictly less, so two equal names fail as surely as two out of order.
    if (i > 0) Check(list.SiteAt(i - 1)->Name.View() < s.Name.View());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput("msites.dat", data, size);
  LoadSites();
  CheckList(*MasterSiteList);
  int count = MasterSiteList->Count();
  if (count > 0) {
    // The result is dropped; the call is here to run the conversion on a position that came from
    // the input.
    FixedToGeodetic(MasterSiteList->SiteAt(0)->FixedPos);
    Check(WriteSiteFile("copy.dat") == 0);
    // The second read leaves its result in the same MasterSiteList, which is why count was taken
    // beforehand.
    Check(ReadSiteFile("copy.dat") == 0);
    CheckList(*MasterSiteList);
    Check(MasterSiteList->Count() == count);
  }
  // Leaves no list behind for the next input in this process.
  MasterSiteList.reset();
  return 0;
}
