/*
 * Keeps published element data in a file beside the satellite file and ties it to satellites by
 * catalog text, name and unchanged elements. Reading gathers the records in a map, checks the CRC,
 * and only then attaches them; writing saves just the satellites whose Published still returns a
 * set. Both pass their bytes through TCrcStream, so the order and width of fields must be the same
 * in the two directions.
 */
#include "store/companion.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include <zlib.h>

#include "platform/dos/file.h"
#include "platform/tv/bufstream.h"
#include "store/listfile.h"

namespace {

// Name 31, catalog text 6, nine doubles 72, catalog number 4, three doubles 24, year 2 and day 8
// make 147 bytes, without the length word itself. It must agree with what both functions below
// transfer.
constexpr std::uint16_t kRecordBytesV1 = 31 + 6 + 9 * 8 + 4 + 3 * 8 + 2 + 8;
// More records than satellites a database can hold means a damaged count.
constexpr std::uint32_t kMaxRecords = 1u << 20;

// Passes reads and writes on to a file stream, keeping the CRC-32 of every
// byte that went through.
class TCrcStream : public tv::TStream {
public:
  explicit TCrcStream(tv::TStream& inner) : inner_(inner) {}
  void Read(void* buf, size_t n) override {
    inner_.Read(buf, n);
    // The typed reads and writes are called on this object, so it takes over the inner status for
    // callers to test.
    status = inner_.status;
    Add(buf, n);
  }
  void Write(const void* buf, size_t n) override {
    inner_.Write(buf, n);
    status = inner_.status;
    Add(buf, n);
  }
  int64_t GetPos() override { return inner_.GetPos(); }
  int64_t GetSize() override { return inner_.GetSize(); }
  void Seek(int64_t pos) override { inner_.Seek(pos); }
  void Truncate() override { inner_.Truncate(); }
  std::uint32_t Crc() const { return static_cast<std::uint32_t>(crc_); }

private:
  void Add(const void* buf, size_t n) {
    // Fields are a few bytes each: far below zlib's unsigned int length.
    crc_ = crc32(crc_, static_cast<const Bytef*>(buf), static_cast<uInt>(n));
  }

  tv::TStream& inner_;
  uLong crc_ = crc32(0L, Z_NULL, 0);
};

struct TRecord {
  TCompanion companion;
};

void WriteElements(tv::TStream& s, const TSatElements& e) {
  s.WriteStrField(e.Name.Str(), 30);
  s.WriteStrField(e.Catalog.Str(), 5);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    s.WriteDouble(v);
}

void ReadElements(tv::TStream& s, TSatElements& e) {
  e.Name = s.ReadStrField(30);
  e.Catalog = s.ReadStrField(5);
  for (double* v : {&e.Epoch, &e.Inclination, &e.AscNode, &e.Eccentricity, &e.ArgPerigee, &e.MeanAnomaly,
                    &e.MeanMotion, &e.Decay, &e.Revolution})
    *v = s.ReadDouble();
}

// Values no published set holds: the record is taken for damaged.
bool Plausible(const TPublishedSet& p) {
  for (double v : {p.bstar, p.meanMotionDot, p.meanMotionDdot, p.epochDay})
    if (!std::isfinite(v)) return false;
  return std::fabs(p.bstar) < 1e3 && std::fabs(p.meanMotionDot) < 1e3 && std::fabs(p.meanMotionDdot) < 1e3 &&
         p.epochDay >= 0 && p.epochDay < 368;
}

// The line break keeps catalog text and name apart, so that two different pairs do not run
// together into one key.
std::string Key(const TSatElements& e) { return e.Catalog.Str() + '\n' + e.Name.Str(); }

}  // namespace

std::string CompanionFileName(const std::string& satFileName) {
  std::size_t slash = satFileName.find_last_of("\\/:");
  // A dot counts as the start of an extension only after the last separator: "C:\a.b\msats"
  // becomes "C:\a.b\msats.ext", not "C:\a.ext".
  std::size_t dot = satFileName.find_last_of('.');
  std::string stem =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? satFileName.substr(0, dot) : satFileName;
  return stem + ".ext";
}

// The present elements are copied along with the set, so a later change to them can be told from
// the imported values.
void AttachPublished(TSatellite& sat, const TPublishedSet& set) { sat.companion = TCompanion{sat.elements, set}; }

void DetachPublished(TSatellite& sat) { sat.companion.reset(); }

