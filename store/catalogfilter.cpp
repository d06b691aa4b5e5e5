/*
 * Picks catalog entries by walking them in name order and keeping the indexes that pass every
 * condition set in the filter. The result therefore comes out sorted by name, and only a request
 * for number order needs a sort of its own.
 */
#include "store/catalogfilter.h"

#include <algorithm>

namespace {

// Folds ASCII letters only, whatever the locale; other bytes compare as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool NameHolds(const std::string& name, const std::string& text) {
  auto it = std::search(name.begin(), name.end(), text.begin(), text.end(),
                        [](char a, char b) { return Upper(a) == Upper(b); });
  // An empty text in an empty name makes the search return end, though it counts as held.
  return it != name.end() || text.empty();
}

std::vector<std::uint32_t> SelectCatalog(const TCatalog& catalog, const TCatalogFilter& filter, std::int64_t now,
                                         bool byNumber) {
  std::vector<std::uint32_t> out;
  int group = -1;
  if (!filter.group.empty()) {
    group = catalog.FindGroup(filter.group);
    // An unknown group selects nothing, rather than dropping the condition.
    if (group < 0) return out;
  }
  auto passes = [&](std::uint32_t i) {
    const TCatalogEntry& e = catalog.At(i);
    using TDecayed = TCatalogFilter::TDecayed;
    if (filter.decayed == TDecayed::Without && e.decayed) return false;
    if (filter.decayed == TDecayed::Only && !e.decayed) return false;
    if (group >= 0 && !e.InGroup(static_cast<std::uint16_t>(group))) return false;
    if (filter.kind && OrbitKindOf(e.set) != *filter.kind) return false;
    // A set with an epoch later than now has a negative age and passes.
    if (filter.maxAgeDays && SetAgeDays(e.set, now) > *filter.maxAgeDays) return false;
    return filter.name.empty() || NameHolds(e.set.OBJECT_NAME, filter.name);
  };
  const std::vector<std::uint32_t>& names = catalog.ByName();
  out.reserve(names.size());
  for (std::uint32_t i : names)
    if (passes(i)) out.push_back(i);
  if (byNumber)
    std::sort(out.begin(), out.end(),
              [&](std::uint32_t a, std::uint32_t b) { return catalog.At(a).Number() < catalog.At(b).Number(); });
  return out;
}
