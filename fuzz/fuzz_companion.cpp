// Any msats.ext beside a good msats.dat must give each satellite either
// nothing or a plausible set of its own elements, and what is kept must
// save and load back whole. The input is laid over a good file byte by byte
// (exclusive or, then appended), so an empty input is the good file and
// small inputs are the damage a disk or an editor does.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdir.h"
#include "store/store.h"

namespace {

struct TGood {
  std::string database, companion;
};

const TGood& Good() {
  static const TGood good = [] {
    FuzzDir();
    LoadSatellites();
    for (int i = 0; i < 3; ++i) {
      TSatElements e = NewSatElements();
      e.Name = "SAT " + std::to_string(i);
      e.Catalog = std::to_string(10000 + i);
      e.MeanMotion = 14.0 + i;
      auto* sat = new TSatellite(e, 0, 0, false);
      MasterSatList->Insert(sat);
      TPublishedSet p;
      p.catalogNumber = static_cast<std::uint32_t>(10000 + i);
      p.bstar = 1e-4 * (i + 1);
      p.epochYear = 2024;
      p.epochDay = 1.5 + i;
      AttachPublished(*sat, p);
    }
    if (WriteSatFile(kSatFileName) != 0) std::abort();
    MasterSatList.reset();
    return TGood{ReadAll(kSatFileName), ReadAll(kCompanionFileName)};
  }();
  return good;
}

int Kept() {
  int kept = 0;
  for (int i = 0; i < MasterSatList->Count(); ++i) {
    const TPublishedSet* p = MasterSatList->SatAt(i)->Published();
    if (p == nullptr) continue;
    Check(std::isfinite(p->bstar) && std::isfinite(p->epochDay));
    ++kept;
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TGood& good = Good();
  std::string bytes = good.companion;
  bool changed = false;
  for (size_t i = 0; i < size; ++i) {
    if (i < bytes.size()) bytes[i] = static_cast<char>(bytes[i] ^ data[i]);
    else bytes += static_cast<char>(data[i]);
    changed = changed || data[i] != 0;
  }
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e.path());
  WriteInput(kSatFileName, reinterpret_cast<const uint8_t*>(good.database.data()), good.database.size());
  WriteInput(kCompanionFileName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Check(LoadSatellites() == 0);
  Check(MasterSatList->Count() == 3);
  const int kept = Kept();
  Check(kept == CompanionFileLoad().kept);
  if (!changed) Check(!CompanionFileLoad().damaged && kept == 3);
  Check(WriteSatFile(kSatFileName) == 0);
  if (CompanionFileLoad().damaged) Check(ReadAll(CompanionBackupName().c_str()) == bytes);
  Check(LoadSatellites() == 0);
  Check(!CompanionFileLoad().damaged && Kept() == kept);
  MasterSatList.reset();
  return 0;
}