int ReadCompanionFile(const std::string& fileName, TSatCollection& list) {
  // Old data goes first, so an early return leaves no satellite with a set from an earlier read.
  for (int i = 0; i < list.Count(); ++i) list.SatAt(i)->companion.reset();
  tv::TBufStream file(fileName, tv::stOpenRead, store_detail::kFileBufferSize);
  if (file.status != tv::stOk) return file.status;
  TCrcStream s(file);
  char magic[8];
  s.Read(magic, sizeof magic);
  std::uint16_t version = s.ReadU16();
  std::uint32_t count = s.ReadU32();
  if (s.status != tv::stOk) return s.status;
  // Later versions are accepted too, because the length of each record lets the loop pass over
  // added fields.
  if (std::memcmp(magic, kCompanionMagic, 8) != 0 || version < 1 || count > kMaxRecords) return tv::stReadError;
  std::unordered_map<std::string, TCompanion> records;
  for (std::uint32_t i = 0; i < count && s.status == tv::stOk; ++i) {
    std::uint16_t bytes = s.ReadU16();
    // A shorter record could not hold the fields read below, and the reads would run into the next
    // record.
    if (bytes < kRecordBytesV1) return tv::stReadError;
    TCompanion c;
    ReadElements(s, c.imported);
    c.set.catalogNumber = s.ReadU32();
    c.set.bstar = s.ReadDouble();
    c.set.meanMotionDot = s.ReadDouble();
    c.set.meanMotionDdot = s.ReadDouble();
    c.set.epochYear = s.ReadI16();
    c.set.epochDay = s.ReadDouble();
    // Fields of a later version.
    for (std::uint16_t k = kRecordBytesV1; k < bytes && s.status == tv::stOk; ++k) s.ReadU8();
    // An implausible record is dropped but the rest are still read; of two records with the same
    // key, the later wins.
    if (Plausible(c.set)) records[Key(c.imported)] = c;
  }
  // The sum is taken before the stored value is read, and that value comes straight from file so
  // that it does not enter the sum.
  std::uint32_t crc = s.Crc();
  std::uint32_t stored = file.ReadU32();
  if (s.status != tv::stOk || file.status != tv::stOk) return tv::stReadError;
  if (crc != stored) return tv::stReadError;
  for (int i = 0; i < list.Count(); ++i) {
    TSatellite& sat = *list.SatAt(i);
    auto it = records.find(Key(sat.elements));
    // The key alone is not enough: a satellite whose elements differ from the imported ones gets
    // nothing.
    if (it != records.end() && SameElements(it->second.imported, sat.elements)) sat.companion = it->second;
  }
  return 0;
}

int WriteCompanionFile(const std::string& fileName, const TSatCollection& list, int* dosError) {
  std::vector<const TSatellite*> kept;
  for (int i = 0; i < list.Count(); ++i) {
    const TSatellite* sat = list.SatAt(i);
    if (sat->Published() != nullptr) kept.push_back(sat);
  }
  // With nothing to keep, an existing file is still replaced by one with a count of 0, so that its
  // old records do not come back on the next read.
  if (kept.empty() && !dos::FileExists(fileName)) return 0;
  tv::TBufStream file(fileName, tv::stCreateReplacing, store_detail::kFileBufferSize);
  if (file.status == tv::stOk) {
    TCrcStream s(file);
    s.Write(kCompanionMagic, 8);
    s.WriteU16(kCompanionVersion);
    s.WriteU32(static_cast<std::uint32_t>(kept.size()));
    for (const TSatellite* sat : kept) {
      const TPublishedSet& p = *sat->Published();
      s.WriteU16(kRecordBytesV1);
      WriteElements(s, sat->elements);
      s.WriteU32(p.catalogNumber);
      s.WriteDouble(p.bstar);
      s.WriteDouble(p.meanMotionDot);
      s.WriteDouble(p.meanMotionDdot);
      s.WriteI16(p.epochYear);
      s.WriteDouble(p.epochDay);
    }
    // Written past the CRC stream, since the sum covers only the bytes before it.
    file.WriteU32(s.Crc());
  }
  // Commit runs only if the file has had no error; otherwise the stream's status is the result.
  int result = file.status == tv::stOk ? file.Commit() : file.status;
  if (result != 0 && dosError != nullptr) *dosError = file.errorInfo;
  return result;
}
