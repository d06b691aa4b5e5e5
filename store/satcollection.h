#pragma once

#include <string_view>

#include "platform/tv/sortedcollection.h"
#include "store/satellite.h"

inline constexpr std::uint16_t kSatCollectionType = 1300;
// Most satellites the database holds.
inline constexpr int kMaxSatellites = 200;

// Satellites in byte order of their names, no two with the same name. The
// master list owns its satellites; a borrowing list (the active satellites)
// only holds pointers into it.
class TSatCollection : public tv::TSortedCollection {
public:
  TSatCollection(int aLimit, int aDelta, bool owner = true);
  ~TSatCollection() override;

  int Compare(const void* key1, const void* key2) const override;
  const void* KeyOf(const void* item) const override;
  void FreeItem(void* item) override;
  // Only satellite records (type 1500); any other key is a stream error.
  void* GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, void* item) const override;

  TSatellite* SatAt(int index) const { return static_cast<TSatellite*>(At(index)); }
  // The first satellite whose name, spaces removed and upper-cased, equals
  // text treated alike; nullptr when none.
  virtual TSatellite* FindName(std::string_view text) const;

  bool Owner() const { return owner_; }
  static TSatCollection* Build(tv::TStream& s);

protected:
  // A stream holding more than kMaxSatellites keeps the first of them.
  void AddLoaded(void* item) override;

private:
  bool owner_;
};
