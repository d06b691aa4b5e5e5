#pragma once

#include <string>

// The map file list: rebuilt from the map path at start-up, after File /
// New and Open and after System Configuration; Track (Graphics) only looks
// at its count. Returns the number of map files found.
int RebuildMapFileList(const std::string& mapPath);
int MapFileCount();
