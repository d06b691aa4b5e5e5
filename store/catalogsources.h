#pragma once

#include <vector>

#include "store/elementsources.h"

// The element groups the catalog is filled from at first: every active
// object, and the groups users ask for most, from a public element service
// in OMM CSV (the quickest of its forms to read). Each set is counted in
// the group of the source's name.
const std::vector<TElementSource>& CatalogPresetSources();
