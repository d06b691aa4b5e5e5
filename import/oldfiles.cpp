/*
 * Imports satellites and sites from files of fixed-length binary records, and writes such records.
 * TRecordFile hands out the stream one record at a time; the record readers take the fields in
 * file order, convert their units and check them, and the import functions pass each good entry to
 * a merger and count it in a TImportLoop. The writers put out the same fields in the same order
 * with the conversions reversed, so a reader and its writer must change together.
 */
#include "import/oldfiles.h"

#include <cstdio>
#include <cstdlib>

#include "common/text/real48.h"
#include "import/elementcheck.h"
#include "import/satmerge.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"

namespace {

constexpr std::size_t kFileBuffer = 16384;

double ReadReal48(tv::TStream& s) {
  TReal48 bytes;
  s.Read(bytes.data(), bytes.size());
  return Real48ToDouble(bytes);
}

// A value that Real48 cannot hold sets the stream's error status, which is how a caller learns of
// it, as the record writers return nothing.
void WriteReal48(tv::TStream& s, double v) {
  TReal48 bytes{};
  if (!DoubleToReal48(v, bytes)) s.status = tv::stWriteError;
  s.Write(bytes.data(), bytes.size());
}

}  // namespace

int TRecordFile::Open(const std::string& dosPath) {
  stream_ = std::make_unique<tv::TBufStream>(dosPath, tv::stOpenRead, kFileBuffer);
  pos_ = size_ = 0;
  if (stream_->status != tv::stOk) {
    // A failure without a code of its own is reported as 2, file not found in DOS, because 0 would
    // mean success.
    int rc = stream_->errorInfo != 0 ? stream_->errorInfo : 2;
    stream_.reset();
    return rc;
  }
  size_ = stream_->GetSize();
  if (size_ < 0) size_ = 0;
  return 0;
}

// The position advances by a whole record before its fields are read, so the caller must read
// exactly recordBytes_ bytes or the next record starts in the wrong place. With records of 100
// bytes a file of 250 gives two; the remaining 50 move the position to the end, which stops the
// run.
tv::TStream* TRecordFile::Begin() {
  if (!stream_ || Eof()) return nullptr;
  if (stream_->status != tv::stOk || size_ - pos_ < recordBytes_) {
    // A partial last record, or a file that stopped reading.
    pos_ = size_;
    return nullptr;
  }
  pos_ += recordBytes_;
  return stream_.get();
}

std::string OldCatalogText(double number) {
  // The largest double prints as 309 digits, which this buffer holds. The text is then cut to five
  // characters: 5 gives four spaces and "5", while 123456 gives "12345".
  char text[400];
  std::snprintf(text, sizeof text, "%5.0f", number);
  return std::string(text).substr(0, 5);
}

// set and freq are assigned only once the whole record has passed, so a false return leaves them
// untouched.
bool ReadOldSatRecord(TRecordFile& file, TSatElements& set, double& freq) {
  tv::TStream* s = file.Begin();
  if (s == nullptr) return false;
  TSatElements e;
  e.Name = s->ReadStrField(20);
  e.Catalog = OldCatalogText(ReadReal48(*s));
  int year = s->ReadU16();
  double day = ReadReal48(*s);
  e.Decay = ReadReal48(*s);
  e.Inclination = ReadReal48(*s) * kDegToRad;
  e.AscNode = ReadReal48(*s) * kDegToRad;
  e.Eccentricity = ReadReal48(*s);
  e.ArgPerigee = ReadReal48(*s) * kDegToRad;
  e.MeanAnomaly = ReadReal48(*s) * kDegToRad;
  e.MeanMotion = ReadReal48(*s);
  e.Revolution = ReadReal48(*s);
  double f = ReadReal48(*s);
  // One test after the last field covers the reads above it, before the values are put to use.
  if (s->status != tv::stOk) return false;
  // Four-digit years and years since 1900 both occur.
  if (year > 99) year -= 1900;
  // The year counts from 1900 here: 1998 has become 98 and 2004 has become 104.
  if (!EpochYearInRange(year) || !EpochDayInRange(day)) return false;
  e.Epoch = EpochFromYearDay(year, day);
  if (!UsableElements(e, f)) return false;
  set = e;
  freq = f;
  return true;
}

