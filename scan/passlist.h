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
};
