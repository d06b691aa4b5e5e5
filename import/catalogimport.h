#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/importrun.h"
#include "orbit/elements.h"
#include "store/catalog.h"
#include "store/published.h"
#include "store/satcollection.h"
#include "store/ommset.h"

// Element sets into the catalog instead of the master list: two-line and
// OMM texts (files or downloads), each set merged by its catalog number, a
// newer set replacing an older one and never the other way round.

struct TCatalogImportResult {
  bool isElementText = false;  // false: neither two-line sets nor an OMM message; nothing merged
  int added = 0;
  int replaced = 0;
  int kept = 0;      // the catalog held the same or a newer set
  int refused = 0;   // sets with no orbit or catalog number the catalog can hold
  int unreadable = 0;  // records begun but not whole
};

// Every set of an OMM message (XML, JSON or CSV) or a two-line text, told
// apart by the content, from `source` (a group or file name) fetched or
// read at `downloaded` (microseconds since 1970 UTC).
TCatalogImportResult ImportIntoCatalog(std::string_view text, TCatalog& catalog, std::string_view source,
                                       std::int64_t downloaded);

// A two-line set (name line, line 1, line 2) as the OMM fields it carries;
// false when the lines are no whole, readable set.
bool TwoLineOmmSet(std::string_view name, std::string_view line1, std::string_view line2, TOmmSet& set);

// "Catalog: N added, M newer, K kept." for the closing message.
std::string CatalogImportLine(const TCatalogImportResult& result);

// The record form of a catalog entry's set and what it publishes beyond
// it, as an OMM import makes them for the master list; false when the set
// is none the master list can take.
bool CatalogElements(const TOmmSet& set, TSatElements& elements, TPublishedSet& published);

// Brings a catalog entry into the master satellite list as an OMM import
// would merge its set (by name, else by catalog number, else new while the
// list has room), its published set going along to msats.ext. The result
// counts the one set; listFull as an import sets it.
TImportResult AddCatalogEntry(const TCatalogEntry& entry, TSatCollection& list);
