#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/sortedcollection.h"

// One line of the pass list: where the pass's record is in orbits.tmp (its
// 0-based position, which deleting entries does not change), the summary
// line and the AOS time.
// The longest line an entry keeps.
inline constexpr std::size_t kPassLineMost = 80;

class TPassEntry : public tv::TObject {
public:
  std::int32_t sequence = 0;
  std::string line;  // up to kPassLineMost characters
  double aos = 0;

  TPassEntry(std::int32_t aSequence, std::string aLine, double anAos);
};

// The pass list: by AOS time, then by the satellite name column of the line
// (the 18 characters from the 4th), as bytes. Equal keys are admitted, a new
// entry going before the entries of its key.
class TPassList : public tv::TSortedCollection {
public:
  TPassList();
  ~TPassList() override;

  int Compare(const void* key1, const void* key2) const override;
  void FreeItem(void* item) override;

  TPassEntry* EntryAt(int index) const { return static_cast<TPassEntry*>(At(index)); }

  // Empties the list, the entries now the caller's to free.
  std::vector<TPassEntry*> TakeAll();
  // True when n more entries fit.
  bool HasRoom(int n) const;
  // How many more entries fit.
  int Room() const;
  // Puts the entries, given in the order they came, where inserting them one
  // by one would have put them, in one merge instead of a shift per entry.
  // The caller has checked HasRoom. Returns the position of the last one.
  int InsertAll(const std::vector<TPassEntry*>& entries);
  // The same for entries already in that order (by key, a later entry
  // before an earlier one of its key). Returns the position of last.
  int InsertSorted(const std::vector<TPassEntry*>& sorted, const TPassEntry* last);
};

// Entries for a list, in the order they came, sorted a run at a time while
// their maker has nothing else to do: a month's scan on all cores spent a
// tenth of its time sorting its passes at its end, while its deliverer had
// waited for the workers for half of it. Runs of like size are merged, as
// in a merge sort, so no entry is moved more than a few dozen times.
class TFreshPasses {
public:
  explicit TFreshPasses(const TPassList& list) : list_(list) {}
  TFreshPasses(const TFreshPasses&) = delete;
  TFreshPasses& operator=(const TFreshPasses&) = delete;

  void Add(TPassEntry* entry);
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  // The entries added since the last call become a sorted run.
  void SortSome();
  // Puts them all in the list (which has room for them), as InsertAll;
  // returns the position of the last one added, -1 when there is none.
  int MoveTo(TPassList& list);
  // Every entry, for the caller to free, in no particular order.
  std::vector<TPassEntry*> TakeAll();

private:
  // Two neighbouring runs, the later one second, become one.
  void MergeLastTwo();

  const TPassList& list_;
  // Sorted, earliest first; each holds the entries that came after those of
  // the run before it.
  std::vector<std::vector<TPassEntry*>> runs_;
  std::vector<TPassEntry*> unsorted_;
  std::vector<TPassEntry*> scratch_;
  TPassEntry* last_ = nullptr;
  std::size_t size_ = 0;
};
