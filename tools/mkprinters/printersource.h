#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/printerlist.h"

// The readable source of printers.dat: "[name]" starts a model, then
// "field = bytes" lines; "#" starts a comment. See data/printers/.
struct TPrinterSourceResult {
  std::vector<TPrinterRecord> records;
  std::string error;  // "line N: ..." when the source is refused
  bool ok() const { return error.empty(); }
};

TPrinterSourceResult ParsePrinterSource(std::string_view text);

// The bytes of printers.dat for the records, in their order.
std::string BuildPrinterList(const std::vector<TPrinterRecord>& records);
