#pragma once

#include <string>

#include "import/importrun.h"
#include "store/sitecollection.h"

// A site as the importers read it: latitude and longitude in radians
// (north and east positive), height in km, minimum elevation in radians.
struct TSiteEntry {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double height = 0;
  double minElevation = 0;
};

// Merging read sites into a site list, keeping it sorted by name and free
// of duplicate names. A site goes to the listed site of the same name
// (blanks and letter case aside; a byte-for-byte equal name is preferred),
// which takes the file's form of the name, the new position and minimum
// elevation, and keeps its active mark. Otherwise it becomes a new site,
// when memory allows and the list has room.
class TSiteMerger {
public:
  TSiteMerger(TSiteCollection& list, TImportProgress& progress) : list_(list), progress_(progress) {}

  TMergeOutcome Merge(const TSiteEntry& entry);

private:
  TSiteCollection& list_;
  TImportProgress& progress_;
};

// The site an entry makes; false when its numbers place it nowhere on or
// near the Earth.
bool MakeSite(const TSiteEntry& entry, TSite& site);
bool UsableSite(const TSiteEntry& entry);
