#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/file.h"

// The pass list of a scan over the catalog: any number of passes (a
// million is nothing special), so not a framework collection. Each pass's
// summary line goes to a file of fixed records as it comes; memory holds
// only its AOS time and record number, for the list's order (by AOS time,
// then in the order found). The list reads only the file it made: a file
// found at the name is never taken for it.
inline constexpr const char* kCatalogPassFile = "catpass.tmp";
// Bytes of a record: the line, blank-filled.
inline constexpr std::size_t kCatalogPassRecord = 80;

class TCatalogPassList {
public:
  TCatalogPassList() = default;
  ~TCatalogPassList();
  TCatalogPassList(const TCatalogPassList&) = delete;
  TCatalogPassList& operator=(const TCatalogPassList&) = delete;

  // A new, empty file: a DOS result code. What is at the name goes first:
  // a list a killed program left, or the list of another copy of the
  // program in this folder, which keeps its file through its open handle.
  // Only the file this list made is erased when it is done with it.
  int Create(const std::string& fileName = kCatalogPassFile);
  // Adds a pass of an object (a catalog entry): false when the file could
  // not take it (disk full).
  bool Add(double aos, const std::string& line, std::uint32_t entry = 0);
  // The list in its order, once every pass is in: a DOS result code.
  int Finish();

  std::size_t Count() const { return rows_.size(); }
  // The line at a place of the list ("" when it cannot be read).
  std::string Line(std::size_t index);
  // The pass's AOS time and object.
  double Aos(std::size_t index) const { return rows_[index].aos; }
  std::uint32_t Entry(std::size_t index) const { return rows_[index].entry; }
  int Error() const { return error_; }

private:
  void Drop();
  struct TRow {
    double aos;
    std::uint32_t record;
    std::uint32_t entry;
  };
  bool Flush();

  dos::TFile file_;
  std::string fileName_;
  std::vector<TRow> rows_;
  std::string pending_;  // records not yet written
  int error_ = 0;
};

// Removes a pass list a killed program left. Only the copy of the program
// that holds the folder's lock may call it: another copy's list may be in
// use.
void DeleteCatalogPassFile(const std::string& fileName = kCatalogPassFile);
