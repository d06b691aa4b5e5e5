/*
 * Loads a whole printer list into memory, decodes it into records and looks records up by name.
 * The names listed and the names searched for both come from PrinterRecordName, so a listed name
 * finds its record again.
 */
#include "print/printerlistfile.h"

#include <algorithm>

#include "platform/dos/file.h"

// Drive A: is the program's own directory.
std::string PrinterListFileName() { return "A:\\printers.dat"; }

int ReadPrinterList(const std::string& fileName, std::vector<TPrinterRecord>& records) {
  // Emptied before the open, so a failed read leaves no records of an earlier list.
  records.clear();
  dos::TFile file;
  if (int rc = file.Open(fileName, dos::TOpenMode::kRead); rc != 0) return rc;
  std::string bytes;
  char buf[8192];
  for (;;) {
    size_t got = 0;
    if (int rc = file.Read(buf, sizeof buf, got); rc != 0) return rc;
    if (got == 0) break;
    bytes.append(buf, got);
  }
  file.Close();
  records = DecodePrinterList(bytes);
  return 0;
}

std::vector<std::string> PrinterNames(const std::vector<TPrinterRecord>& records) {
  std::vector<std::string> names;
  for (const TPrinterRecord& r : records) {
    std::string name = PrinterRecordName(r);
    if (!name.empty()) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  // unique drops equal neighbours only, which is why the sort comes first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool ApplyPrinterNamed(const std::vector<TPrinterRecord>& records, const std::string& name, TPrinterDef& def) {
  for (const TPrinterRecord& r : records) {
    if (PrinterRecordName(r) == name && !name.empty()) {
      ApplyPrinterRecord(r, def.codes);
      return true;
    }
  }
  return false;
}
