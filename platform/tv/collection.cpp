/*
 * Keeps an ordered array of untyped item pointers with an explicit limit, and reads and writes it
 * on streams. Insertion goes through AtInsert, which grows the limit by the delta through
 * SetLimit. Removal either drops the pointer or also hands the item to FreeItem. Failures are
 * recorded in the status through Error and do not throw. Load mirrors the field order of Store, so
 * the two must change together.
 */
#include "platform/tv/collection.h"

#include <algorithm>
#include <new>

#include "platform/tv/stream.h"

namespace tv {

TCollection::TCollection(int aLimit, int aDelta) : delta_(std::clamp(aDelta, 0, kMaxCollectionSize)) {
  // A virtual call in a constructor reaches this class's SetLimit, not a descendant's.
  SetLimit(aLimit);
}

TCollection::~TCollection() { FreeAll(); }

void TCollection::Error(int code, int /*info*/) { status_ = code; }

void* TCollection::At(int index) const {
  if (index < 0 || index >= Count()) {
    const_cast<TCollection*>(this)->Error(coIndexError, index);
    return nullptr;
  }
  return items_[static_cast<size_t>(index)];
}

void TCollection::AtPut(int index, void* item) {
  if (index < 0 || index >= Count()) {
    Error(coIndexError, index);
    return;
  }
  items_[static_cast<size_t>(index)] = item;
}

void TCollection::SetLimit(int aLimit) {
  // The limit cannot fall below Count, so lowering it drops no items.
  aLimit = std::clamp(aLimit, Count(), kMaxCollectionSize);
  try {
    items_.reserve(static_cast<size_t>(aLimit));
    // Set after reserve succeeds, so a failed allocation leaves the old limit in force.
    limit_ = aLimit;
  } catch (const std::bad_alloc&) {
    Error(coOverflow, aLimit);
  }
}

void TCollection::SetDelta(int aDelta) { delta_ = std::clamp(aDelta, 0, kMaxCollectionSize); }

bool TCollection::AtInsert(int index, void* item) {
  if (index < 0 || index > Count()) {
    Error(coIndexError, index);
    return false;
  }
  if (Count() == limit_) {
    // A delta of 0 makes the size fixed. Otherwise a full collection with limit 10 and delta 5
    // grows to 15.
    if (delta_ == 0 || limit_ >= kMaxCollectionSize) {
      Error(coOverflow, index);
      return false;
    }
    int before = limit_;
    SetLimit(limit_ + delta_);
    // An unchanged limit means that no room was gained, so the item stays with the caller.
    if (limit_ == before) return false;
  }
  items_.insert(items_.begin() + index, item);
  return true;
}

bool TCollection::Insert(void* item) { return AtInsert(Count(), item); }

void TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count()) {
    Error(coIndexError, index);
    return;
  }
  items_.erase(items_.begin() + index);
}

void TCollection::AtFree(int index) {
  void* item = At(index);
  // At has already reported a bad index. The index is tested again, not the pointer, because a
  // stored item may itself be nullptr.
  if (index < 0 || index >= Count()) return;
  AtDelete(index);
  FreeItem(item);
}

void TCollection::Delete(void* item) {
  int i = IndexOf(item);
  if (i >= 0) AtDelete(i);
}

void TCollection::DeleteAll() { items_.clear(); }

void TCollection::Free(void* item) {
  int i = IndexOf(item);
  if (i >= 0) {
    AtDelete(i);
    FreeItem(item);
  }
}

void TCollection::FreeAll() {
  std::vector<void*> old;
  // The items are detached before any is freed, so FreeItem sees an empty collection. The swap
  // also gives away the storage, hence the new reserve.
  old.swap(items_);
  items_.reserve(static_cast<size_t>(limit_));
  for (void* item : old) FreeItem(item);
}

int TCollection::IndexOf(void* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void* TCollection::FirstThat(const std::function<bool(void*)>& test) const {
  for (void* item : items_)
    if (test(item)) return item;
  return nullptr;
}

void* TCollection::LastThat(const std::function<bool(void*)>& test) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (test(*it)) return *it;
  return nullptr;
}

void TCollection::ForEach(const std::function<void(void*)>& action) const {
  // A copy, so the action may remove the item it is given.
  std::vector<void*> snapshot = items_;
  for (void* item : snapshot) action(item);
}

// Items must have been stored as TObject pointers, since the cast from void* makes no adjustment;
// other kinds need an override.
void TCollection::FreeItem(void* item) { delete static_cast<TObject*>(item); }

void* TCollection::GetItem(TStream& s) { return s.Get(); }

void TCollection::PutItem(TStream& s, void* item) const { s.Put(static_cast<TObject*>(item)); }

void TCollection::Store(TStream& s) const {
  // kMaxCollectionSize is 16380, so all three numbers fit in 16 bits.
  s.WriteI16(static_cast<int16_t>(Count()));
  s.WriteI16(static_cast<int16_t>(limit_));
  s.WriteI16(static_cast<int16_t>(delta_));
  for (void* item : items_) PutItem(s, item);
}

TCollection* TCollection::Build(TStream& s) {
  auto* c = new TCollection(0, 0);
  c->Load(s);
  return c;
}

void TCollection::AddLoaded(void* item) {
  // A refused item has no other owner, so it is freed here.
  if (!AtInsert(Count(), item)) FreeItem(item);
}

void TCollection::EndLoad(TStream& /*s*/) {}

void TCollection::Load(TStream& s) {
  FreeAll();
  int count = s.ReadI16();
  int limit = s.ReadI16();
  int delta = s.ReadI16();
  // The old items are already gone by now, so a bad header leaves the collection empty.
  if (s.status != stOk) return;
  if (count < 0 || count > kMaxCollectionSize) {
    s.Error(stReadError, 0);
    return;
  }
  delta_ = std::clamp(delta, 0, kMaxCollectionSize);
  // Room for what the stream holds, not necessarily what its Limit claims.
  SetLimit(std::clamp(limit, count, kMaxCollectionSize));
  for (int i = 0; i < count && s.status == stOk; ++i) {
    void* item = GetItem(s);
    // Null items are skipped, so Count may end up smaller than the stored count.
    if (item == nullptr) continue;
    // An item returned by a read that failed may be incomplete, so it is freed and not added.
    if (s.status != stOk) {
      FreeItem(item);
      break;
    }
    AddLoaded(item);
  }
  EndLoad(s);
}

}  // namespace tv
