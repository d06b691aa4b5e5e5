#pragma once

#include "print/printerdef.h"

// "printer.def" in the working directory holds the current definition.
inline constexpr const char* kPrinterDefFile = "printer.def";

// Registers stream type 5001 (harmless when repeated).
void RegisterPrinterDef();

// Makes the definition in printer.def current, or the defaults when there
// is none or it cannot be read whole. Fields a damaged file holds out of
// range go back to their defaults.
void LoadPrinterDef();

// Writes the current definition to printer.def through a temporary file
// renamed over it, so a failed save keeps the last good one. Returns 0 or
// the stream status (the DOS code is not needed by any caller). While
// FolderWritesAllowed is false the definition stays current only in memory
// and the file is left alone.
int SavePrinterDef();
