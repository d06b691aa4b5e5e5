#include "store/companion.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <zlib.h>

#include "platform/dos/file.h"
#include "platform/tv/bufstream.h"
#include "platform/tv/memstream.h"
#include "store/listfile.h"

namespace {

constexpr std::size_t kHeaderBytes = 8 + 2 + 4;
constexpr std::uint16_t kRecordBytesV1 = 31 + 6 + 9 * 8 + 4 + 3 * 8 + 2 + 8;
// From version 2 a record begins with a CRC-32 of the rest of it, so a
// damaged file still gives the records that are whole.
constexpr std::uint16_t kRecordBytesV2 = kRecordBytesV1 + 4;
// The longest record looked for in a damaged file: a later version's few
// more fields, not any length, which would make the search slow.
constexpr std::size_t kLargestSalvaged = kRecordBytesV2 + 256;
// More records than satellites a database can hold means a damaged count.
constexpr std::uint32_t kMaxRecords = 1u << 20;
constexpr int64_t kLargestFile = int64_t{64} << 20;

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

namespace {

// A record's fields, from the bytes after its length (and, from version 2,
// its own check) up to its end.
bool ParseRecord(std::string_view fields, TCompanion& c) {
  tv::TMemoryStream s(fields);
  ReadElements(s, c.imported);
  c.set.catalogNumber = s.ReadU32();
  c.set.bstar = s.ReadDouble();
  c.set.meanMotionDot = s.ReadDouble();
  c.set.meanMotionDdot = s.ReadDouble();
  c.set.epochYear = s.ReadI16();
  c.set.epochDay = s.ReadDouble();
  return s.status == tv::stOk && Plausible(c.set);
}

std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::uint16_t U16At(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32At(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(U16At(b, at)) | static_cast<std::uint32_t>(U16At(b, at + 2)) << 16;
}

// The records of a file whose own check holds, read in order; false at
// the first that does not fit.
bool ReadWhole(std::string_view b, std::vector<TCompanion>& records) {
  const std::uint16_t version = U16At(b, 8);
  const std::uint32_t count = U32At(b, 10);
  if (version < 1 || count > kMaxRecords) return false;
  const std::size_t end = b.size() - 4;
  const std::size_t checkBytes = version >= 2 ? 4 : 0;
  std::size_t at = kHeaderBytes;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + 2 > end) return false;
    const std::size_t bytes = U16At(b, at);
    if (bytes < kRecordBytesV1 + checkBytes || at + 2 + bytes > end) return false;
    TCompanion c;
    if (ParseRecord(b.substr(at + 2 + checkBytes, bytes - checkBytes), c)) records.push_back(c);
    at += 2 + bytes;
  }
  return at == end;
}

// A damaged file: every record, wherever it lies, whose own check holds.
// Records of version 1 have none and are not taken.
void Salvage(std::string_view b, std::vector<TCompanion>& records) {
  std::size_t at = kHeaderBytes;
  while (at + 6 <= b.size()) {
    const std::size_t bytes = U16At(b, at);
    TCompanion c;
    if (bytes >= kRecordBytesV2 && bytes <= kLargestSalvaged && at + 2 + bytes <= b.size() &&
        Crc(b.substr(at + 6, bytes - 4)) == U32At(b, at + 2) && ParseRecord(b.substr(at + 6, bytes - 4), c)) {
      records.push_back(c);
      at += 2 + bytes;
    } else {
      ++at;
    }
  }
}

}  // namespace

int ReadCompanionFile(const std::string& fileName, TSatCollection& list, TCompanionLoad* load) {
  for (int i = 0; i < list.Count(); ++i) list.SatAt(i)->companion.reset();
  if (load != nullptr) *load = TCompanionLoad{};
  std::string bytes;
  {
    tv::TBufStream file(fileName, tv::stOpenRead, store_detail::kFileBufferSize);
    if (file.status != tv::stOk) return file.status;
    const int64_t size = file.GetSize();
    if (size > kLargestFile) return tv::stReadError;
    bytes.resize(static_cast<std::size_t>(size));
    file.Read(bytes.data(), bytes.size());
    if (file.status != tv::stOk) return file.status;
  }
  std::string_view b(bytes);
  std::vector<TCompanion> records;
  const bool intact = b.size() >= kHeaderBytes + 4 && std::memcmp(b.data(), kCompanionMagic, 8) == 0 &&
                      Crc(b.substr(0, b.size() - 4)) == U32At(b, b.size() - 4) && ReadWhole(b, records);
  if (!intact) {
    records.clear();
    Salvage(b, records);
  }
  std::unordered_map<std::string, const TCompanion*> byKey;
  for (const TCompanion& c : records) byKey[Key(c.imported)] = &c;
  int matched = 0;
  for (int i = 0; i < list.Count(); ++i) {
    TSatellite& sat = *list.SatAt(i);
    auto it = byKey.find(Key(sat.elements));
    if (it != byKey.end() && it->second != nullptr && SameElements(it->second->imported, sat.elements)) {
      sat.companion = *it->second;
      it->second = nullptr;  // one satellite per record
      ++matched;
    }
  }
  if (load != nullptr) {
    load->damaged = !intact;
    load->kept = matched;
    for (const auto& [key, record] : byKey)
      if (record != nullptr) ++load->unmatched;
  }
  return intact ? 0 : tv::stReadError;
}

int WriteCompanionFile(const std::string& fileName, const TSatCollection& list, int* dosError) {
  std::vector<const TSatellite*> kept;
  for (int i = 0; i < list.Count(); ++i) {
    const TSatellite* sat = list.SatAt(i);
    if (sat->Published() != nullptr) kept.push_back(sat);
  }
  if (kept.empty() && !dos::FileExists(fileName)) return 0;
  tv::TBufStream file(fileName, tv::stCreateReplacing, store_detail::kFileBufferSize);
  if (file.status == tv::stOk) {
    TCrcStream s(file);
    s.Write(kCompanionMagic, 8);
    s.WriteU16(kCompanionVersion);
    s.WriteU32(static_cast<std::uint32_t>(kept.size()));
    for (const TSatellite* sat : kept) {
      const TPublishedSet& p = *sat->Published();
      tv::TMemoryStream r;
      WriteElements(r, sat->elements);
      r.WriteU32(p.catalogNumber);
      r.WriteDouble(p.bstar);
      r.WriteDouble(p.meanMotionDot);
      r.WriteDouble(p.meanMotionDdot);
      r.WriteI16(p.epochYear);
      r.WriteDouble(p.epochDay);
      s.WriteU16(kRecordBytesV2);
      s.WriteU32(Crc(r.Bytes()));
      s.Write(r.Bytes().data(), r.Bytes().size());
    }
    file.WriteU32(s.Crc());
  }
  int result = file.status == tv::stOk ? file.Commit() : file.status;
  if (result != 0 && dosError != nullptr) *dosError = file.errorInfo;
  return result;
}
