/*
 * Holds satellite element sets under their catalog numbers and finds them by number, designator or
 * name. Merge takes in one set at a time, deciding whether it is refused, added, kept out or put
 * in place of the held one, and notes which sources offer the satellite. The three indexes hold
 * positions in entries_ and are built on first use, so even a const lookup may write to them.
 * Whatever moves entries must drop all three through Changed.
 */
#include "store/catalog.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "store/catalogorbit.h"

namespace {

// Only ASCII letters change, whatever the locale; other bytes pass through as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Names without case: <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes above 127 sort after the ASCII letters whether char is signed
    // or not.
    const auto x = static_cast<unsigned char>(Upper(a[i]));
    const auto y = static_cast<unsigned char>(Upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins with the other, the shorter sorts first: "ISS" comes before "ISS DEB".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The same orbit at the same epoch, whatever form brought it: the mean
// elements, the drag terms and the set's number.
bool SameSet(const TOmmSet& a, const TOmmSet& b) {
  // The fields are compared exactly, through references and without copies. Name and designator
  // are not among them, so a set that differs only in those counts as the same and Merge keeps the
  // held one.
  auto orbit = [](const TOmmSet& s) {
    return std::tie(s.epochMicros, s.MEAN_MOTION, s.ECCENTRICITY, s.INCLINATION, s.RA_OF_ASC_NODE,
                    s.ARG_OF_PERICENTER, s.MEAN_ANOMALY, s.BSTAR, s.MEAN_MOTION_DOT, s.MEAN_MOTION_DDOT,
                    s.ELEMENT_SET_NO, s.DECAY_DATE);
  };
  return orbit(a) == orbit(b);
}

}  // namespace

bool TCatalogEntry::InGroup(std::uint16_t group) const {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string NormalDesignator(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  std::string year, number;
  std::string_view pieces;
  // The long form is tested first, because "1998-067A" also starts with two digits and would pass
  // the test for the short form.
  if (t.size() >= 8 && IsDigit(t[0]) && IsDigit(t[1]) && IsDigit(t[2]) && IsDigit(t[3]) && t[4] == '-') {
    year = std::string(t.substr(0, 4));
    number = std::string(t.substr(5, 3));
    pieces = t.substr(8);
  } else if (t.size() >= 5 && IsDigit(t[0]) && IsDigit(t[1])) {
    // The two-line form: launches from 1957 on, so 57..99 are the 1900s.
    const int yy = (t[0] - '0') * 10 + (t[1] - '0');
    // "98067a" gives year 98, so 1998, then number 067 and piece a, and comes out as "1998-067A".
    // A year of 03 becomes 2003.
    year = (yy >= 57 ? "19" : "20") + std::string(t.substr(0, 2));
    number = std::string(t.substr(2, 3));
    pieces = t.substr(5);
  } else {
    return {};
  }
  if (!std::all_of(number.begin(), number.end(), IsDigit)) return {};
  // One to three piece letters are required, so a launch alone such as "1998-067" gives an empty
  // result.
  if (pieces.empty() || pieces.size() > 3) return {};
  std::string out = year + '-' + number;
  for (char c : pieces) {
    c = Upper(c);
    if (c < 'A' || c > 'Z') return {};
    out += c;
  }
  return out;
}

bool CatalogSetUsable(const TOmmSet& s) {
  // The upper bound also makes sure that the number fits the 32 bits Merge casts it to.
  if (s.NORAD_CAT_ID < 1 || s.NORAD_CAT_ID > 999999999) return false;
  for (double v : {s.MEAN_MOTION, s.ECCENTRICITY, s.INCLINATION, s.RA_OF_ASC_NODE, s.ARG_OF_PERICENTER,
                   s.MEAN_ANOMALY, s.BSTAR, s.MEAN_MOTION_DOT, s.MEAN_MOTION_DDOT, s.REV_AT_EPOCH})
    if (!std::isfinite(v)) return false;
  return s.MEAN_MOTION > 0 && s.MEAN_MOTION < 100 && s.ECCENTRICITY >= 0 && s.ECCENTRICITY < 1;
}

int TCatalog::FindSource(std::string_view name) const {
  // Case counts here, unlike in FindGroup, so two sources may differ in case alone; FindGroup then
  // gives the one added first.
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (sources_[i] == name) return static_cast<int>(i);
  return -1;
}

int TCatalog::FindGroup(std::string_view name) const {
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (CompareNoCase(sources_[i], name) == 0) return static_cast<int>(i);
  return -1;
}

// Entries store the returned position as their source and group. New names are only appended, so
// the positions already stored stay right. A full table gives -1, and Merge refuses the set.
int TCatalog::SourceIndex(std::string_view name) {
  int i = FindSource(name);
  if (i >= 0) return i;
  if (sources_.size() >= kMaxCatalogSources) return -1;
  sources_.emplace_back(name);
  return static_cast<int>(sources_.size() - 1);
}

void TCatalog::Changed() {
  modified_ = true;
  numbersValid_ = namesValid_ = designatorsValid_ = false;
}

TCatalogMerge TCatalog::Merge(TOmmSet set, std::string_view source, std::int64_t downloaded) {
  if (!CatalogSetUsable(set)) return TCatalogMerge::Refused;
  // The source is entered before the sets are compared, so it stays listed even when its set is
  // not taken.
  const int sourceIndex = SourceIndex(source);
  if (sourceIndex < 0) return TCatalogMerge::Refused;
  const auto group = static_cast<std::uint16_t>(sourceIndex);
  const int at = FindNumber(static_cast<std::uint32_t>(set.NORAD_CAT_ID));
  if (at >= 0) {
    TCatalogEntry& held = entries_[static_cast<std::size_t>(at)];
    // The group is noted even if the held set stays, so a result of Kept can still leave the
    // catalog modified.
    if (!held.InGroup(group)) {
      held.groups.push_back(group);
      modified_ = true;
    }
    // As the master list's imports: never an older set, and the same set
    // again is no change; another set of the same epoch is the source's
    // correction and is taken.
    if (set.epochMicros < held.set.epochMicros || SameSet(set, held.set)) return TCatalogMerge::Kept;
    // Both comparisons need the old and the new set side by side, so they come before the move
    // below.
    const bool renamed = CompareNoCase(held.set.OBJECT_NAME, set.OBJECT_NAME) != 0;
    const bool redesignated = held.set.OBJECT_ID != set.OBJECT_ID;
    held.decayed = SetSaysDecayed(set);
    held.set = std::move(set);
    held.source = group;
    held.downloaded = downloaded;
    modified_ = true;
    // The number index holds; only what the new set renamed is made again.
    if (renamed) namesValid_ = false;
    if (redesignated) designatorsValid_ = false;
    return TCatalogMerge::Replaced;
  }
  TCatalogEntry e;
  // The set is asked about decay before it is moved from.
  e.decayed = SetSaysDecayed(set);
  e.set = std::move(set);
  e.source = group;
  e.downloaded = downloaded;
  e.groups.push_back(group);
  entries_.push_back(std::move(e));
  // A new number goes into the index as it is, in whatever order sets come.
  if (numbersValid_) byNumber_.emplace(entries_.back().Number(), static_cast<std::uint32_t>(entries_.size() - 1));
  modified_ = true;
  // The new entry stands at the end and moves no other, but the two sorted indexes lack it and
  // must be made again.
  namesValid_ = designatorsValid_ = false;
  return TCatalogMerge::Added;
}

bool TCatalog::Remove(std::uint32_t number) {
  const int at = FindNumber(number);
  if (at < 0) return false;
  entries_.erase(entries_.begin() + at);
  // Erasing moves each later entry down by one, so the positions in all three indexes are wrong
  // from here.
  Changed();
  return true;
}

void TCatalog::Clear() {
  sources_.clear();
  entries_.clear();
  Changed();
}

// The group numbers in the entries must refer to the sources given with them; nothing is checked
// or renumbered.
void TCatalog::Assign(std::vector<std::string> sources, std::vector<TCatalogEntry> entries) {
  sources_ = std::move(sources);
  entries_ = std::move(entries);
  Changed();
  // Must follow Changed, which sets the flag: contents assigned as a whole count as unmodified.
  modified_ = false;
}

void TCatalog::BuildNumbers() const {
  if (numbersValid_) return;
  byNumber_.clear();
  byNumber_.reserve(entries_.size());
  // If a number occurs twice, emplace keeps the first entry's position.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    byNumber_.emplace(entries_[i].Number(), static_cast<std::uint32_t>(i));
  numbersValid_ = true;
}

int TCatalog::FindNumber(std::uint32_t number) const {
  BuildNumbers();
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? -1 : static_cast<int>(it->second);
}

int TCatalog::FindDesignator(std::string_view designator) const {
  // Only the search text is brought to the normal form; the held designators are compared as they
  // are stored.
  const std::string key = NormalDesignator(designator);
  if (key.empty()) return -1;
  if (!designatorsValid_) {
    byDesignator_.clear();
    byDesignator_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].set.OBJECT_ID.empty()) byDesignator_.push_back(static_cast<std::uint32_t>(i));
    std::sort(byDesignator_.begin(), byDesignator_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return entries_[a].set.OBJECT_ID < entries_[b].set.OBJECT_ID;
    });
    designatorsValid_ = true;
  }
  auto it = std::lower_bound(byDesignator_.begin(), byDesignator_.end(), key,
                             [&](std::uint32_t i, const std::string& k) { return entries_[i].set.OBJECT_ID < k; });
  // The search stops at the first designator not less than the key, which may be a different one,
  // hence the test for equality.
  if (it == byDesignator_.end() || entries_[*it].set.OBJECT_ID != key) return -1;
  return static_cast<int>(*it);
}

