#pragma once

#include <string>

#include "import/importrun.h"
#include "import/linesource.h"
#include "orbit/elements.h"
#include "store/published.h"
#include "store/satcollection.h"

// The run of a text element file, whatever its layout: refused when it is a
// web page (see markuppage.h), else sets read one after the other with
// `readSet` (false for lines that hold no usable set) and each merged as it
// is read, by catalog number too when `matchCatalog`.
// A reader that fills `published` (and returns true with it) gives the
// merged satellite that published set in msats.ext; a reader that leaves it
// alone gives none, and the satellite runs without one.
using TReadElementSet = bool (*)(TLineSource& in, TSatElements& set, TPublishedSet* published, bool* hasPublished);
TImportResult ImportElementFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress,
                                TReadElementSet readSet, bool matchCatalog);
