#pragma once

#include <string>

#include "import/importrun.h"
#include "import/linesource.h"
#include "orbit/elements.h"
#include "store/satcollection.h"
#include "store/satextra.h"

// NORAD two-line element files: a name line, line 1 and line 2 per set.
// The default file name of the import dialog.
inline constexpr const char* kTwoLineFileName = "tle.txt";

// Reads the next set into `set`; false when the lines read hold no whole,
// usable set (they are passed over). `set` is written only on success.
bool ReadTwoLineSet(TLineSource& in, TSatElements& set);
// The same, with what the lines hold beyond the record: the full catalog
// number (the field may be Alpha-5), B*, the second derivative and the
// epoch to the microsecond.
bool ReadTwoLineSet(TLineSource& in, TSatElements& set, TSatExtra& extra);

// Merges every readable set of the file into `list`: by name, else by
// catalog number, else as a new satellite.
TImportResult ImportTwoLineFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
