#pragma once

#include <cstdint>
#include <vector>

#include "import/catalogimport.h"
#include "import/elementupdate.h"

// Filling the catalog from element sources on the Internet: each reply that
// reads as element sets (OMM in any encoding, or two-line sets) is merged
// into the catalog under the source's name as its group; a failed or
// refused download leaves the catalog as it was.

struct TCatalogUpdateOutcome {
  TUpdateOutcome update;        // the download's fate, as the master list's update tells it
  TCatalogImportResult result;  // the merge, when there was one
};

// Most bytes a catalog download may bring: the whole public catalog in its
// largest form fits many times over.
inline constexpr std::size_t kMaxCatalogDownload = 512u << 20;

TCatalogUpdateOutcome UpdateCatalogFromSource(const TElementSource& source, TCatalog& catalog,
                                              TImportProgress& progress, net::TDownloadOptions options,
                                              std::int64_t now);
