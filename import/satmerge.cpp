#include "import/satmerge.h"

#include "common/text/text.h"
#include "store/memory.h"

void TSatMerger::Rebuild() {
  byKey_.clear();
  byCatalog_.clear();
  for (int i = 0; i < list_.Count(); ++i) {
    TSatellite* sat = list_.SatAt(i);
    byKey_.emplace(NameKey(sat->elements.Name.View()), sat);
    byCatalog_.emplace(sat->elements.Catalog.Str(), sat);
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

TSatellite* TSatMerger::FindByCatalog(const TSatElements& set) {
  if (stale_) Rebuild();
  auto it = byCatalog_.find(set.Catalog.Str());
  return it == byCatalog_.end() ? nullptr : it->second;
}

void TSatMerger::Replace(TSatellite& sat, const TSatElements& set) {
  last_ = &sat;
  // The state was computed from the old elements.
  sat.StateValid = 0;
  if (!(sat.elements.Catalog == set.Catalog)) stale_ = true;
  if (sat.elements.Name == set.Name) {
    sat.elements = set;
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

TMergeOutcome TSatMerger::Add(const TSatElements& set, double freq1) {
  last_ = nullptr;
  if (progress_.MemAvail() <= kMemoryReserve || list_.Count() >= kMaxSatellites) return TMergeOutcome::Dropped;
  auto* sat = new TSatellite(set, freq1, 0, false);
  if (!list_.Insert(sat)) {
    delete sat;
    return TMergeOutcome::Dropped;
  }
  last_ = sat;
  if (!stale_) {
    // A new satellite is first for its key and catalog only when no other
    // holds them; otherwise list order decides again.
    bool keyNew = byKey_.emplace(NameKey(set.Name.View()), sat).second;
    bool catalogNew = byCatalog_.emplace(set.Catalog.Str(), sat).second;
    if (!keyNew || !catalogNew) stale_ = true;
  }
  return TMergeOutcome::Added;
}

TMergeOutcome TSatMerger::MergeElements(const TSatElements& set, bool matchCatalog) {
  if (TSatellite* sat = FindByName(set)) {
    Replace(*sat, set);
    return TMergeOutcome::Updated;
  }
  if (matchCatalog) {
    if (TSatellite* sat = FindByCatalog(set)) {
      TSatElements kept = set;
      kept.Name = sat->elements.Name;
      Replace(*sat, kept);
      return TMergeOutcome::Updated;
    }
  }
  return Add(set, 0);
}

TMergeOutcome TSatMerger::MergeRecord(const TSatElements& set, double freq1) {
  if (TSatellite* sat = FindByName(set)) {
    Replace(*sat, set);
    sat->Freq1 = freq1;
    sat->Freq2 = 0;
    return TMergeOutcome::Updated;
  }
  return Add(set, freq1);
}
