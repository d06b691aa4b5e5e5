#pragma once

#include <string>

#include "import/importrun.h"
#include "import/linesource.h"
#include "orbit/elements.h"
#include "store/satcollection.h"
#include "store/satextra.h"

// The run of a text element file, whatever its layout: sets read one after
// the other with `readSet` (false for lines that hold no usable set) and
// each merged as it is read, by catalog number too when `matchCatalog`.
// A reader that knows more of the set than the record holds fills `extra`
// and returns true in `hasExtra`.
using TReadElementSet = bool (*)(TLineSource& in, TSatElements& set, TSatExtra& extra, bool& hasExtra);
TImportResult ImportElementFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress,
                                TReadElementSet readSet, bool matchCatalog);
