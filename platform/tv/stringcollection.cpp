/*
 * Stores strings by pointer for the sorted collection, which orders and frees them through the
 * overrides here; Build and RegisterCollectionTypes make them loadable from streams.
 */
#include "platform/tv/stringcollection.h"

#include <memory>

#include "platform/tv/stream.h"
#include "platform/tv/streamreg.h"

namespace tv {

int TStringCollection::Compare(const void* key1, const void* key2) const {
  return static_cast<const std::string*>(key1)->compare(*static_cast<const std::string*>(key2));
}

void TStringCollection::FreeItem(void* item) { delete static_cast<std::string*>(item); }

void* TStringCollection::GetItem(TStream& s) {
  std::string text = s.ReadStr();
  if (s.status != stOk) return nullptr;
  return new std::string(std::move(text));
}

void TStringCollection::PutItem(TStream& s, void* item) const { s.WriteStr(*static_cast<std::string*>(item)); }

bool TStringCollection::InsertStr(const std::string& text) {
  // The unique_ptr keeps ownership until Insert accepts the item, so a refused duplicate is freed
  // on return.
  auto item = std::make_unique<std::string>(text);
  if (!Insert(item.get())) return false;
  item.release();
  return true;
}

TStringCollection* TStringCollection::Build(TStream& s) {
  auto* c = new TStringCollection(0, 0);
  // The collection is returned even when loading fails, so the caller has to test s.status.
  c->Load(s);
  return c;
}

void RegisterCollectionTypes() {
  RegisterType<TCollection>(50);
  RegisterType<TStringCollection>(51);
}

}  // namespace tv
