#pragma once

#include <unordered_map>

#include "import/importrun.h"
#include "import/lookupkey.h"
#include "store/satcollection.h"
#include "store/published.h"

// The key a satellite or a set is matched by catalog with: its full number
// when known (from the published set or from the field), the field's text
// when that is no number, empty (matching nothing) for the marker.
TLookupKey CatalogKey(const TSatElements& e, const TPublishedSet* published);

// Merging read element sets into a satellite list, keeping it sorted by
// name and free of duplicate names.
//
// A set goes to the satellite of the same name (blanks and letter case
// aside), which takes the file's form of the name; a satellite whose name is
// the file's byte for byte is preferred, so the renaming can never make two
// equal names. Failing that, when asked, it goes to the first satellite with
// the same catalog number, which keeps its name. Otherwise it becomes a new
// satellite, when memory and the list's room allow.

class TSatMerger {
public:
  TSatMerger(TSatCollection& list, TImportProgress& progress) : list_(list), progress_(progress) {}

  // A NORAD, OMM or AMSAT set: the satellite found keeps its frequencies
  // and its active mark; a new one has frequencies 0 and is not active.
  // `published`, when given, becomes the satellite's published set; a set
  // without one leaves the satellite none (what it had was the old set's).
  TMergeOutcome MergeElements(const TSatElements& set, bool matchCatalog,
                              const TPublishedSet* published = nullptr);
  // An earlier version's record: the satellite found takes the record's
  // frequency as its first and 0 as its second; a new one likewise.
  TMergeOutcome MergeRecord(const TSatElements& set, double freq1);
  // The satellite the last merge updated or added; null when it dropped the set.
  TSatellite* LastMerged() const { return last_; }

private:
  // The first satellite in list order with a name key, and whether others
  // have that key too.
  struct TFirstNamed {
    TSatellite* sat;
    bool shared;
  };

  TSatellite* FindByName(const TSatElements& set);
  TSatellite* FindByCatalog(const TLookupKey& key);
  // Replaces the elements, moving the satellite to its new place by name.
  void Replace(TSatellite& sat, const TSatElements& set, const TPublishedSet* published);
  TMergeOutcome Add(const TSatElements& set, double freq1, const TPublishedSet* published);
  void Rebuild();

  TSatCollection& list_;
  TImportProgress& progress_;
  // Lookups of a run: the first satellite in list order for each name key
  // and each catalog key. Rebuilt when a change may have moved which one
  // is first.
  std::unordered_map<TLookupKey, TFirstNamed, TLookupKeyHash> byName_;
  std::unordered_map<TLookupKey, TSatellite*, TLookupKeyHash> byCatalog_;
  bool stale_ = true;
  TSatellite* last_ = nullptr;
};
