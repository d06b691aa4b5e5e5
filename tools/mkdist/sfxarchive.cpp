/*
 * Writes and reads the files appended to an extractor. Reading starts at the end: the fixed-size
 * trailer tells where the files begin and how many there are, so the extractor's own bytes need no
 * parsing. A failed read stays recorded in the stream, which lets a whole entry be read before one
 * status test. The writer and the reader must keep the same field order.
 */
#include "tools/mkdist/sfxarchive.h"

#include <zlib.h>

#include "platform/tv/memstream.h"

namespace {

constexpr char kMagic[4] = {'O', 'S', 'F', 'X'};

// count bytes of the stream, or nothing (and a failed stream) when fewer are left.
std::string Take(tv::TMemoryStream& r, std::uint64_t count) {
  // Checking the length before the string is made keeps a damaged size field from asking for
  // gigabytes.
  if (r.status != tv::stOk || r.Remaining() < count) {
    r.Error(tv::stReadError, 0);
    return {};
  }
  std::string s(static_cast<std::size_t>(count), '\0');
  r.Read(s.data(), s.size());
  return s;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // zlib's crc32 takes an unsigned int length: feed it in pieces that fit.
  uLong c = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    // The running value carries over, so 3 GiB in three pieces gives the same sum as one pass.
    uInt n = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
    c = crc32(c, p, n);
    p += n;
    left -= n;
  }
  return static_cast<std::uint32_t>(c);
}

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > kMaxEntryName) return false;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = name.find_first_of("\\/", start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == ':' || c == '\0') return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string ArchivePayload(const std::vector<TArchiveEntry>& entries, std::uint64_t stubSize) {
  tv::TMemoryStream out;
  for (const TArchiveEntry& e : entries) {
    // The casts narrow silently: callers must keep names within kMaxEntryName and data within 32
    // bits.
    out.WriteU16(static_cast<std::uint16_t>(e.name.size()));
    out.Write(e.name.data(), e.name.size());
    out.WriteU32(e.mode);
    out.WriteU32(static_cast<std::uint32_t>(e.data.size()));
    out.WriteU32(Crc32(e.name + e.data));
    out.Write(e.data.data(), e.data.size());
  }
  out.WriteU64(stubSize);
  out.WriteU32(static_cast<std::uint32_t>(entries.size()));
  out.Write(kMagic, sizeof kMagic);
  return out.TakeBytes();
}

int ReadArchive(std::string_view archive, std::vector<TArchiveEntry>& entries) {
  entries.clear();
  if (archive.size() < kTrailerSize) return kArchiveTruncated;
  tv::TMemoryStream trailer(archive.substr(archive.size() - kTrailerSize));
  std::uint64_t offset = trailer.ReadU64();
  std::uint64_t count = trailer.ReadU32();
  // A file cut short has lost its end, so a missing mark counts as truncated, not damaged.
  if (Take(trailer, 4) != std::string_view(kMagic, sizeof kMagic)) return kArchiveTruncated;
  // The size test above keeps this subtraction from wrapping round.
  if (offset > archive.size() - kTrailerSize) return kArchiveDamaged;

  tv::TMemoryStream r(archive.substr(static_cast<std::size_t>(offset), archive.size() - kTrailerSize - offset));
  std::vector<TArchiveEntry> read;
  for (std::uint64_t i = 0; i < count; ++i) {
    TArchiveEntry e;
    std::uint64_t nameLength = r.ReadU16();
    e.name = Take(r, nameLength);
    e.mode = r.ReadU32() & 07777;
    std::uint64_t size = r.ReadU32();
    std::uint32_t crc = r.ReadU32();
    e.data = Take(r, size);
    if (r.status != tv::stOk) return kArchiveDamaged;
    if (!IsSafeEntryName(e.name) || Crc32(e.name + e.data) != crc) return kArchiveDamaged;
    read.push_back(std::move(e));
  }
  // Bytes left over mean that the count or the offset disagrees with the contents.
  if (r.Remaining() != 0) return kArchiveDamaged;
  // The caller's list is filled only here, after every entry has passed.
  entries = std::move(read);
  return 0;
}
