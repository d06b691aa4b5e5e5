#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// File attributes as DOS reports them.
enum : uint8_t {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faVolumeID = 0x08,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x3F,
};

struct TSearchRec {
  std::string name;  // the entry's own name, host case kept
  uint8_t attr = 0;
  int64_t size = 0;
  int64_t time = 0;      // modification time, Unix seconds
  uint32_t dosTime = 0;  // the same in the packed DOS date/time form (local time)

  // Matches still to report, in name order.
  std::vector<TSearchRec> pending;
};

// DOS wildcard match, case-insensitive: "*" any run, "?" one character,
// "*.*" everything, and "name.*" also matches "name" without extension.
bool MatchWildcard(const std::string& pattern, const std::string& name);

// Finds the entries of the pattern's directory that match its last component
// and the attributes: normal files always, directories, hidden (dot) entries
// and read-only files only when asked for. Returns 0, 18 when nothing (more)
// matches, or 3 when the directory does not exist.
int FindFirst(const std::string& dosPattern, uint8_t attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);

}  // namespace dos
