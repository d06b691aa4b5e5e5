#pragma once

#include <cstdint>

// Commands of the list dialogs and the active selections.
enum : uint16_t {
  cmEditEntry = 11000,
  cmAddEntry = 18000,
  cmDeleteEntry = 19000,
  cmActiveEntries = 10100,
  cmRemoveActive = 10120,
  cmClearActive = 10130,
};

// Help contexts of the dialogs of this folder.
enum : uint16_t {
  hcActiveSites = 58,
  hcSelectSite = 59,
  hcEditSites = 60,
  hcEditSite = 61,
  hcActiveSats = 62,
  hcSelectSat = 63,
  hcEditSats = 64,
  hcEditSat = 65,
  hcSysConfig = 75,
  hcGeneral = 76,
};
