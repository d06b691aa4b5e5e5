#pragma once

#include <functional>
#include <vector>

#include "platform/tv/object.h"

namespace tv {

class TStream;

// Most items a collection can hold.
constexpr int kMaxCollectionSize = 16380;

// Collection errors. Out of memory (no room to grow, or growth beyond
// kMaxCollectionSize) is the program's memory failure code 999.
enum : int { coIndexError = -1, coOverflow = 999 };

// A growable array of item pointers: Count items in room for Limit, growing
// by Delta when full. The collection owns its items in the sense that
// FreeItem disposes of them (as TObject unless a descendant says otherwise);
// Delete and DeleteAll only remove pointers. A descendant that overrides
// FreeItem calls FreeAll in its own destructor: by the time this class's
// destructor runs, the descendant's FreeItem is gone.
class TCollection : public TObject {
public:
  TCollection(int aLimit, int aDelta);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  // 0, or the last error (coIndexError, coOverflow) until ClearError.
  int Status() const { return status_; }
  void ClearError() { status_ = 0; }

  // nullptr (and coIndexError) when index is out of range.
  void* At(int index) const;
  void AtPut(int index, void* item);
  // False when the item could not be placed; it then stays the caller's.
  virtual bool AtInsert(int index, void* item);
  virtual bool Insert(void* item);
  void AtDelete(int index);
  void AtFree(int index);
  void Delete(void* item);
  void DeleteAll();
  void Free(void* item);
  void FreeAll();
  virtual int IndexOf(void* item) const;  // -1 when absent
  virtual void SetLimit(int aLimit);
  void SetDelta(int aDelta);
  virtual void Error(int code, int info);

  void* FirstThat(const std::function<bool(void*)>& test) const;
  void* LastThat(const std::function<bool(void*)>& test) const;
  void ForEach(const std::function<void(void*)>& action) const;

  virtual void FreeItem(void* item);
  // Items on streams: by default registered objects (Get/Put).
  virtual void* GetItem(TStream& s);
  virtual void PutItem(TStream& s, void* item) const;

  // Count, Limit and Delta (16 bits each), then each item.
  virtual void Store(TStream& s) const;
  static TCollection* Build(TStream& s);

protected:
  // Reads what Store wrote into this (empty) collection. Reading stops at
  // the first stream error, keeping the items read before it; a negative
  // Count or one beyond kMaxCollectionSize is a read error.
  void Load(TStream& s);
  // Called by Load with each item read, in stream order; by default
  // appended. Descendants may refuse an item (they then free it).
  virtual void AddLoaded(void* item);
  // Called by Load after the items: reading what follows them.
  virtual void EndLoad(TStream& s);

  std::vector<void*> items_;
  int limit_ = 0;
  int delta_ = 0;
  int status_ = 0;
};

}  // namespace tv
