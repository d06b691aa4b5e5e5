#pragma once

#include <cstdint>

#include "common/helpctx.h"
#include "import/elementformats.h"

// Command numbers of the main program. The framework's own commands keep the
// framework's numbers (1 Exit, 3 menu, 4 close window, 9 help, 10 OK,
// 11 Cancel); About shares 10 with OK because a dialog's OK never reaches the
// application, only the system menu's About does.
enum : uint16_t {
  cmQuitApp = 1,
  cmMenuApp = 3,
  cmCloseApp = 4,
  cmHelpApp = 9,
  cmAbout = 10,

  cmNewParams = 1100,
  cmOpenParams = 800,
  cmSaveParams = 1300,
  cmSaveParamsAs = 1400,
  // cmImportNorad .. cmImportOmm (1500..1560): the import formats' rows,
  // import/elementformats.h.
  cmImportInternet = 1570,
  cmImportTransmitters = 1580,
  cmEditSatellites = 2100,
  cmEditSites = 2200,
  cmGraphicsColors = 2600,
  cmTextColors = 8100,
  cmTrackGraphics = 3100,
  cmTrackText = 3150,
  cmScanText = 3300,
  cmNextPasses = 3350,
  cmSystemConfig = 2800,
  cmPageSetup = 1600,
  cmSelectPrinter = 1700,
  cmPrinterCodes = 1800,
  cmRadioAndRotator = 3400,
  cmOrbitModel = 1900,
  cmViewCatalog = 3500,

};

// Help contexts: the one table in common/helpctx.h.
