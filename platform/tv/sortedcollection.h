#pragma once

#include "platform/tv/collection.h"

namespace tv {

// A collection kept in the order of Compare on the items' keys. Without
// Duplicates an item whose key is already present is not inserted; with it,
// a new item goes before the items of equal key.
class TSortedCollection : public TCollection {
public:
  TSortedCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}

  bool duplicates = false;

  // Negative, 0 or positive as key1 sorts before, with or after key2.
  virtual int Compare(const void* key1, const void* key2) const = 0;
  virtual const void* KeyOf(const void* item) const { return item; }

  // True when an item with the key exists; index is its position (the
  // first of equal keys), or where the key would go.
  virtual bool Search(const void* key, int& index) const;
  int IndexOf(void* item) const override;
  // False when refused (a duplicate, or no room); the item stays the caller's.
  bool Insert(void* item) override;

  // The items, then the Duplicates flag (one byte).
  void Store(TStream& s) const override;

protected:
  // Loaded items are put in order again; an item whose key is already
  // present is freed, so a damaged stream cannot break the order.
  void AddLoaded(void* item) override;
  void EndLoad(TStream& s) override;
};

}  // namespace tv
