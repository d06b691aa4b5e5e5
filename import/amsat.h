#pragma once

#include <string>

#include "import/importrun.h"
#include "import/linesource.h"
#include "orbit/elements.h"
#include "store/published.h"
#include "store/satcollection.h"

// AMSAT element files: per set twelve "keyword: value" lines, beginning
// with "Satellite:".
inline constexpr const char* kAmsatFileName = "amsat.txt";

// Reads the next set into `set`; false when no whole, usable set was read.
// `set` is written only on success.
// AMSAT sets carry no drag term: nothing is published beside them.
bool ReadAmsatSet(TLineSource& in, TSatElements& set, TPublishedSet* published = nullptr,
                  bool* hasPublished = nullptr);

// Merges every readable set of the file into `list`, matching by name only.
TImportResult ImportAmsatFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
