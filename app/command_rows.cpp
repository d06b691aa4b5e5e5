/*
 * Holds the table that ties menu commands to their actions, and hands it out whole or one row at a
 * time by command number. The actions are lambdas without captures, because a row stores a plain
 * function pointer; what they work on comes from the application passed in or from global data
 * such as ExtSettings and SystemSettings, which the rows using them test for null first. Fields
 * are filled by position, so each row must keep the order of TCommandRow's members.
 */
#include "app/command_rows.h"

#include "app/commands.h"
#include "app/menu_table.h"
#include "app/track_app.h"
#include "dialogs/catalog_window.h"
#include "dialogs/master_sat_dialog.h"
#include "dialogs/master_site_dialog.h"
#include "dialogs/orbit_model.h"
#include "graphics/graphics_colors.h"
#include "import/importcommands.h"
#include "import/internetimport.h"
#include "print/ui/printdialogs.h"
#include "radio/radio_settings.h"
#include "radio/transmitter_choice.h"
#include "radio/ui/radio_dialog.h"
#include "scan/ui/catalogpasswindow.h"
#include "scan/ui/nextpasseswindow.h"
#include "scan/ui/scanwindow.h"
#include "store/extsettings.h"
#include "store/paramchanges.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/transmitter.h"
#include "texttrack/track_entry.h"

namespace {

using A = TTrackApp;

// Texts exactly as the program shows them (including the leading blank of
// Save's hint).
const TCommandRow kRows[] = {
    {cmAbout, "~A~bout", hcAbout, "OrbWatch Version 3.0", 0, "", [](A& a) { a.About(); }},
    {cmNewParams, "~N~ew", hcNew, "Create new parameter set with defaults", 0, "", [](A& a) { a.NewParamsCommand(); }},
    {cmOpenParams, "~O~pen", hcOpen, "Open an existing parameter set", 0, "", [](A& a) { a.OpenParamsCommand(); }},
    {cmSaveParams, "~S~ave", hcSave, " Save current parameter set", 0, "", [](A& a) { a.SaveParamsCommand(); }},
    {cmSaveParamsAs, "Save ~A~s", hcSaveAs, "Save current parameter set as a new file", 0, "",
     [](A& a) { a.SaveParamsAsCommand(); }},
    {cmImportInternet, "From ~I~nternet", hcImportInternet, "Update satellite data from sources on the Internet", 0, "",
     [](A&) {
       // The import comes first, since the choice below works on the satellites and transmitters
       // as the import leaves them. It then runs whatever came of the import, whereas the
       // transmitter row goes on only when its import returns true.
       RunInternetImport(hcImportInternet, hcElementSources);
       // A transmitter source among them gives satellites without
       // frequencies their first transmitter's.
       if (ExtSettings)
         ChooseMissingTransmitters(MasterSats(), Transmitters(), ReadRadioSettings(*ExtSettings).tuning, *ExtSettings);
     }},
    {cmImportTransmitters, "~T~ransmitters", hcImportTransmitters, "Import satellite frequencies from a transmitter list",
     0, "",
     [](A&) {
       // Satellites that had no frequencies get their first transmitter's.
       if (RunTransmitterImport(hcImportTransmitters) && ExtSettings)
         ChooseMissingTransmitters(MasterSats(), Transmitters(), ReadRadioSettings(*ExtSettings).tuning, *ExtSettings);
     }},
    // Exit answers Alt-X but shows no key label in the menu.
    {cmQuitApp, "E~x~it", hcExit, "Exit OrbWatch", kbCodeAltX, "", nullptr},
    {cmEditSatellites, "Sa~t~ellites", hcEditSatellites, "Edit satellite data", kbCodeF5, "F5",
     [](A&) { EditSatellites(); }},
    {cmEditSites, "S~i~tes", hcEditSites, "Edit site data", kbCodeF6, "F6", [](A&) { EditSites(); }},
    {cmGraphicsColors, "Graphics ~C~olors", hcGraphicsColors, "Edit graphics colors", kbCodeF7, "F7",
     [](A&) { EditGraphicsColors(); }},
    {cmTextColors, "Te~x~t Colors", hcTextColors, "Edit text colors", kbCodeF8, "F8", [](A& a) { a.TextColors(); }},
    {cmTrackGraphics, "~T~rack (Graphics)", hcTrackGraphics, "Graphics track mode", kbCodeF2, "F2",
     [](A& a) { a.TrackGraphicsCommand(); }},
    {cmTrackText, "T~r~ack (Text)", hcTrackText, "Text track mode", kbCodeF3, "F3", [](A&) { ExecTextTrack(); }},
    {cmScanText, "~S~can (Text)", hcScanText, "Mutual visibility scan mode", kbCodeF4, "F4",
     [](A&) { ExecScanWindow(); }},
    {cmViewCatalog, "~C~atalog", hcCatalog, "Search and scan every published element set", 0, "",
     [](A&) { ViewCatalog(ScanCatalogPasses); }},
    {cmNextPasses, "~N~ext Passes", hcNextPasses, "Upcoming passes of the active satellites, live", 0, "",
     [](A&) {
       // The window gets this callback to start text tracking for a name. The name has to be set
       // as primary first, because ExecTextTrack takes no argument. Capturing nothing, the
       // callback holds no reference that could go stale while the window is open.
       OpenNextPassesWindow([](const std::string& name) {
         SetPrimarySatName(name);
         ExecTextTrack();
       });
     }},
    {cmSystemConfig, "~S~ystem Config", hcSystemConfig, "Config system parameters", kbCodeF9, "F9",
     [](A& a) { a.SystemConfigCommand(); }},
    {cmOrbitModel, "Orbit ~M~odel", hcOrbitModel, "Choose the orbit model: Classic or SGP4/SDP4", 0, "",
     [](A&) { ChooseOrbitModel(); }},
    {cmPageSetup, "~P~age Setup", hcPageSetup, "Page setup", 0, "", [](A&) { PageSetup(); }},
    {cmSelectPrinter, "Se~l~ect Printer", hcSelectPrinter, "Select printer driver", 0, "",
     [](A&) {
       // The argument is a field of the loaded settings, so with none loaded the command does
       // nothing instead of reading through a null pointer.
       if (SystemSettings) SelectPrinter(SystemSettings->PrinterName);
     }},
    {cmPrinterCodes, "Printer ~C~odes", hcPrinterCodes, "Edit printer codes", 0, "",
     [](A&) { ConfigurePrinterCodes(); }},
    {cmRadioAndRotator, "~R~adio and Rotator", hcRadioAndRotator, "Radio and rotator control during tracking", 0, "",
     [](A&) { RadioAndRotator(); }},
};

}  // namespace

// A view of the static table, not a copy: it stays valid after the call.
std::span<const TCommandRow> CommandRows() { return kRows; }

// Searches in table order and returns the first match, so a second row with the same number would
// never be found here. A command without a row, such as cmMenuApp (3), gives nullptr. Callers need
// two tests: the row itself, and then its run, which is null for Exit.
const TCommandRow* FindCommandRow(std::uint16_t command) {
  for (const TCommandRow& row : kRows)
    if (row.command == command) return &row;
  return nullptr;
}
