#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The distribution's self-extracting archives: a small extractor program
// with the files appended to it. When run, the extractor reads its own
// executable, checks every file and writes them into the current folder.
//
// Layout (all integers little-endian):
//   the extractor program, as built
//   for each file:
//     u16  name length, then the name (a relative DOS name, "\" between
//          folders, such as "MAPS\world.smw")
//     u32  permission bits of the file (0644, 0755)
//     u32  size in bytes
//     u32  CRC-32 (the zip/PNG polynomial) of the name followed by the bytes
//     the bytes
//   trailer, the last 16 bytes:
//     u64  offset of the first file from the start
//     u32  number of files
//     4 bytes "OSFX"

struct TArchiveEntry {
  std::string name;
  std::uint32_t mode = 0644;
  std::string data;
};

constexpr std::size_t kTrailerSize = 16;
constexpr std::size_t kMaxEntryName = 255;

// What the extractor reports as its exit code, the DOS codes whose texts
// the installer shows: 100 for an archive cut short (or no archive at all),
// 154 for damaged contents. Errors writing the files give the DOS code of
// the failure (101 disk full, 5 access denied, ...).
enum : int { kArchiveTruncated = 100, kArchiveDamaged = 154 };

std::uint32_t Crc32(std::string_view bytes);

// True when a stored name stays inside the folder it is extracted in: no
// drive, no root, no "." or ".." and no empty folder names.
bool IsSafeEntryName(std::string_view name);

// The files and trailer that follow an extractor of `stubSize` bytes.
std::string ArchivePayload(const std::vector<TArchiveEntry>& entries, std::uint64_t stubSize);

// Reads the files of a whole archive (extractor included). Returns 0,
// kArchiveTruncated or kArchiveDamaged; nothing is returned unless every
// file is intact.
int ReadArchive(std::string_view archive, std::vector<TArchiveEntry>& entries);
