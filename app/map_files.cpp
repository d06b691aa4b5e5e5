#include "app/map_files.h"

// Adapter to the graphics folder's globe list. Until that folder is part of
// the build, no map file is ever found, so start-up, File / New and Open and
// System Configuration say "Can't find graphics files!" and Track (Graphics)
// does not leave text mode.
namespace {
int count = 0;
}

int RebuildMapFileList(const std::string& mapPath) {
  (void)mapPath;
  count = 0;
  return count;
}

int MapFileCount() { return count; }
