/*
 * Turns a read entry into a site and either updates the listed site of that name or adds a new
 * one. Every entry passes MakeSite first, so a rejected one changes nothing in the list.
 */
#include "import/sitemerge.h"

#include <cmath>

#include "store/memory.h"

bool MakeSite(const TSiteEntry& entry, TSite& site) {
  for (double v : {entry.latitude, entry.longitude, entry.height, entry.minElevation})
    if (!std::isfinite(v)) return false;
  // The site is filled in before the last check, so it may hold refused values when the result is
  // false.
  site = TSite(entry.name, TVector{entry.latitude, entry.longitude, entry.height}, entry.minElevation, false);
  // What the database would move when reading the site back is no site.
  TSite probe = site;
  return !SanitizeSite(probe);
}

bool UsableSite(const TSiteEntry& entry) {
  TSite site;
  return MakeSite(entry, site);
}

TMergeOutcome TSiteMerger::Merge(const TSiteEntry& entry) {
  TSite fresh;
  if (!MakeSite(entry, fresh)) return TMergeOutcome::Dropped;
  int index = 0;
  TSite* site = list_.Search(&fresh.Name, index) ? list_.SiteAt(index) : list_.FindName(fresh.Name.View());
  if (site != nullptr) {
    site->FixedPos = fresh.FixedPos;
    site->MinElevation = fresh.MinElevation;
    if (!(site->Name == fresh.Name)) {
      // The new form of the name may sort elsewhere.
      int at = list_.IndexOf(site);
      TShortString<30> oldName = site->Name;
      // Taken out before the renaming, because the list is sorted by name.
      list_.AtDelete(at);
      site->Name = fresh.Name;
      if (!list_.Insert(site)) {
        site->Name = oldName;
        list_.AtInsert(at, site);
      }
    }
    return TMergeOutcome::Updated;
  }
  // Checked only for a new site: updating still works when the list is full.
  if (progress_.MemAvail() <= kMemoryReserve || list_.Count() >= kListLimit) return TMergeOutcome::Dropped;
  auto* added = new TSite(fresh);
  if (!list_.Insert(added)) {
    delete added;
    return TMergeOutcome::Dropped;
  }
  return TMergeOutcome::Added;
}
