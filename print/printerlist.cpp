/*
 * Translates between the fixed-size records of a printer list and TPrinterRecord, and turns a
 * chosen record into printer codes. One table of members, offsets and capacities drives both
 * decoding and encoding, so the layout is stated once. DecodePrinterList cuts a file into records,
 * and ApplyPrinterRecord rewrites their raw bytes in code notation.
 */
#include "print/printerlist.h"

#include <algorithm>

#include "print/printcodes.h"

const std::array<TPrinterField, 9>& PrinterRecordFields() {
  static const std::array<TPrinterField, 9> fields = [] {
    std::array<TPrinterField, 9> f{{
        {&TPrinterRecord::name, 0, 0},
        {&TPrinterRecord::init, 26, 0},
        {&TPrinterRecord::reset, 87, 0},
        {&TPrinterRecord::normalSpacing, 128, 0},
        {&TPrinterRecord::narrowSpacing, 169, 0},
        {&TPrinterRecord::normalWidth, 210, 0},
        {&TPrinterRecord::narrowWidth, 292, 0},
        {&TPrinterRecord::boldOn, 333, 0},
        {&TPrinterRecord::boldOff, 346, 0},
    }};
    // A field's room runs to the next offset, less its length byte: init has 87 - 26 - 1 = 60, and
    // the last field 411 - 346 - 1 = 64. The table must stay in rising order of offset, or the
    // unsigned subtraction wraps.
    for (std::size_t i = 0; i < f.size(); ++i) {
      const std::size_t end = i + 1 < f.size() ? f[i + 1].offset : kPrinterRecordSize;
      f[i].capacity = end - f[i].offset - 1;
    }
    return f;
  }();
  return fields;
}

TPrinterRecord DecodePrinterRecord(const TPrinterRecordBytes& bytes) {
  TPrinterRecord record;
  for (const TPrinterField& field : PrinterRecordFields()) {
    const std::size_t length = std::min<std::size_t>(bytes[field.offset], field.capacity);
    const auto* first = bytes.data() + field.offset + 1;
    (record.*field.member).assign(reinterpret_cast<const char*>(first), length);
  }
  return record;
}

bool EncodePrinterRecord(const TPrinterRecord& record, TPrinterRecordBytes& bytes) {
  for (const TPrinterField& field : PrinterRecordFields())
    if ((record.*field.member).size() > field.capacity) return false;
  bytes.fill(0);
  for (const TPrinterField& field : PrinterRecordFields()) {
    const std::string& text = record.*field.member;
    // The largest capacity is 81, so a size that passed the check above fits the length byte.
    bytes[field.offset] = std::uint8_t(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + field.offset + 1);
  }
  return true;
}

std::string PrinterRecordName(const TPrinterRecord& record) {
  std::string name = record.name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Every field of codes is assigned, so nothing of the previous model stays behind. An empty record
// field becomes "/", for which CodeToBytes gives no bytes.
void ApplyPrinterRecord(const TPrinterRecord& record, TPrinterCodes& codes) {
  codes.normalSpacing = BytesToCode(record.normalSpacing);
  codes.normalLpi = 6;
  codes.narrowSpacing = BytesToCode(record.narrowSpacing);
  codes.narrowLpi = 8;
  codes.normalWidth = BytesToCode(record.normalWidth);
  codes.normalCpi = 10;
  codes.narrowWidth = BytesToCode(record.narrowWidth);
  codes.narrowCpi = 16;
  codes.init = BytesToCode(record.init);
  codes.reset = BytesToCode(record.reset);
  codes.boldOn = BytesToCode(record.boldOn);
  codes.boldOff = BytesToCode(record.boldOff);
  codes.formFeed = "/12/";
  codes.ibmBoxChars = 0;
}

std::vector<TPrinterRecord> DecodePrinterList(std::string_view fileBytes) {
  std::vector<TPrinterRecord> records;
  TPrinterRecordBytes bytes;
  // Tests the end of the record, not its start: 1000 bytes give records at 0 and 411 and leave 178
  // unread.
  for (std::size_t at = 0; at + kPrinterRecordSize <= fileBytes.size(); at += kPrinterRecordSize) {
    std::copy_n(fileBytes.begin() + at, kPrinterRecordSize, bytes.begin());
    records.push_back(DecodePrinterRecord(bytes));
  }
  return records;
}