bool ReadOldSiteRecord(TRecordFile& file, TSiteEntry& entry) {
  tv::TStream* s = file.Begin();
  if (s == nullptr) return false;
  TSiteEntry e;
  e.name = s->ReadStrField(30);
  double westLongitude = ReadReal48(*s);
  double latitude = ReadReal48(*s);
  ReadReal48(*s);  // not used by the import
  double minElevation = ReadReal48(*s);
  double metres = ReadReal48(*s);
  if (s->status != tv::stOk) return false;
  // The file counts longitude positive to the west and the entry positive to the east, so 75
  // becomes -75 degrees before the conversion to radians.
  e.longitude = NormAngleSigned(-westLongitude * kDegToRad);
  e.latitude = ClampLatitude(latitude * kDegToRad);
  e.minElevation = ClampLatitude(minElevation * kDegToRad);
  e.height = metres / 1000;
  if (!UsableSite(e)) return false;
  entry = e;
  return true;
}

TImportResult ImportOldSatFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress) {
  TRecordFile file(kOldSatRecordBytes);
  if (int rc = file.Open(fileName); rc != 0) return OpenFailed(rc);
  TImportLoop loop(progress);
  TSatMerger merger(list, progress);
  do {
    TSatElements set;
    double freq = 0;
    // Noted before the read, which moves the position even when it fails. A broken last record is
    // thus counted as skipped, while an empty file counts nothing.
    bool any = !file.Eof();
    if (ReadOldSatRecord(file, set, freq)) {
      loop.Read(set.Name.View());
      loop.Merged(merger.MergeRecord(set, freq));
    } else if (any) {
      loop.Skipped();
    }
  } while (loop.GoOn(file.Eof()));
  return loop.Finish(list.Count() >= kListLimit);
}

TImportResult ImportOldSiteFile(const std::string& fileName, TSiteCollection& list, TImportProgress& progress) {
  TRecordFile file(kOldSiteRecordBytes);
  if (int rc = file.Open(fileName); rc != 0) return OpenFailed(rc);
  TImportLoop loop(progress);
  TSiteMerger merger(list, progress);
  do {
    TSiteEntry entry;
    bool any = !file.Eof();
    if (ReadOldSiteRecord(file, entry)) {
      loop.Read(entry.name);
      loop.Merged(merger.Merge(entry));
    } else if (any) {
      loop.Skipped();
    }
  } while (loop.GoOn(file.Eof()));
  return loop.Finish(list.Count() >= kListLimit);
}

void WriteOldSatRecord(tv::TStream& s, const TSatElements& set, double freq) {
  int year = 0;
  double day = 0;
  EpochToYearDay(set.Epoch, year, day);
  s.WriteStrField(set.Name.Str(), 20);
  // A catalog text that does not start with a number is written as 0.
  WriteReal48(s, std::strtod(set.Catalog.Str().c_str(), nullptr));
  // Four-digit years, which both versions' files hold.
  s.WriteU16(static_cast<std::uint16_t>(1900 + year));
  WriteReal48(s, day);
  WriteReal48(s, set.Decay);
  WriteReal48(s, set.Inclination / kDegToRad);
  WriteReal48(s, set.AscNode / kDegToRad);
  WriteReal48(s, set.Eccentricity);
  WriteReal48(s, set.ArgPerigee / kDegToRad);
  WriteReal48(s, set.MeanAnomaly / kDegToRad);
  WriteReal48(s, set.MeanMotion);
  WriteReal48(s, set.Revolution);
  WriteReal48(s, freq);
}

// Undoes the reader's conversions: -75 degrees is written as 75 west, and a height of 0.25 as 250
// metres. The zero keeps the two fields after it in their places.
void WriteOldSiteRecord(tv::TStream& s, const TSiteEntry& entry) {
  s.WriteStrField(entry.name, 30);
  WriteReal48(s, -entry.longitude / kDegToRad);
  WriteReal48(s, entry.latitude / kDegToRad);
  WriteReal48(s, 0);  // the real the import passes over
  WriteReal48(s, entry.minElevation / kDegToRad);
  WriteReal48(s, entry.height * 1000);
}
