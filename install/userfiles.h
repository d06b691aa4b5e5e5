#pragma once

#include <string>
#include <vector>

// The files of an installed program that its user may have changed: the
// sample element and site files, the databases, the parameter files and the
// settings. A reinstall leaves them as they are; program files are replaced.
const std::vector<std::string>& UserFilePatterns();

// True when a name in the target folder (as the script or an archive gives
// it, any letter case) is one of them.
bool IsUserFile(const std::string& name);
