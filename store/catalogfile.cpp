/*
 * Turns a catalog into the bytes of its file and back. Writing builds the whole image in memory,
 * adds the checksum last and only then touches the disk. Reading goes the other way: the whole
 * file is fetched, its checksum compared, then header, sources and entries are parsed, and the
 * catalog is filled only when all of it has passed. Both directions take their field order from
 * Texts and Reals, so the two cannot drift apart there; the other fields must be kept in step by
 * hand in WriteEntry and ReadEntry.
 */
#include "store/catalogfile.h"

#include <array>
#include <cstring>
#include <limits>
#include <unordered_set>

#include <zlib.h>

#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "platform/tv/memstream.h"
#include "store/catalogorbit.h"

namespace {

// Far beyond any catalog there is: a bigger file or count is damage.
constexpr std::uint64_t kMaxFileBytes = 2ull << 30;
// About 16.7 million; ReadCatalogFile also holds the count against the bytes left.
constexpr std::uint32_t kMaxEntries = 1u << 24;
// The fixed part of a version 1 entry with all its texts empty and no groups.
constexpr std::uint32_t kEntryBytesV1 = 4 + 9 * 2 + 8 + 10 * 8 + 2 * 4 + 2 + 8 + 1 + 2;

std::uint32_t Crc32(const char* bytes, std::size_t n) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as unsigned int: big files go in pieces.
  while (n > 0) {
    // A 2 GiB file goes through in two pieces of 1 GiB, each continuing from the CRC of the one
    // before.
    const std::size_t piece = std::min<std::size_t>(n, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(piece));
    bytes += piece;
    n -= piece;
  }
  return static_cast<std::uint32_t>(crc);
}

void WriteText(tv::TStream& s, const std::string& t) {
  // The length field has 16 bits, so a longer text is cut to 65535 bytes; length and bytes use the
  // same n, which keeps the fields after it aligned.
  const std::size_t n = std::min<std::size_t>(t.size(), 0xFFFF);
  s.WriteU16(static_cast<std::uint16_t>(n));
  s.Write(t.data(), n);
}

std::string ReadText(tv::TStream& s) {
  const std::uint16_t n = s.ReadU16();
  std::string t(n, '\0');
  s.Read(t.data(), n);
  return t;
}

// The texts and the reals of a set in file order.
template <class TSet>
auto Texts(TSet& set) {
  // The order here is the file format: moving or adding a member makes existing files read
  // wrongly. As a template it gives const pointers to the writer and writable ones to the reader.
  return std::array{&set.OBJECT_NAME, &set.OBJECT_ID,  &set.EPOCH, &set.CENTER_NAME, &set.REF_FRAME,
                    &set.TIME_SYSTEM, &set.MEAN_ELEMENT_THEORY, &set.CLASSIFICATION_TYPE, &set.DECAY_DATE};
}
template <class TSet>
auto Reals(TSet& set) {
  // Ten doubles, also counted in kEntryBytesV1; the same rule about order holds.
  return std::array{&set.MEAN_MOTION,  &set.ECCENTRICITY, &set.INCLINATION, &set.RA_OF_ASC_NODE,
                    &set.ARG_OF_PERICENTER, &set.MEAN_ANOMALY, &set.REV_AT_EPOCH, &set.BSTAR,
                    &set.MEAN_MOTION_DOT, &set.MEAN_MOTION_DDOT};
}

void WriteEntry(tv::TMemoryStream& s, const TCatalogEntry& e) {
  const std::size_t lengthAt = s.Bytes().size();
  // The length is not known until the entry is written, so a zero holds its place and is patched
  // at the end. The 4 bytes of the length itself are not counted: an entry with empty texts and no
  // groups takes 135 bytes and stores 131.
  s.WriteU32(0);
  const TOmmSet& set = e.set;
  s.WriteU32(e.Number());
  for (const std::string* t : Texts(set)) WriteText(s, *t);
  s.WriteU64(static_cast<std::uint64_t>(set.epochMicros));
  for (const double* v : Reals(set)) s.WriteDouble(*v);
  s.WriteI32(set.EPHEMERIS_TYPE);
  s.WriteI32(static_cast<std::int32_t>(set.ELEMENT_SET_NO));
  s.WriteU16(e.source);
  s.WriteU64(static_cast<std::uint64_t>(e.downloaded));
  s.WriteU8(e.decayed ? 1 : 0);
  s.WriteU16(static_cast<std::uint16_t>(e.groups.size()));
  for (std::uint16_t g : e.groups) s.WriteU16(g);
  s.PatchU32(lengthAt, static_cast<std::uint32_t>(s.Bytes().size() - lengthAt - 4));
}

