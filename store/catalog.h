#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/ommset.h"

// The catalog: every element set the user has brought in from the
// published element services and files, any number of them, one per object
// (by its catalog number), as published. The master list of msats.dat stays
// the working list of the program's views; the catalog is what a user
// searches, scans over and picks satellites from.

// One object's set and where it came from.
struct TCatalogEntry {
  TOmmSet set;
  std::uint16_t source = 0;       // where the set came from: index into TCatalog::Sources()
  std::int64_t downloaded = 0;    // when it was fetched or read, microseconds since 1970 UTC
  bool decayed = false;           // the set says the object has come down (never scanned)
  std::vector<std::uint16_t> groups;  // every source that has listed the object, by index

  std::uint32_t Number() const { return static_cast<std::uint32_t>(set.NORAD_CAT_ID); }
  bool InGroup(std::uint16_t group) const;
};

// What a set did to the catalog.
enum class TCatalogMerge {
  Added,     // a new object
  Replaced,  // a newer set of an object already held
  Kept,      // the catalog holds this set or a newer one: kept as it was
  Refused,   // no set the catalog can hold (no catalog number, no orbit)
};

// Most sources (groups and files) one catalog tells apart.
inline constexpr std::size_t kMaxCatalogSources = 0xFFFF;

class TCatalog {
public:
  std::size_t Count() const { return entries_.size(); }
  const TCatalogEntry& At(std::size_t index) const { return entries_[index]; }

  // The names of the sources sets came from ("amateur", "tle.txt").
  const std::vector<std::string>& Sources() const { return sources_; }
  // The index of a source; -1 when no set has come from it.
  int FindSource(std::string_view name) const;
  // The same with letter case aside, as users type group names.
  int FindGroup(std::string_view name) const;

  // Takes the set unless the one held for its object is newer (by epoch)
  // or the very same: an older set never replaces what is held, as the
  // master list's imports never take one. Either way the object is counted
  // in the source's group from now on.
  TCatalogMerge Merge(TOmmSet set, std::string_view source, std::int64_t downloaded);
  // Drops the object; false when the catalog has none of that number.
  bool Remove(std::uint32_t number);
  void Clear();

  // The entry index of a catalog number or international designator
  // ("1998-067A", or the two-line form "98067A"); -1 when none.
  int FindNumber(std::uint32_t number) const;
  int FindDesignator(std::string_view designator) const;
  // Entry indices in name order (names compared without case, then by
  // number).
  const std::vector<std::uint32_t>& ByName() const;
  // The part of ByName whose names begin with prefix, case ignored.
  std::span<const std::uint32_t> NamePrefix(std::string_view prefix) const;

  // True once anything changed since the catalog was read or written.
  bool Modified() const { return modified_; }
  void MarkSaved() { modified_ = false; }

  // For the file reader: entries as stored, trusted to hold distinct
  // numbers (the reader checks).
  void Assign(std::vector<std::string> sources, std::vector<TCatalogEntry> entries);

private:
  int SourceIndex(std::string_view name);
  void Changed();
  void BuildNumbers() const;

  std::vector<std::string> sources_;
  std::vector<TCatalogEntry> entries_;
  bool modified_ = false;
  // Indexes made when first asked for after a change.
  mutable std::unordered_map<std::uint32_t, std::uint32_t> byNumber_;
  mutable std::vector<std::uint32_t> byName_;
  mutable std::vector<std::uint32_t> byDesignator_;
  mutable bool numbersValid_ = false, namesValid_ = false, designatorsValid_ = false;
};

// The designator in its OMM form "YYYY-NNNP..." from either form, upper
// case; empty when the text is neither.
std::string NormalDesignator(std::string_view text);

// Whether a set carries a usable orbit and a catalog number the catalog can
// hold (1 .. 999999999).
bool CatalogSetUsable(const TOmmSet& set);
