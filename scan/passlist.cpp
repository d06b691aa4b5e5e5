#include "scan/passlist.h"

#include <algorithm>
#include <string_view>

TPassEntry::TPassEntry(std::int32_t aSequence, std::string aLine, double anAos)
    : sequence(aSequence), line(std::move(aLine)), aos(anAos) {
  if (line.size() > kPassLineMost) line.resize(kPassLineMost);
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

std::vector<TPassEntry*> TPassList::TakeAll() {
  std::vector<TPassEntry*> taken;
  taken.reserve(items_.size());
  for (void* item : items_) taken.push_back(static_cast<TPassEntry*>(item));
  DeleteAll();
  return taken;
}

bool TPassList::HasRoom(int n) const { return n <= Room(); }

int TPassList::Room() const {
  int most = delta_ == 0 ? limit_ : tv::kMaxCollectionSize;
  return most - Count();
}

int TPassList::InsertAll(const std::vector<TPassEntry*>& entries) {
  if (entries.empty()) return -1;
  // Equal keys: a later entry goes before an earlier one, and every new one
  // before the entries already there.
  std::vector<std::pair<TPassEntry*, std::size_t>> fresh;
  fresh.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) fresh.emplace_back(entries[i], i);
  std::stable_sort(fresh.begin(), fresh.end(), [this](const auto& a, const auto& b) {
    int c = Compare(a.first, b.first);
    return c != 0 ? c < 0 : a.second > b.second;
  });
  std::vector<void*> merged;
  merged.reserve(items_.size() + fresh.size());
  auto old = items_.begin();
  int last = -1;
  for (const auto& [entry, order] : fresh) {
    while (old != items_.end() && Compare(*old, entry) < 0) merged.push_back(*old++);
    if (order + 1 == entries.size()) last = static_cast<int>(merged.size());
    merged.push_back(entry);
  }
  merged.insert(merged.end(), old, items_.end());
  // The limit grows as it would have, one delta at a time.
  int size = static_cast<int>(merged.size());
  while (limit_ < size && delta_ > 0) limit_ = std::min(limit_ + delta_, tv::kMaxCollectionSize);
  limit_ = std::max(limit_, size);
  items_.swap(merged);
  return last;
}
