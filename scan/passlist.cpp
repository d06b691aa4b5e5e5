#include "scan/passlist.h"

#include <string_view>

TPassEntry::TPassEntry(std::int32_t aSequence, std::string aLine, double anAos)
    : sequence(aSequence), line(std::move(aLine)), aos(anAos) {
  if (line.size() > 80) line.resize(80);
}

TPassList::TPassList() : TSortedCollection(100, 10) { duplicates = true; }

TPassList::~TPassList() { FreeAll(); }

namespace {

// The name column; a short line gives what it has.
std::string_view NameColumn(const std::string& line) {
  if (line.size() <= 3) return {};
  return std::string_view(line).substr(3, 18);
}

}  // namespace

int TPassList::Compare(const void* key1, const void* key2) const {
  const auto* a = static_cast<const TPassEntry*>(key1);
  const auto* b = static_cast<const TPassEntry*>(key2);
  if (a->aos < b->aos) return -1;
  if (a->aos > b->aos) return 1;
  // Unsigned bytes, as a byte string compares.
  std::string_view x = NameColumn(a->line), y = NameColumn(b->line);
  std::size_t n = x.size() < y.size() ? x.size() : y.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return 0;
}

void TPassList::FreeItem(void* item) { delete static_cast<TPassEntry*>(item); }
