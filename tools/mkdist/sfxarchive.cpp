#include "tools/mkdist/sfxarchive.h"

#include <zlib.h>

namespace {

constexpr char kMagic[4] = {'O', 'S', 'F', 'X'};

void Put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian fields from a range, remembering when it ran short.
class TReader {
public:
  TReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Get(int n) {
    if (bytes_.size() - pos_ < static_cast<std::size_t>(n)) {
      shortRead = true;
      pos_ = bytes_.size();
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += static_cast<std::size_t>(n);
    return v;
  }
  std::string_view Take(std::uint64_t n) {
    if (bytes_.size() - pos_ < n) {
      shortRead = true;
      pos_ = bytes_.size();
      return {};
    }
    std::string_view s = bytes_.substr(pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool shortRead = false;

private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // zlib's crc32 takes an unsigned int length: feed it in pieces that fit.
  uLong c = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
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
  std::string out;
  for (const TArchiveEntry& e : entries) {
    Put(out, e.name.size(), 2);
    out += e.name;
    Put(out, e.mode, 4);
    Put(out, e.data.size(), 4);
    Put(out, Crc32(e.name + e.data), 4);
    out += e.data;
  }
  Put(out, stubSize, 8);
  Put(out, entries.size(), 4);
  out.append(kMagic, sizeof kMagic);
  return out;
}

int ReadArchive(std::string_view archive, std::vector<TArchiveEntry>& entries) {
  entries.clear();
  if (archive.size() < kTrailerSize) return kArchiveTruncated;
  TReader trailer(archive.substr(archive.size() - kTrailerSize));
  std::uint64_t offset = trailer.Get(8);
  std::uint64_t count = trailer.Get(4);
  if (trailer.Take(4) != std::string_view(kMagic, sizeof kMagic)) return kArchiveTruncated;
  if (offset > archive.size() - kTrailerSize) return kArchiveDamaged;

  TReader r(archive.substr(static_cast<std::size_t>(offset), archive.size() - kTrailerSize - offset));
  std::vector<TArchiveEntry> read;
  for (std::uint64_t i = 0; i < count; ++i) {
    TArchiveEntry e;
    std::uint64_t nameLength = r.Get(2);
    e.name = std::string(r.Take(nameLength));
    e.mode = static_cast<std::uint32_t>(r.Get(4)) & 07777;
    std::uint64_t size = r.Get(4);
    std::uint32_t crc = static_cast<std::uint32_t>(r.Get(4));
    e.data = std::string(r.Take(size));
    if (r.shortRead) return kArchiveDamaged;
    if (!IsSafeEntryName(e.name) || Crc32(e.name + e.data) != crc) return kArchiveDamaged;
    read.push_back(std::move(e));
  }
  if (!r.AtEnd()) return kArchiveDamaged;
  entries = std::move(read);
  return 0;
}
