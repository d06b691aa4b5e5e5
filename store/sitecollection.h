/*
 * Fits the generic named collection to sites by giving it their type, stream key, limit and name.
 */
#pragma once

#include "store/listlimit.h"
#include "store/namedcollection.h"
#include "store/site.h"

inline constexpr std::uint16_t kSiteCollectionType = 1200;

struct TSiteRecords {
  using TItem = TSite;
  static constexpr std::uint16_t kType = kSiteType;
  static constexpr int kMax = kListLimit;
  static const TShortString<30>& Name(const TSite& site) { return site.Name; }
};

// The site list (see TNamedCollection).
class TSiteCollection : public TNamedCollection<TSiteRecords> {
public:
  TSiteCollection(int aLimit, int aDelta, bool owner = true) : TNamedCollection(aLimit, aDelta, owner) {}

  // The cast is not checked at run time, so the list must hold nothing but TSite objects.
  TSite* SiteAt(int index) const { return static_cast<TSite*>(At(index)); }

  static TSiteCollection* Build(tv::TStream& s);
};
