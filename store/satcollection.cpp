#include "store/satcollection.h"

#include "common/text/text.h"
#include "platform/tv/stream.h"

TSatCollection::TSatCollection(int aLimit, int aDelta, bool owner)
    : tv::TSortedCollection(aLimit, aDelta), owner_(owner) {}

TSatCollection::~TSatCollection() {
  if (owner_) FreeAll();
  else DeleteAll();
}

int TSatCollection::Compare(const void* key1, const void* key2) const {
  return static_cast<const TShortString<30>*>(key1)->View().compare(
      static_cast<const TShortString<30>*>(key2)->View());
}

const void* TSatCollection::KeyOf(const void* item) const {
  return &static_cast<const TSatellite*>(item)->elements.Name;
}

void TSatCollection::FreeItem(void* item) {
  if (owner_) delete static_cast<TSatellite*>(item);
}

void* TSatCollection::GetItem(tv::TStream& s) {
  std::uint16_t key = s.ReadU16();
  if (s.status != tv::stOk) return nullptr;
  if (key != kSatelliteType) {
    s.Error(tv::stGetError, key);
    return nullptr;
  }
  return TSatellite::Build(s);
}

void TSatCollection::PutItem(tv::TStream& s, void* item) const {
  s.WriteU16(kSatelliteType);
  static_cast<const TSatellite*>(item)->Store(s);
}

TSatellite* TSatCollection::FindName(std::string_view text) const {
  std::string key = NameKey(text);
  for (int i = 0; i < Count(); ++i) {
    TSatellite* sat = static_cast<TSatellite*>(items_[static_cast<size_t>(i)]);
    if (NameKey(sat->elements.Name.View()) == key) return sat;
  }
  return nullptr;
}

void TSatCollection::AddLoaded(void* item) {
  if (Count() >= kMaxSatellites) {
    FreeItem(item);
    return;
  }
  tv::TSortedCollection::AddLoaded(item);
}

TSatCollection* TSatCollection::Build(tv::TStream& s) {
  auto* c = new TSatCollection(0, 0);
  c->Load(s);
  return c;
}
