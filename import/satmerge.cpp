#include "import/satmerge.h"

#include <optional>

#include "store/catalognumber.h"
#include "store/companion.h"
#include "store/memory.h"

namespace {

// "#" and the number's digits.
TLookupKey NumberKey(unsigned long number) {
  char text[24];
  std::size_t at = sizeof text;
  do {
    text[--at] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  text[--at] = '#';
  return TLookupKey(std::string_view(text + at, sizeof text - at));
}

// A published catalog number of 0 is one the set did not give.
bool KnowsNumber(const TPublishedSet* p) { return p != nullptr && p->catalogNumber > 0; }

TLookupKey KeyOf(const TSatellite& sat) { return CatalogKey(sat.elements, sat.Published()); }

void Publish(TSatellite& sat, const TPublishedSet* published) {
  if (published != nullptr) AttachPublished(sat, *published);
  else DetachPublished(sat);
}

// Numbers beyond the field's reach share one marker, and new objects often
// share a provisional name, so for them a name is no proof that two are one
// satellite: where both full numbers are known they must agree.
bool OtherLongNumber(const TSatellite& sat, const TPublishedSet* published) {
  const TPublishedSet* had = sat.Published();
  if (!KnowsNumber(had) || !KnowsNumber(published)) return false;
  if (had->catalogNumber <= kMaxAlpha5Catalog && published->catalogNumber <= kMaxAlpha5Catalog) return false;
  return had->catalogNumber != published->catalogNumber;
}

// The satellite's set is newer than the one read, or the very same: an
// import never takes an older set (whichever source came last), and the
// same one is no update.
bool KeepsItsSet(const TSatellite& sat, const TSatElements& set, const TPublishedSet* published) {
  if (set.Epoch < sat.elements.Epoch) return true;
  if (!SameElements(set, sat.elements)) return false;
  const TPublishedSet* had = sat.Published();
  return published == nullptr ? had == nullptr : had != nullptr && *had == *published;
}

}  // namespace

TLookupKey CatalogKey(const TSatElements& e, const TPublishedSet* published) {
  if (KnowsNumber(published)) return NumberKey(published->catalogNumber);
  if (IsCatalogMarker(e.Catalog.View())) return {};
  if (auto n = CatalogNumber(e.Catalog.View())) return NumberKey(static_cast<unsigned long>(*n));
  // Whatever else an older database holds there still matches itself.
  return TLookupKey(e.Catalog.View());
}

void TSatMerger::Rebuild() {
  byName_.clear();
  byCatalog_.clear();
  for (int i = 0; i < list_.Count(); ++i) {
    TSatellite* sat = list_.SatAt(i);
    auto [named, first] = byName_.try_emplace(NameLookupKey(sat->elements.Name), TFirstNamed{sat, false});
    if (!first) named->second.shared = true;
    TLookupKey key = KeyOf(*sat);
    if (!key.Empty()) byCatalog_.emplace(key, sat);
  }
  stale_ = false;
}

TSatellite* TSatMerger::FindByName(const TSatElements& set) {
  if (stale_) Rebuild();
  // A satellite of exactly this name has its key too: with no other
  // sharing the key, the first with it is the one.
  auto it = byName_.find(NameLookupKey(set.Name));
  if (it == byName_.end()) return nullptr;
  int index = 0;
  if (it->second.shared && list_.Search(&set.Name, index)) return list_.SatAt(index);
  return it->second.sat;
}

TSatellite* TSatMerger::FindByCatalog(const TLookupKey& key) {
  if (key.Empty()) return nullptr;
  if (stale_) Rebuild();
  auto it = byCatalog_.find(key);
  return it == byCatalog_.end() ? nullptr : it->second;
}

void TSatMerger::Replace(TSatellite& sat, const TSatElements& set, const TPublishedSet* published) {
  last_ = &sat;
  // The state was computed from the old elements.
  sat.StateValid = 0;
  TLookupKey oldKey = KeyOf(sat);
  if (sat.elements.Name == set.Name) {
    sat.elements = set;
    Publish(sat, published);
    // The published set now belongs to the elements: the key is the set's.
    if (CatalogKey(set, published) != oldKey) stale_ = true;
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
  Publish(sat, published);
  stale_ = true;
}

TMergeOutcome TSatMerger::Add(const TSatElements& set, double freq1, const TPublishedSet* published) {
  last_ = nullptr;
  if (progress_.MemAvail() <= kMemoryReserve || list_.Count() >= kListLimit) return TMergeOutcome::Dropped;
  auto* sat = new TSatellite(set, freq1, 0, false);
  Publish(*sat, published);
  if (!list_.Insert(sat)) {
    delete sat;
    return TMergeOutcome::Dropped;
  }
  last_ = sat;
  if (!stale_) {
    // A new satellite is first for its key and catalog only when no other
    // holds them; otherwise list order decides again.
    bool keyNew = byName_.try_emplace(NameLookupKey(set.Name), TFirstNamed{sat, false}).second;
    TLookupKey catalog = KeyOf(*sat);
    bool catalogNew = catalog.Empty() || byCatalog_.emplace(catalog, sat).second;
    if (!keyNew || !catalogNew) stale_ = true;
  }
  return TMergeOutcome::Added;
}

TMergeOutcome TSatMerger::MergeElements(const TSatElements& set, bool matchCatalog,
                                        const TPublishedSet* published) {
  // A satellite of the same catalog under another name takes the set and
  // keeps its name.
  auto update = [&](TSatellite& sat, const TSatElements& with) {
    if (KeepsItsSet(sat, with, published)) {
      last_ = nullptr;
      return TMergeOutcome::Current;
    }
    Replace(sat, with, published);
    return TMergeOutcome::Updated;
  };
  auto updateByCatalog = [&]() -> std::optional<TMergeOutcome> {
    if (!matchCatalog) return std::nullopt;
    TSatellite* sat = FindByCatalog(CatalogKey(set, published));
    if (sat == nullptr) return std::nullopt;
    TSatElements kept = set;
    kept.Name = sat->elements.Name;
    return update(*sat, kept);
  };
  TSatellite* named = FindByName(set);
  if (named != nullptr && OtherLongNumber(*named, published)) {
    // Another satellite of the same name: it cannot be added beside it
    // (names are unique), and it must not overwrite it.
    last_ = nullptr;
    return updateByCatalog().value_or(TMergeOutcome::Dropped);
  }
  if (named != nullptr) return update(*named, set);
  if (auto outcome = updateByCatalog()) return *outcome;
  return Add(set, 0, published);
}

TMergeOutcome TSatMerger::MergeRecord(const TSatElements& set, double freq1) {
  if (TSatellite* sat = FindByName(set)) {
    if (set.Epoch < sat->elements.Epoch || (SameElements(set, sat->elements) && sat->Freq1 == freq1 && sat->Freq2 == 0)) {
      last_ = nullptr;
      return TMergeOutcome::Current;
    }
    Replace(*sat, set, nullptr);
    sat->Freq1 = freq1;
    sat->Freq2 = 0;
    return TMergeOutcome::Updated;
  }
  return Add(set, freq1, nullptr);
}
