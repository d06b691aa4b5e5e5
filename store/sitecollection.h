#pragma once

#include <string_view>

#include "platform/tv/sortedcollection.h"
#include "store/site.h"

inline constexpr std::uint16_t kSiteCollectionType = 1200;
// Most sites the database holds.
inline constexpr int kMaxSites = 200;

// Sites in byte order of their names, no two with the same name. The
// master list owns its sites; a borrowing list (the active sites)
// only holds pointers into it.
class TSiteCollection : public tv::TSortedCollection {
public:
  TSiteCollection(int aLimit, int aDelta, bool owner = true);
  ~TSiteCollection() override;

  int Compare(const void* key1, const void* key2) const override;
  const void* KeyOf(const void* item) const override;
  void FreeItem(void* item) override;
  // Only site records (type 1400); any other key is a stream error.
  void* GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, void* item) const override;

  TSite* SiteAt(int index) const { return static_cast<TSite*>(At(index)); }
  // The first site whose name, spaces removed and upper-cased, equals
  // text treated alike; nullptr when none.
  virtual TSite* FindName(std::string_view text) const;

  bool Owner() const { return owner_; }
  static TSiteCollection* Build(tv::TStream& s);

protected:
  // A stream holding more than kMaxSites keeps the first of them.
  void AddLoaded(void* item) override;

private:
  bool owner_;
};
