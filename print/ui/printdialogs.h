#pragma once

#include <string>

// The printing dialogs of the Options menu and the printout's destination.
// Each of the first three edits the current printer definition and saves it
// when it ends with its OK button.

bool ConfigurePrinterCodes();
bool PageSetup();
// printerName: in, the printer last selected (focused in the list); out,
// the one selected.
bool SelectPrinter(std::string& printerName);
// destination 0 printer, 1 disk file; both in and out. True on Done.
bool SelectOutputDestination(int& destination, std::string& fileName);

// Print jobs ask and report through the framework's boxes whenever the
// desktop is there; this makes them do so even before.
void InstallPrintDialogs();
