#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/catalog.h"
#include "store/catalogorbit.h"

// Which catalog entries a window shows or a scan covers.
struct TCatalogFilter {
  std::string group;                   // a source's name; empty: any
  std::string name;                    // a text the name holds, case aside; empty: any
  std::optional<TOrbitKind> kind;      // any when missing
  std::optional<double> maxAgeDays;    // sets at most this old at `now`
  enum class TDecayed { Without, Only, Too } decayed = TDecayed::Without;
};

// The entries that pass, as indexes into the catalog: in name order, or in
// catalog number order when byNumber. now: microseconds since 1970 UTC.
std::vector<std::uint32_t> SelectCatalog(const TCatalog& catalog, const TCatalogFilter& filter, std::int64_t now,
                                         bool byNumber = false);

// Whether the name holds text, letter case aside.
bool NameHolds(const std::string& name, const std::string& text);