const std::vector<std::uint32_t>& TCatalog::ByName() const {
  if (!namesValid_) {
    byName_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) byName_[i] = static_cast<std::uint32_t>(i);
    std::sort(byName_.begin(), byName_.end(), [&](std::uint32_t a, std::uint32_t b) {
      int c = CompareNoCase(entries_[a].set.OBJECT_NAME, entries_[b].set.OBJECT_NAME);
      // Entries of the same name are ordered by number, so the order does not depend on how they
      // came in.
      return c != 0 ? c < 0 : entries_[a].Number() < entries_[b].Number();
    });
    namesValid_ = true;
  }
  return byName_;
}

std::span<const std::uint32_t> TCatalog::NamePrefix(std::string_view prefix) const {
  const std::vector<std::uint32_t>& names = ByName();
  auto head = [&](std::uint32_t i) {
    // Names cut to the prefix's length compare equal to it when they begin with it, and in name
    // order those stand together. For "iss", "ISS (ZARYA)" is cut to "ISS" and matches. An empty
    // prefix matches every entry.
    return std::string_view(entries_[i].set.OBJECT_NAME).substr(0, prefix.size());
  };
  auto first = std::lower_bound(names.begin(), names.end(), prefix,
                                [&](std::uint32_t i, std::string_view p) { return CompareNoCase(head(i), p) < 0; });
  auto last = std::upper_bound(first, names.end(), prefix,
                               [&](std::string_view p, std::uint32_t i) { return CompareNoCase(p, head(i)) < 0; });
  // The span points into the name index, so it must not be used after the catalog changes.
  return {names.data() + (first - names.begin()), static_cast<std::size_t>(last - first)};
}
