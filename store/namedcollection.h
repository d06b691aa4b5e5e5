#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/text/text.h"
#include "platform/tv/sortedcollection.h"
#include "platform/tv/stream.h"

// What the satellite and site lists share: records in byte order of their
// names, no two with the same name, each stored as its type number and its
// fields. An owning list frees its records; a borrowing list (the active
// records) only holds pointers into the master list. `TRecords` names the
// record class (`TItem`), its type number (`kType`), the most records a list
// keeps (`kMax`) and where a record keeps its name (`Name`).
template <class TRecords>
class TNamedCollection : public tv::TSortedCollection {
public:
  using TItem = typename TRecords::TItem;
  static constexpr std::uint16_t kItemType = TRecords::kType;

  TNamedCollection(int aLimit, int aDelta, bool owner) : tv::TSortedCollection(aLimit, aDelta), owner_(owner) {}
  ~TNamedCollection() override {
    if (owner_) FreeAll();
    else DeleteAll();
  }

  int Compare(const void* key1, const void* key2) const override {
    return static_cast<const TRecordName*>(key1)->View().compare(static_cast<const TRecordName*>(key2)->View());
  }
  const void* KeyOf(const void* item) const override { return &TRecords::Name(*static_cast<const TItem*>(item)); }
  void FreeItem(void* item) override {
    if (owner_) delete static_cast<TItem*>(item);
  }
  // Only records of the list's type; any other key is a stream error.
  void* GetItem(tv::TStream& s) override {
    std::uint16_t key = s.ReadU16();
    if (s.status != tv::stOk) return nullptr;
    if (key != TRecords::kType) {
      s.Error(tv::stGetError, key);
      return nullptr;
    }
    return TItem::Build(s);
  }
  void PutItem(tv::TStream& s, void* item) const override {
    s.WriteU16(TRecords::kType);
    static_cast<const TItem*>(item)->Store(s);
  }

  // The first record whose name, spaces removed and upper-cased, equals
  // text treated alike; nullptr when none.
  virtual TItem* FindName(std::string_view text) const {
    const std::string key = NameKey(text);
    for (void* item : items_) {
      auto* record = static_cast<TItem*>(item);
      if (NameKey(TRecords::Name(*record).View()) == key) return record;
    }
    return nullptr;
  }

  // The first record named exactly `name`, as its index; -1 when none.
  int IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
      if (NameAt(i) == name) return i;
    return -1;
  }
  std::string_view NameAt(int index) const { return TRecords::Name(*static_cast<const TItem*>(At(index))).View(); }

  bool Owner() const { return owner_; }
  // Records the last load dropped because the list was full.
  int Capped() const { return capped_; }

protected:
  // A stream holding more than kMax records keeps the first of them.
  void AddLoaded(void* item) override {
    if (Count() >= TRecords::kMax) {
      ++capped_;
      FreeItem(item);
      return;
    }
    tv::TSortedCollection::AddLoaded(item);
  }

private:
  using TRecordName = std::remove_cvref_t<decltype(TRecords::Name(std::declval<const TItem&>()))>;

  bool owner_;
  int capped_ = 0;
};
