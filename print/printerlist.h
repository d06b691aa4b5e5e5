#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/printerdef.h"

// "printers.dat": fixed records of 411 bytes, one per printer model. Each
// field is a length byte and the raw code bytes (not the code notation);
// the bytes between the listed fields are not used.

inline constexpr std::size_t kPrinterRecordSize = 411;

struct TPrinterRecord {
  std::string name;  // as stored, trailing blanks included
  std::string init;
  std::string reset;
  std::string normalSpacing;
  std::string narrowSpacing;
  std::string normalWidth;
  std::string narrowWidth;
  std::string boldOn;
  std::string boldOff;

  bool operator==(const TPrinterRecord&) const = default;
};

// Where each field starts and how many characters it can hold (up to the
// next field, or the record's end).
struct TPrinterField {
  std::string TPrinterRecord::*member;
  std::size_t offset;
  std::size_t capacity;
};
const std::array<TPrinterField, 9>& PrinterRecordFields();

using TPrinterRecordBytes = std::array<std::uint8_t, kPrinterRecordSize>;

// A length byte larger than its field's room is cut to the room, so a
// damaged record never reads into the next field.
TPrinterRecord DecodePrinterRecord(const TPrinterRecordBytes& bytes);

// False when a field does not fit (the record is then left untouched).
// Unused bytes are zero.
bool EncodePrinterRecord(const TPrinterRecord& record, TPrinterRecordBytes& bytes);

// The name the lists show and match: trailing blanks removed. Empty for an
// unused record.
std::string PrinterRecordName(const TPrinterRecord& record);

// Takes a printer model's codes into a definition: its spacing and width
// codes at 6 and 8 lines and 10 and 16 characters per inch, its INIT, RESET
// and BOLD codes, a form feed of "/12/", no box characters. The page setup
// is not touched.
void ApplyPrinterRecord(const TPrinterRecord& record, TPrinterCodes& codes);

// Splits a whole file into records; a short tail (not a whole record) is
// ignored.
std::vector<TPrinterRecord> DecodePrinterList(std::string_view fileBytes);
