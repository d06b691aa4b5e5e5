#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/transmitter.h"

// Transmitter records of the community transmitter database: its reply is a
// JSON list of records. Only a whole, well-formed list is taken; a web
// page, a reply cut off, or a list without one usable record changes
// nothing. The records go into the program's table (store/transmitter.h)
// and msats.trx.

enum class TTransmitterReply {
  Ok,
  WebPage,   // an HTML page
  Damaged,   // not JSON, cut off, or not a list
  NoRecords  // a list, but no record a transmitter can be made of
};

struct TTransmitterRead {
  TTransmitterReply reply = TTransmitterReply::Damaged;
  std::vector<TTransmitter> records;
  int skipped = 0;  // list items that were no usable record
};

TTransmitterRead ReadTransmitterReply(std::string_view text);

struct TTransmitterImport {
  int openError = 0;  // the file would not open (DOS code); nothing read
  TTransmitterReply reply = TTransmitterReply::Damaged;
  int records = 0;     // transmitters taken
  int satellites = 0;  // satellites they belong to
  int changed = 0;     // satellites whose list changed
  int skipped = 0;
  int saveError = 0;   // msats.trx could not be written (DOS code)
  bool Ok() const { return openError == 0 && reply == TTransmitterReply::Ok && saveError == 0; }
};

// Reads text as the database's reply, merges it into the table and writes
// msats.trx (not while another copy holds the folder); on any failure the
// table and the file stay as they were.
TTransmitterImport ImportTransmitterText(std::string_view text, TTransmitterTable& table,
                                         const std::string& fileName = kTransmitterFileName);
// The same for a file (a DOS path).
TTransmitterImport ImportTransmitterFile(const std::string& path, TTransmitterTable& table,
                                         const std::string& fileName = kTransmitterFileName);

// The lines of the closing message: what was taken, or why nothing was.
std::vector<std::string> TransmitterImportLines(const TTransmitterImport& result, const std::string& from);
