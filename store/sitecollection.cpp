#include "store/sitecollection.h"

#include "common/text/text.h"
#include "platform/tv/stream.h"

TSiteCollection::TSiteCollection(int aLimit, int aDelta, bool owner)
    : tv::TSortedCollection(aLimit, aDelta), owner_(owner) {}

TSiteCollection::~TSiteCollection() {
  if (owner_) FreeAll();
  else DeleteAll();
}

int TSiteCollection::Compare(const void* key1, const void* key2) const {
  return static_cast<const TShortString<30>*>(key1)->View().compare(
      static_cast<const TShortString<30>*>(key2)->View());
}

const void* TSiteCollection::KeyOf(const void* item) const {
  return &static_cast<const TSite*>(item)->Name;
}

void TSiteCollection::FreeItem(void* item) {
  if (owner_) delete static_cast<TSite*>(item);
}

void* TSiteCollection::GetItem(tv::TStream& s) {
  std::uint16_t key = s.ReadU16();
  if (s.status != tv::stOk) return nullptr;
  if (key != kSiteType) {
    s.Error(tv::stGetError, key);
    return nullptr;
  }
  return TSite::Build(s);
}

void TSiteCollection::PutItem(tv::TStream& s, void* item) const {
  s.WriteU16(kSiteType);
  static_cast<const TSite*>(item)->Store(s);
}

TSite* TSiteCollection::FindName(std::string_view text) const {
  std::string key = NameKey(text);
  for (int i = 0; i < Count(); ++i) {
    TSite* site = static_cast<TSite*>(items_[static_cast<size_t>(i)]);
    if (NameKey(site->Name.View()) == key) return site;
  }
  return nullptr;
}

void TSiteCollection::AddLoaded(void* item) {
  if (Count() >= kMaxSites) {
    FreeItem(item);
    return;
  }
  tv::TSortedCollection::AddLoaded(item);
}

TSiteCollection* TSiteCollection::Build(tv::TStream& s) {
  auto* c = new TSiteCollection(0, 0);
  c->Load(s);
  return c;
}
