/*
 * Finds the one-line hint for a help context and pads it with blanks to the width of the status
 * line. RawHintText looks through three tables in turn and gives the bare text; HintText builds on
 * it, so both agree on which contexts have a hint. A menu command or import format brings its hint
 * in its own row, and the table here serves the remaining contexts. Neither function keeps state
 * between calls.
 */
#include "app/hints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/command_rows.h"
#include "common/helpctx.h"
#include "import/elementformats.h"

namespace {

// Pairs a context with a string literal, which lives as long as the program, so RawHintText can
// return the pointer without copying.
struct THint {
  uint16_t ctx;
  const char* text;
};

// The hints of the contexts that are no menu command's (those are in the
// command and import format rows). Texts exactly as the program shows them
// (including the doubled "the" of 6 and the leading blank of 14).
constexpr THint kHints[] = {
    {hcDateMdy, "Format dates in MM/DD/YY format"},
    {hcDateDmy, "Format dates in DD/MM/YY format"},
    {hcDateYmd, "Format dates in YY/MM/DD format"},
    {hcDataPath, "Enter/Select the the program data path"},
    {hcDoneButton, "Press this button when you are done with this item."},
    {hcCancelButton, "Exits without saving changes made to the item"},
    {hcSelectDate, "Select the desired date"},
    {hcSelectPrinterDialog, "Select a printer to use with the program"},
    {hcPrinterCodesDialog, "Edit Printer Codes"},
    {hcPageSetupDialog, "Page Setup Options"},
    {hcOutputDestination, " Select Output Destination"},
    {hcPrintFileExists, "The file to be used for this already exists. Overwrite?"},
    {hcDosNameUnknown, "You did not enter a filename that DOS can recognize."},
    {hcNoSuchDirectory, "The directory does not exist"},
    {hcReservedName, "The filename you selected is reserved for use by the program"},
    {hcCannotPrint, "Can't print! Some kind of problem exists."},
    {hcNoPrinterList, "Could not find printer list file"},
    {hcScreenColors, "Edit Screen Colors"},
    {hcTooManyFiles, "There are too many files to list"},
    {hcBadDriveOrDirectory, "You have entered an invalid drive or directory"},
    {hcFileNameInvalid, "You have entered an invalid file name"},
    {hcBadDirectory, "You have entered an invalid directory"},
    {hcUserInterface, "About the User Interface"},
    {hcQuitWithoutChanges, "Press RETURN to remove changes and quit."},
    {hcCareful, "BE CAREFUL WHEN CHANGING THESE ITEMS!"},
    {hcLowMemory, "There is not enough memory available."},
    {hcConfirmDelete, "Press RETURN to delete this item."},
    {hcFieldEmpty, "This Field Cannot Be Empty!"},
    {hcNumberRange, "The number you entered must be between the numbers shown"},
    {hcStartAfterEnd, "The start date selected is later than the end date."},
    {hcSelectFile, "Select a file"},
    {hcSelectDataDirectory, "Select desired data directory"},
    {hcChangeDirectory, "Change working directory"},
    {hcActiveSites, "Select Active Sites From Master List"},
    {hcSelectSite, "Select Site From Master List"},
    {hcSiteList, "Edit Sites Dialog Box"},
    {hcEditSite, "Edit Site Data"},
    {hcActiveSats, "Select Active Satellites From Master List"},
    {hcSelectSat, "Select Satellite From Master List"},
    {hcSatList, "Edit Satellites Dialog Box"},
    {hcEditSat, "Edit Satellite Data"},
    {hcTrackTime, "Set Track Time and Interval"},
    {hcTextTrack, "Text Tracking Mode"},
    {hcPassPoints, "Predicted pass point display window"},
    {hcScanWindow, "Mutual visibility pass scan window"},
    {hcGraphicsColorsDialog, "Edit Graphics Colors"},
    {hcSysConfig, "System Configuration"},
    {hcFileMenu, "New, Open, Save, Save As, Import, Exit"},
    {hcEditMenu, "Satellites, Sites, Colors"},
    {hcViewMenu, "Graphics Track, Text Track, Pass Scan"},
    {hcOptionsMenu, "Config, Select Printer, Page Setup, Printer Codes"},
    {hcImportMenu, "Import satellite and site data"},
    {hcImportSatsMenu, "Import satellite data"},
    {hcElementSources, "Element sources to update satellite data from"},
    {hcImportSitesMenu, "Imports site data from other sources"},
    {hcEditParams, "Edit program parameters"},
};

// Padded widths: 56 for all, but context 21 is padded to 55 (context 20 is
// longer than 56 and stays as it is).
size_t PaddedWidth(uint16_t ctx) { return ctx == 21 ? 55 : 56; }

}  // namespace

// The first match wins: an entry in kHints would hide the hint of a command row or import format
// with the same context. The result points into the tables and is not the caller's to free.
const char* RawHintText(uint16_t helpCtx) {
  for (const THint& h : kHints)
    if (h.ctx == helpCtx) return h.text;
  // Matched by help context, not by command number; the two are separate numberings within a row.
  for (const TCommandRow& row : CommandRows())
    if (row.helpCtx == helpCtx) return row.hint;
  for (const TElementFormat& format : ElementFormats())
    if (format.helpCtx == helpCtx) return format.hint;
  // Null rather than an empty text marks a context without a hint, so callers must test before
  // making a string of it.
  return nullptr;
}

std::string HintText(uint16_t helpCtx) {
  const char* raw = RawHintText(helpCtx);
  // This test has to precede the copy below, as a std::string must not be built from a null
  // pointer.
  if (!raw) return {};
  std::string s = raw;
  size_t w = PaddedWidth(helpCtx);
  // "Edit Site Data" has 14 characters, so at width 56 it gets 42 blanks. The comparison also
  // guards the subtraction: the sizes are unsigned, and a text longer than the width would wrap
  // round to an enormous count. Such a text is returned uncut.
  if (s.size() < w) s.append(w - s.size(), ' ');
  return s;
}
