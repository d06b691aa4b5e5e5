/*
 * Answers questions about the host in DOS terms. A drive number becomes a letter, then a host
 * directory, which statvfs measures; free memory comes from the first source that gives a usable
 * figure. Nothing is cached, so each call asks the host again.
 */
#include "platform/dos/system.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/path.h"

namespace dos {
namespace {

bool DriveStat(int drive, struct statvfs& st) {
  // Drive 3 gives 'A' + 3 - 1 = 'C'. The letter of a number outside 0 to 26 is dropped by the next
  // check.
  char letter = drive == 0 ? CurrentDrive() : static_cast<char>('A' + drive - 1);
  if (drive < 0 || drive > 26) return false;
  std::string root = DriveRoot(letter);
  if (root.empty()) return false;
  return statvfs(root.c_str(), &st) == 0;
}

}  // namespace

int64_t DiskFree(int drive) {
  struct statvfs st;
  if (!DriveStat(drive, st)) return -1;
  // f_bavail leaves out blocks reserved for privileged users. Both factors are widened first, so
  // the product is made in 64 bits.
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

int64_t DiskSize(int drive) {
  struct statvfs st;
  if (!DriveStat(drive, st)) return -1;
  return static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize);
}

int64_t MemAvail() {
  if (const char* v = std::getenv("OWT_MEMAVAIL"); v != nullptr && *v != '\0') {
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    // Text that starts with no number falls through to the host's figure; "-5" gives 0.
    if (end != v) return n < 0 ? 0 : n;
  }
  if (FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::strncmp(line, "MemAvailable:", 13) == 0) {
        kb = std::strtoll(line + 13, nullptr, 10);
        break;
      }
    }
    std::fclose(f);
    if (kb >= 0) return kb * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && size > 0) return static_cast<int64_t>(pages) * size;
  return 0;
}

std::string GetEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v == nullptr ? std::string() : std::string(v);
}

}  // namespace dos