// False when the entry is damaged.
bool ReadEntry(tv::TMemoryStream& s, std::size_t sources, TCatalogEntry& e) {
  const std::uint32_t bytes = s.ReadU32();
  // A length below the version 1 minimum or past the end of the stream is refused before any field
  // is read.
  if (s.status != tv::stOk || bytes < kEntryBytesV1 || bytes > s.Remaining()) return false;
  // Position just after the length field plus the stated length: where the next entry must begin.
  const std::size_t end = s.Bytes().size() - s.Remaining() + bytes;
  e.set.NORAD_CAT_ID = static_cast<long>(s.ReadU32());
  for (std::string* t : Texts(e.set)) *t = ReadText(s);
  e.set.epochMicros = static_cast<std::int64_t>(s.ReadU64());
  for (double* v : Reals(e.set)) *v = s.ReadDouble();
  e.set.EPHEMERIS_TYPE = s.ReadI32();
  e.set.ELEMENT_SET_NO = s.ReadI32();
  e.source = s.ReadU16();
  e.downloaded = static_cast<std::int64_t>(s.ReadU64());
  // Only the lowest bit is looked at, so other flag bits do not disturb the reading.
  e.decayed = (s.ReadU8() & 1) != 0;
  const std::uint16_t groups = s.ReadU16();
  e.groups.resize(groups);
  for (std::uint16_t& g : e.groups) {
    g = s.ReadU16();
    // Groups are indexes into the source list, so one past its end would point at no name.
    if (g >= sources) return false;
  }
  const std::size_t at = s.Bytes().size() - s.Remaining();
  // Fields that ran beyond the stated length have eaten into the next entry, even if the stream
  // itself had bytes enough.
  if (s.status != tv::stOk || at > end) return false;
  // Fields of a later version.
  s.Seek(static_cast<std::int64_t>(end));
  return e.source < sources && CatalogSetUsable(e.set);
}

int ReadWhole(const std::string& fileName, std::string& bytes) {
  dos::TFile file;
  if (int rc = file.Open(fileName, dos::TOpenMode::kRead); rc != 0) return rc;
  std::int64_t size = 0;
  if (int rc = file.Size(size); rc != 0) return rc;
  // Checked before the buffer is sized, so a damaged size cannot ask for a huge allocation.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) return kCatalogDamaged;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t got = 0;
    if (int rc = file.Read(bytes.data() + at, bytes.size() - at, got); rc != 0) return rc;
    // The file ended sooner than its size said; the buffer is cut to what came, and the checks in
    // ReadCatalogFile judge it.
    if (got == 0) break;
    at += got;
  }
  bytes.resize(at);
  return file.Close();
}

}  // namespace

int ReadCatalogFile(const std::string& fileName, TCatalog& catalog) {
  catalog.Assign({}, {});
  std::string bytes;
  if (int rc = ReadWhole(fileName, bytes); rc != 0) return rc == dos::kFileNotFound ? tv::stInitError : rc;
  // The smallest whole file has 20 bytes: magic, version, source count, entry count and CRC, with
  // no sources and no entries.
  if (bytes.size() < 8 + 2 + 2 + 4 + 4) return kCatalogDamaged;
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[bytes.size() - 4 + i])) << (8 * i);
  // The stored CRC is put together low byte first and covers everything before its own 4 bytes,
  // which are then cut off so that parsing ends at the last entry.
  if (Crc32(bytes.data(), bytes.size() - 4) != stored) return kCatalogDamaged;
  bytes.resize(bytes.size() - 4);
  tv::TMemoryStream s(bytes);
  bytes = {};
  char magic[8];
  s.Read(magic, sizeof magic);
  const std::uint16_t version = s.ReadU16();
  // Later versions are let through, since the length of each entry lets the reader step over
  // fields it does not know.
  if (std::memcmp(magic, kCatalogMagic, 8) != 0 || version < 1) return kCatalogDamaged;
  std::vector<std::string> sources(s.ReadU16());
  for (std::string& name : sources) name = ReadText(s);
  const std::uint32_t count = s.ReadU32();
  // Each entry needs at least kEntryBytesV1 bytes, so 1310 bytes left allow a count of 10 at most.
  // This must come before the vector is sized from the count.
  if (s.status != tv::stOk || count > kMaxEntries || count > s.Remaining() / kEntryBytesV1) return kCatalogDamaged;
  std::vector<TCatalogEntry> entries(count);
  std::unordered_set<std::uint32_t> numbers;
  numbers.reserve(count);
  // Assign relies on distinct numbers, so a second entry with the same number refuses the whole
  // file.
  for (TCatalogEntry& e : entries)
    if (!ReadEntry(s, sources.size(), e) || !numbers.insert(e.Number()).second) return kCatalogDamaged;
  if (s.Remaining() != 0) return kCatalogDamaged;
  catalog.Assign(std::move(sources), std::move(entries));
  return 0;
}

int WriteCatalogFile(const std::string& fileName, const TCatalog& catalog, int* dosError) {
  tv::TMemoryStream s;
  s.Write(kCatalogMagic, 8);
  s.WriteU16(kCatalogVersion);
  s.WriteU16(static_cast<std::uint16_t>(catalog.Sources().size()));
  for (const std::string& name : catalog.Sources()) WriteText(s, name);
  s.WriteU32(static_cast<std::uint32_t>(catalog.Count()));
  for (std::size_t i = 0; i < catalog.Count(); ++i) WriteEntry(s, catalog.At(i));
  // The CRC is worked out from the bytes so far, before WriteU32 appends it.
  s.WriteU32(Crc32(s.Bytes().data(), s.Bytes().size()));
  dos::TFile file;
  int rc = file.CreateReplacing(fileName);
  // Each step runs only if the one before succeeded, so a failed write never reaches Commit.
  if (rc == 0) rc = file.Write(s.Bytes().data(), s.Bytes().size());
  if (rc == 0) rc = file.Commit();
  if (rc == 0) return 0;
  if (dosError != nullptr) *dosError = rc;
  return tv::stWriteError;
}
