#pragma once

#include <string>

#include "platform/tv/sortedcollection.h"

namespace tv {

// A sorted collection of owned std::string items, compared byte by byte
// (a shorter prefix first). On streams each item is a length byte and its
// characters.
class TStringCollection : public TSortedCollection {
public:
  TStringCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}
  ~TStringCollection() override { FreeAll(); }

  int Compare(const void* key1, const void* key2) const override;
  void FreeItem(void* item) override;
  void* GetItem(TStream& s) override;
  void PutItem(TStream& s, void* item) const override;

  // Typed conveniences.
  const std::string* StrAt(int index) const { return static_cast<const std::string*>(At(index)); }
  // Inserts a copy; false when refused (an equal string is present).
  bool InsertStr(const std::string& text);

  static TStringCollection* Build(TStream& s);
};

// Registers the collection types of this framework on streams.
void RegisterCollectionTypes();

}  // namespace tv
