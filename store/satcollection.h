/*
 * Fits the named collection to satellites: TSatRecords supplies the item type, stream type number,
 * size limit and name accessor, and TSatCollection adds typed access.
 */
#pragma once

#include "store/listlimit.h"
#include "store/namedcollection.h"
#include "store/satellite.h"

inline constexpr std::uint16_t kSatCollectionType = 1300;

struct TSatRecords {
  using TItem = TSatellite;
  static constexpr std::uint16_t kType = kSatelliteType;
  static constexpr int kMax = kListLimit;
  static const TShortString<30>& Name(const TSatellite& satellite) { return satellite.elements.Name; }
};

// The satellite list (see TNamedCollection).
class TSatCollection : public TNamedCollection<TSatRecords> {
public:
  TSatCollection(int aLimit, int aDelta, bool owner = true) : TNamedCollection(aLimit, aDelta, owner) {}

  // The cast is unchecked, so the list must hold nothing but TSatellite items.
  TSatellite* SatAt(int index) const { return static_cast<TSatellite*>(At(index)); }

  static TSatCollection* Build(tv::TStream& s);
};
