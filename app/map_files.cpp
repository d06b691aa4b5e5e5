/*
 * Passes rebuilding and counting of map files on to the globe list.
 */
#include "app/map_files.h"

#include "graphics/globelist.h"

int RebuildMapFileList(const std::string& mapPath) { return BuildGlobeList(mapPath); }

int MapFileCount() { return static_cast<int>(GlobeList().size()); }
