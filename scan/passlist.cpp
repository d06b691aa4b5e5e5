/*
 * Keeps pass lines ordered by AOS, then by text from the line, with the newest first among equals.
 * TFreshPasses gathers new entries cheaply: Add appends, SortSome turns what has come in into a
 * sorted run, and MoveTo merges the runs and gives them to TPassList::InsertSorted, which merges
 * them with the old entries in one sweep. Entries are raw pointers: the list deletes those it
 * holds, and either TakeAll passes them to the caller. Both paths into the list must follow the
 * same rule for equal keys.
 */
#include "scan/passlist.h"

#include <algorithm>
#include <string_view>

TPassEntry::TPassEntry(std::int32_t aSequence, std::string aLine, double anAos)
    : sequence(aSequence), line(std::move(aLine)), aos(anAos) {
  if (line.size() > kPassLineMost) line.resize(kPassLineMost);
}

// Different passes can have equal keys, and both must stay in the list.
TPassList::TPassList() : TSortedCollection(100, 10) { duplicates = true; }

// The entries must go here: in the base destructor a virtual call would no longer reach this
// class's FreeItem.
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
    // With signed chars a byte such as 0xE9 would be negative and sort before 'A'.
    auto cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  // When one text begins the other, the shorter goes first: "AO" before "AO-7".
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return 0;
}

void TPassList::FreeItem(void* item) { delete static_cast<TPassEntry*>(item); }

std::vector<TPassEntry*> TPassList::TakeAll() {
  std::vector<TPassEntry*> taken;
  taken.reserve(items_.size());
  for (void* item : items_) taken.push_back(static_cast<TPassEntry*>(item));
  // Empties the list without deleting the entries, which from here on belong to the caller.
  DeleteAll();
  return taken;
}

bool TPassList::HasRoom(int n) const { return n <= Room(); }

int TPassList::Room() const {
  // A zero delta means the list cannot grow, so its present limit counts; otherwise the largest
  // collection size does.
  int most = delta_ == 0 ? limit_ : tv::kMaxCollectionSize;
  return most - Count();
}

// With x in the list and a, then b added, all of equal key, the order becomes b, a, x. The result
// is the index of the last entry given, here b at 0, or -1 for no entries.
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
  std::vector<TPassEntry*> sorted;
  sorted.reserve(fresh.size());
  for (const auto& item : fresh) sorted.push_back(item.first);
  return InsertSorted(sorted, entries.back());
}

// sorted must already follow Compare, with the later of equal entries first. There is no room
// check here; Room tells beforehand how many fit. The result is -1 when last is not among the
// entries.
int TPassList::InsertSorted(const std::vector<TPassEntry*>& sorted, const TPassEntry* last) {
  if (sorted.empty()) return -1;
  std::vector<void*> merged;
  merged.reserve(items_.size() + sorted.size());
  auto old = items_.begin();
  int at = -1;
  for (TPassEntry* entry : sorted) {
    while (old != items_.end() && Compare(*old, entry) < 0) merged.push_back(*old++);
    // merged now holds all that sorts before this entry, so its size is the final index. The
    // strict test above stops at an equal old entry, which puts the new one in front.
    if (entry == last) at = static_cast<int>(merged.size());
    merged.push_back(entry);
  }
  merged.insert(merged.end(), old, items_.end());
  // The limit grows as it would have, one delta at a time.
  int size = static_cast<int>(merged.size());
  while (limit_ < size && delta_ > 0) limit_ = std::min(limit_ + delta_, tv::kMaxCollectionSize);
  // From a limit of 100 and a delta of 10, 123 entries bring the limit to 130. With a zero delta
  // the loop does not run and the limit becomes the size itself.
  limit_ = std::max(limit_, size);
  items_.swap(merged);
  return at;
}

void TFreshPasses::Add(TPassEntry* entry) {
  unsorted_.push_back(entry);
  last_ = entry;
  ++size_;
}

void TFreshPasses::SortSome() {
  if (unsorted_.empty()) return;
  // Latest first, then by key keeping that order: a later entry goes
  // before an earlier one of its key.
  std::vector<TPassEntry*> run(unsorted_.rbegin(), unsorted_.rend());
  unsorted_.clear();
  std::stable_sort(run.begin(), run.end(),
                   [this](const TPassEntry* a, const TPassEntry* b) { return list_.Compare(a, b) < 0; });
  // The loop below leaves each run more than twice as long as the next, so runs stay few and
  // merges cheap. With runs of 100 and 30, a new one of 20 merges to 50, and then, as 100 is not
  // more than twice 50, to 150.
  runs_.push_back(std::move(run));
  while (runs_.size() >= 2 && runs_[runs_.size() - 2].size() <= 2 * runs_.back().size()) MergeLastTwo();
}

// Needs at least two runs. Merging only neighbours keeps the runs in order of arrival, on which
// the rule for equal keys rests.
void TFreshPasses::MergeLastTwo() {
  std::vector<TPassEntry*>& earlier = runs_[runs_.size() - 2];
  const std::vector<TPassEntry*>& later = runs_.back();
  scratch_.clear();
  scratch_.reserve(earlier.size() + later.size());
  auto a = earlier.cbegin();
  auto b = later.cbegin();
  while (a != earlier.end() && b != later.end()) {
    // On equal keys the later run's entry goes first.
    if (list_.Compare(*a, *b) < 0) {
      scratch_.push_back(*a++);
    } else {
      scratch_.push_back(*b++);
    }
  }
  scratch_.insert(scratch_.end(), a, earlier.cend());
  scratch_.insert(scratch_.end(), b, later.end());
  // The swap leaves the old run's storage in scratch_ for the next merge.
  earlier.swap(scratch_);
  runs_.pop_back();
}

int TFreshPasses::MoveTo(TPassList& list) {
  if (size_ == 0) return -1;
  SortSome();
  while (runs_.size() >= 2) MergeLastTwo();
  // size_ above zero means that one run is left here, holding everything added. last_ lets the
  // list report where the newest entry landed.
  int at = list.InsertSorted(runs_.front(), last_);
  runs_.clear();
  last_ = nullptr;
  size_ = 0;
  return at;
}

// The entries come run by run, then the unsorted ones, so the result as a whole is in no key
// order.
std::vector<TPassEntry*> TFreshPasses::TakeAll() {
  std::vector<TPassEntry*> all;
  all.reserve(size_);
  for (const std::vector<TPassEntry*>& run : runs_) all.insert(all.end(), run.begin(), run.end());
  all.insert(all.end(), unsorted_.begin(), unsorted_.end());
  runs_.clear();
  unsorted_.clear();
  last_ = nullptr;
  size_ = 0;
  return all;
}
