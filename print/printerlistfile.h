#pragma once

#include <string>
#include <vector>

#include "print/printerdef.h"
#include "print/printerlist.h"

// printers.dat beside the program: "A:\printers.dat", drive A: being the
// program's own directory.
std::string PrinterListFileName();

// Reads every record of a printer list. Returns 0 or the DOS code of why
// the file could not be read.
int ReadPrinterList(const std::string& fileName, std::vector<TPrinterRecord>& records);

// The names of the used records, trailing blanks removed, sorted, each once.
std::vector<std::string> PrinterNames(const std::vector<TPrinterRecord>& records);

// Takes the codes of the first record with this name into the definition;
// false (nothing changed) when no record has it.
bool ApplyPrinterNamed(const std::vector<TPrinterRecord>& records, const std::string& name, TPrinterDef& def);
