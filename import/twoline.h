#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/importrun.h"
#include "import/linesource.h"
#include "orbit/elements.h"
#include "store/published.h"
#include "store/satcollection.h"

// NORAD two-line element files: a name line, line 1 and line 2 per set.
// The default file name of the import dialog.
inline constexpr const char* kTwoLineFileName = "tle.txt";

// Reads the next set into `set`; false when the lines read hold no whole,
// usable set (they are passed over). `set` is written only on success, and
// with it, when asked, what line 1 publishes beyond the record (B*, the
// derivatives, the epoch, the catalog number); *hasPublished tells whether
// line 1 held a readable drag term.
bool ReadTwoLineSet(TLineSource& in, TSatElements& set, TPublishedSet* published = nullptr,
                    bool* hasPublished = nullptr);

// A two-line "assumed decimal point" field such as " 10270-3" or "-11606-4"
// (0.10270e-3, -0.11606e-4); nothing when it is not one.
std::optional<double> ParseAssumedExponent(std::string_view field);

// Merges every readable set of the file into `list`: by name, else by
// catalog number, else as a new satellite.
TImportResult ImportTwoLineFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
