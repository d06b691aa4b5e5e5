#pragma once

#include <cstdint>

#include "common/helpctx.h"

// Commands of the list dialogs and the active selections.
enum : uint16_t {
  cmEditEntry = 11000,
  cmAddEntry = 18000,
  cmDeleteEntry = 19000,
  cmActiveEntries = 10100,
  cmRemoveActive = 10120,
  cmClearActive = 10130,
  cmSiteMask = 10140,  // the site editor's horizon mask
};

// Help contexts: the one table in common/helpctx.h.
