#include "import/satmerge.h"

#include "common/text/text.h"
#include "store/catalognumber.h"
#include "store/memory.h"

namespace {

std::string NumberKey(long number) {
  std::string key = "#";
  key += std::to_string(number);
  return key;
}

}  // namespace

std::string CatalogKey(const TSatElements& e, const TSatExtra* extra) {
  if (extra != nullptr && extra->catalogNumber >= 0) return NumberKey(extra->catalogNumber);
  if (IsCatalogMarker(e.Catalog.View())) return {};
  if (auto n = CatalogNumber(e.Catalog.View())) return NumberKey(*n);
  // Whatever else an older database holds there still matches itself.
  return e.Catalog.Str();
}

namespace {

std::string KeyOf(const TSatellite& sat) { return CatalogKey(sat.elements, sat.extra ? &*sat.extra : nullptr); }

}  // namespace

void TSatMerger::Rebuild() {
  byKey_.clear();
  byCatalog_.clear();
  for (int i = 0; i < list_.Count(); ++i) {
    TSatellite* sat = list_.SatAt(i);
    byKey_.emplace(NameKey(sat->elements.Name.View()), sat);
    std::string key = KeyOf(*sat);
    if (!key.empty()) byCatalog_.emplace(std::move(key), sat);
  }
  stale_ = false;
}

TSatellite* TSatMerger::FindByName(const TSatElements& set) {
  int index = 0;
  if (list_.Search(&set.Name, index)) return list_.SatAt(index);
  if (stale_) Rebuild();
  auto it = byKey_.find(NameKey(set.Name.View()));
  return it == byKey_.end() ? nullptr : it->second;
}

TSatellite* TSatMerger::FindByCatalog(const std::string& key) {
  if (key.empty()) return nullptr;
  if (stale_) Rebuild();
  auto it = byCatalog_.find(key);
  return it == byCatalog_.end() ? nullptr : it->second;
}

void TSatMerger::Replace(TSatellite& sat, const TSatElements& set, const TSatExtra* extra) {
  // The state was computed from the old elements.
  sat.StateValid = 0;
  std::string oldKey = KeyOf(sat);
  if (extra != nullptr) sat.extra = *extra;
  else sat.extra.reset();
  if (sat.elements.Name == set.Name) {
    sat.elements = set;
    if (KeyOf(sat) != oldKey) stale_ = true;
    return;
  }
  int index = list_.IndexOf(&sat);
  TShortString<30> oldName = sat.elements.Name;
  list_.AtDelete(index);
  sat.elements = set;
  if (!list_.Insert(&sat)) {
    // Cannot happen (the slot was just freed and no satellite has this
    // name), but the satellite must not be lost if it does.
    sat.elements.Name = oldName;
    list_.AtInsert(index, &sat);
  }
  stale_ = true;
}

TMergeOutcome TSatMerger::Add(const TSatElements& set, double freq1, const TSatExtra* extra) {
  if (progress_.MemAvail() <= kMemoryReserve || list_.Count() >= kMaxSatellites) return TMergeOutcome::Dropped;
  auto* sat = new TSatellite(set, freq1, 0, false);
  if (extra != nullptr) sat->extra = *extra;
  if (!list_.Insert(sat)) {
    delete sat;
    return TMergeOutcome::Dropped;
  }
  if (!stale_) {
    // A new satellite is first for its key and catalog only when no other
    // holds them; otherwise list order decides again.
    bool keyNew = byKey_.emplace(NameKey(set.Name.View()), sat).second;
    std::string catalog = KeyOf(*sat);
    bool catalogNew = catalog.empty() || byCatalog_.emplace(std::move(catalog), sat).second;
    if (!keyNew || !catalogNew) stale_ = true;
  }
  return TMergeOutcome::Added;
}

namespace {

// Numbers beyond the field's reach share one marker, and new objects often
// share a provisional name, so for them a name is no proof that two are one
// satellite: where both full numbers are known they must agree.
bool OtherLongNumber(const TSatellite& sat, const TSatExtra* extra) {
  if (!sat.extra || extra == nullptr || sat.extra->catalogNumber < 0 || extra->catalogNumber < 0) return false;
  if (sat.extra->catalogNumber <= kMaxAlpha5Catalog && extra->catalogNumber <= kMaxAlpha5Catalog) return false;
  return sat.extra->catalogNumber != extra->catalogNumber;
}

}  // namespace

TMergeOutcome TSatMerger::MergeElements(const TSatElements& set, bool matchCatalog, const TSatExtra* extra) {
  TSatellite* named = FindByName(set);
  if (named != nullptr && OtherLongNumber(*named, extra)) {
    // Another satellite of the same name: it cannot be added beside it
    // (names are unique), and it must not overwrite it.
    if (matchCatalog) {
      if (TSatellite* sat = FindByCatalog(CatalogKey(set, extra))) {
        TSatElements kept = set;
        kept.Name = sat->elements.Name;
        Replace(*sat, kept, extra);
        return TMergeOutcome::Updated;
      }
    }
    return TMergeOutcome::Dropped;
  }
  if (TSatellite* sat = named) {
    Replace(*sat, set, extra);
    return TMergeOutcome::Updated;
  }
  if (matchCatalog) {
    if (TSatellite* sat = FindByCatalog(CatalogKey(set, extra))) {
      TSatElements kept = set;
      kept.Name = sat->elements.Name;
      Replace(*sat, kept, extra);
      return TMergeOutcome::Updated;
    }
  }
  return Add(set, 0, extra);
}

TMergeOutcome TSatMerger::MergeRecord(const TSatElements& set, double freq1) {
  if (TSatellite* sat = FindByName(set)) {
    Replace(*sat, set, nullptr);
    sat->Freq1 = freq1;
    sat->Freq2 = 0;
    return TMergeOutcome::Updated;
  }
  return Add(set, freq1, nullptr);
}
