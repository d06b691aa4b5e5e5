#include "platform/tv/sortedcollection.h"

#include "platform/tv/stream.h"

namespace tv {

bool TSortedCollection::Search(const void* key, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = Compare(KeyOf(items_[static_cast<size_t>(mid)]), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int TSortedCollection::IndexOf(void* item) const {
  int i = 0;
  if (!Search(KeyOf(item), i)) return -1;
  for (; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)] == item) return i;
    if (Compare(KeyOf(items_[static_cast<size_t>(i)]), KeyOf(item)) != 0) break;
  }
  return -1;
}

bool TSortedCollection::Insert(void* item) {
  int i = 0;
  if (Search(KeyOf(item), i) && !duplicates) return false;
  return AtInsert(i, item);
}

void TSortedCollection::Store(TStream& s) const {
  TCollection::Store(s);
  s.WriteU8(duplicates ? 1 : 0);
}

void TSortedCollection::AddLoaded(void* item) {
  if (!Insert(item)) FreeItem(item);
}

void TSortedCollection::EndLoad(TStream& s) {
  uint8_t flag = s.ReadU8();
  // The flag was applied while loading already (this collection's own);
  // a stream that claims otherwise does not get to break the type's rule.
  (void)flag;
}

}  // namespace tv
