#pragma once

#include <cstdint>

// Every help context of the program, by name. A view, message or menu item
// carries one of these; the status line shows its hint and F1 opens its
// topic in OWT3.HLP. kHelpTopics below lists those that must have a topic,
// and the help file is checked against it, so a context in use without help
// cannot be built.
enum THelpContext : std::uint16_t {
  hcDesktop = 0,  // nothing in particular: the desktop's topic
  // The controls and dialogs of every window.
  hcDateMdy = 3,
  hcDateDmy = 4,
  hcDateYmd = 5,
  hcDataPath = 6,
  hcDoneButton = 8,
  hcCancelButton = 9,
  hcSelectDate = 10,
  hcSelectPrinterDialog = 11,
  hcPrinterCodesDialog = 12,
  hcPageSetupDialog = 13,
  hcOutputDestination = 14,
  hcPrintFileExists = 16,
  hcDosNameUnknown = 17,
  hcNoSuchDirectory = 19,
  hcReservedName = 20,
  hcCannotPrint = 21,
  hcNoPrinterList = 23,
  hcScreenColors = 24,
  hcTooManyFiles = 25,
  hcBadDriveOrDirectory = 26,
  hcFileNameInvalid = 27,
  hcBadDirectory = 28,
  hcHelpWindow = 29,
  hcUserInterface = 30,
  // Messages and the file dialogs.
  hcQuitWithoutChanges = 48,
  hcCareful = 49,
  hcLowMemory = 50,
  hcConfirmDelete = 51,
  hcFieldEmpty = 52,
  hcNumberRange = 53,
  hcStartAfterEnd = 54,
  hcSelectFile = 55,
  hcSelectDataDirectory = 56,
  hcChangeDirectory = 57,
  // The database dialogs.
  hcActiveSites = 58,
  hcSelectSite = 59,
  hcSiteList = 60,
  hcEditSite = 61,
  hcActiveSats = 62,
  hcSelectSat = 63,
  hcSatList = 64,
  hcEditSat = 65,
  // Tracking, scanning, colours, configuration.
  hcTrackTime = 66,
  hcTextTrack = 67,
  hcPassPoints = 72,
  hcScanWindow = 73,
  hcGraphicsColorsDialog = 74,
  hcSysConfig = 75,
  hcAbout = 76,  // the program's own topic: the About box and the general messages
  // The menus and their commands.
  hcFileMenu = 78,
  hcEditMenu = 79,
  hcViewMenu = 80,
  hcOptionsMenu = 81,
  hcNew = 82,
  hcOpen = 83,
  hcSave = 84,
  hcSaveAs = 85,
  hcImportMenu = 86,
  hcImportSatsMenu = 87,
  hcImportNorad = 88,
  hcImportAmsat = 89,
  hcImportOldSats = 90,
  hcImportSitesMenu = 91,
  hcImportOldSites = 92,
  hcExit = 93,
  hcEditSatellites = 94,
  hcEditSites = 95,
  hcGraphicsColors = 96,
  hcTextColors = 97,
  hcEditParams = 98,
  hcTrackGraphics = 99,
  hcTrackText = 100,
  hcScanText = 101,
  hcSystemConfig = 102,
  hcPageSetup = 103,
  hcSelectPrinter = 104,
  hcPrinterCodes = 105,
  // What OrbWatch adds: 106..112 are kept for it.
  hcOrbitModel = 106,
  hcRadioAndRotator = 107,  // the menu item and its dialog share it
  hcImportOmm = 108,
  hcImportInternet = 109,
  hcElementSources = 110,
  hcImportTransmitters = 111,
  hcSpare112 = 112,  // not in use yet
  // Not a topic: the desktop carries it while the status line shows a
  // status text in place of a hint.
  hcStatusText = 10000,
};

// The contexts in use, each of which opens a topic of its own.
inline constexpr std::uint16_t kHelpTopics[] = {
    hcDesktop, hcDateMdy, hcDateDmy, hcDateYmd, hcDataPath, hcDoneButton, hcCancelButton, hcSelectDate,
    hcSelectPrinterDialog, hcPrinterCodesDialog, hcPageSetupDialog, hcOutputDestination, hcPrintFileExists,
    hcDosNameUnknown, hcNoSuchDirectory, hcReservedName, hcCannotPrint, hcNoPrinterList, hcScreenColors,
    hcTooManyFiles, hcBadDriveOrDirectory, hcFileNameInvalid, hcBadDirectory, hcHelpWindow, hcUserInterface,
    hcQuitWithoutChanges, hcCareful, hcLowMemory, hcConfirmDelete, hcFieldEmpty, hcNumberRange, hcStartAfterEnd,
    hcSelectFile, hcSelectDataDirectory, hcChangeDirectory, hcActiveSites, hcSelectSite, hcSiteList, hcEditSite,
    hcActiveSats, hcSelectSat, hcSatList, hcEditSat, hcTrackTime, hcTextTrack, hcPassPoints, hcScanWindow,
    hcGraphicsColorsDialog, hcSysConfig, hcAbout, hcFileMenu, hcEditMenu, hcViewMenu, hcOptionsMenu, hcNew,
    hcOpen, hcSave, hcSaveAs, hcImportMenu, hcImportSatsMenu, hcImportNorad, hcImportAmsat, hcImportOldSats,
    hcImportSitesMenu, hcImportOldSites, hcExit, hcEditSatellites, hcEditSites, hcGraphicsColors, hcTextColors,
    hcEditParams, hcTrackGraphics, hcTrackText, hcScanText, hcSystemConfig, hcPageSetup, hcSelectPrinter,
    hcPrinterCodes, hcOrbitModel, hcRadioAndRotator, hcImportOmm, hcImportInternet, hcElementSources,
    hcImportTransmitters,
};
