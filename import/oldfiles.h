#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "import/importrun.h"
#include "import/sitemerge.h"
#include "orbit/elements.h"
#include "platform/tv/bufstream.h"
#include "store/satcollection.h"
#include "store/sitecollection.h"

// The satellite and observer files of the program's versions 1.x and 2.x:
// fixed-size records back to back, numbers as 6-byte reals.
inline constexpr const char* kOldSatFileName = "objects.dat";
inline constexpr const char* kOldSiteFileName = "observer.dat";
inline constexpr int kOldSatRecordBytes = 89;
inline constexpr int kOldSiteRecordBytes = 61;

// A file of records read one at a time.
class TRecordFile {
public:
  explicit TRecordFile(int recordBytes) : recordBytes_(recordBytes) {}
  // A DOS result code.
  int Open(const std::string& dosPath);
  bool Eof() const { return pos_ >= size_; }
  // The stream positioned at the next whole record; nullptr (and the rest
  // of the file passed over) when no whole record is left or reading
  // failed. A successful Begin is followed by reading the record's bytes.
  tv::TStream* Begin();

private:
  int recordBytes_;
  std::unique_ptr<tv::TBufStream> stream_;
  std::int64_t pos_ = 0;
  std::int64_t size_ = 0;
};

// A satellite record: its elements and its frequency. `set` and `freq` are
// written only when a whole, usable record was read.
bool ReadOldSatRecord(TRecordFile& file, TSatElements& set, double& freq);
// A site record. `entry` is written only when a whole, usable record was read.
bool ReadOldSiteRecord(TRecordFile& file, TSiteEntry& entry);

// Records in the earlier versions' layout, for sample and test files made
// by this program; a reader's record read back gives the same values, up
// to the six-byte reals' precision. The stream status tells of failures.
void WriteOldSatRecord(tv::TStream& s, const TSatElements& set, double freq);
void WriteOldSiteRecord(tv::TStream& s, const TSiteEntry& entry);

// The catalog number text of the earlier versions' number: no decimals,
// right-aligned in 5 characters, cut to 5.
std::string OldCatalogText(double number);

TImportResult ImportOldSatFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
TImportResult ImportOldSiteFile(const std::string& fileName, TSiteCollection& list, TImportProgress& progress);
