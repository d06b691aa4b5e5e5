// One OMM reader (chosen at build time by OMM_READER: xml, json or csv)
// given any bytes: it must not crash, and every set it lets through must
// make a record the propagation can follow, merged into a list that stays
// sorted and within its limit.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzzimport.h"
#include "import/ommfile.h"
#include "import/ommset.h"
#include "store/satcollection.h"

namespace {

bool Read(std::string_view text, std::vector<TOmmFields>& records) {
  std::string_view reader = OMM_READER;
  if (reader == "xml") return ReadOmmXml(text, records);
  if (reader == "json") return ReadOmmJson(text, records);
  return ReadOmmCsv(text, records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TOmmFields> records;
  if (Read(text, records)) {
    for (const TOmmFields& r : records) {
      TOmmSet set;
      TSatElements e;
      if (OmmSetFromFields(r, set) && OmmElements(set, e)) {
        Check(e.MeanMotion > 0 && e.MeanMotion <= 20 && e.Eccentricity >= 0 && e.Eccentricity < 1);
        Check(std::isfinite(e.Epoch) && e.Name.Size() > 0);
      }
    }
  }
  TFuzzProgress progress;
  TSatCollection list(200, 10);
  ImportOmmText(text, list, progress);
  Check(list.Count() <= kListLimit);
  for (int i = 0; i < list.Count(); ++i) {
    TSatellite& s = *list.SatAt(i);
    if (i > 0) Check(list.SatAt(i - 1)->elements.Name.View() < s.elements.Name.View());
    s.ComputeState(s.elements.Epoch + 0.5);
    Check(std::isfinite(s.State.Pos.x) && std::isfinite(s.State.FixedPos.z));
  }
  return 0;
}
