#pragma once

#include <string>

#include "import/importrun.h"
#include "import/sitemerge.h"
#include "store/sitecollection.h"

// Site text files: one site per line, "name, latitude, longitude" in
// degrees, north and east positive.
inline constexpr const char* kSiteTextFileName = "sites.txt";

// The site of one line (height and minimum elevation 0); false when the
// line holds none.
bool ReadSiteLine(const std::string& line, TSiteEntry& entry);

// Merges the site of every line that holds one into `list`.
TImportResult ImportSiteFile(const std::string& fileName, TSiteCollection& list, TImportProgress& progress);
