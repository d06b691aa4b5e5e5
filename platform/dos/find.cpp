/*
 * Lists a directory in one pass and then hands out its matches one at a time. FindFirst turns the
 * pattern's directory into a host path, filters the entries by name and attributes, and leaves the
 * sorted results in the caller's TSearchRec. FindNext only takes records from that list, so later
 * changes on disk do not show. The whole search state sits in the record: there is no handle to
 * close, and a new FindFirst on it drops what was pending.
 */
#include "platform/dos/find.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"

namespace dos {
namespace {

bool Glob(const char* p, const char* n) {
  // Iterative match with one backtrack point for the last "*".
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*n != '\0') {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p == '?' ||
               (*p != '\0' && std::toupper(static_cast<unsigned char>(*p)) ==
                                  std::toupper(static_cast<unsigned char>(*n)))) {
      ++p;
      ++n;
    } else if (star != nullptr) {
      // On a mismatch the last star takes one more character and matching restarts behind it.
      // "*ab" on "aab" fails at the second "a", then succeeds from there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

uint32_t PackDosTime(time_t t) {
  struct tm tmv;
  localtime_r(&t, &tmv);
  int year = std::clamp(tmv.tm_year + 1900 - 1980, 0, 127);
  // Seven bits of years since 1980, four of month, five of day: 15 March 2024 gives 44, 3 and 15,
  // or 0x586F.
  uint32_t date = (static_cast<uint32_t>(year) << 9) | (static_cast<uint32_t>(tmv.tm_mon + 1) << 5) |
                  static_cast<uint32_t>(tmv.tm_mday);
  // Seconds are halved to fit five bits, so 31 is stored as 15.
  uint32_t tim = (static_cast<uint32_t>(tmv.tm_hour) << 11) | (static_cast<uint32_t>(tmv.tm_min) << 5) |
                 static_cast<uint32_t>(tmv.tm_sec / 2);
  return (date << 16) | tim;
}

}  // namespace

bool MatchWildcard(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (Glob(pattern.c_str(), name.c_str())) return true;
  // "name.*" covers a name without any extension, as DOS has it.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos) {
    return Glob(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
  }
  return false;
}

int FindFirst(const std::string& dosPattern, uint8_t attr, TSearchRec& rec) {
  rec.pending.clear();
  std::string dirPart, pattern;
  SplitPath(dosPattern, dirPart, pattern);
  if (pattern.empty()) pattern = "*.*";
  std::string hostDir;
  if (int rc = ResolvePath(dirPart.empty() ? "." : dirPart, hostDir); rc != kOk) return rc;
  DIR* d = opendir(hostDir.c_str());
  if (d == nullptr) return kPathNotFound;
  std::vector<TSearchRec> found;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (!MatchWildcard(pattern, name)) continue;
    std::string full = (hostDir.back() == '/' ? hostDir : hostDir + "/") + name;
    struct stat st;
    // stat follows links, so a link is listed with its target's type and size, and one that leads
    // nowhere is left out.
    if (stat(full.c_str(), &st) != 0) continue;
    uint8_t a = 0;
    if (S_ISDIR(st.st_mode)) a |= faDirectory;
    else if (!S_ISREG(st.st_mode)) a |= faSysFile;
    else a |= faArchive;
    if (name[0] == '.' && name != "." && name != "..") a |= faHidden;
    if (access(full.c_str(), W_OK) != 0) a |= faReadOnly;
    // Plain files always match; the special kinds only when asked for.
    uint8_t special = a & (faDirectory | faHidden | faSysFile);
    // Each special bit must be asked for: a hidden directory needs both faHidden and faDirectory
    // in attr.
    if ((special & ~attr) != 0) continue;
    if (name == "." && hostDir == "/") continue;
    TSearchRec r;
    r.name = name;
    r.attr = a;
    r.size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    r.time = st.st_mtime;
    r.dosTime = PackDosTime(st.st_mtime);
    found.push_back(std::move(r));
  }
  closedir(d);
  std::sort(found.begin(), found.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.name < b.name; });
  std::reverse(found.begin(), found.end());  // FindNext pops from the back
  rec.pending = std::move(found);
  return FindNext(rec);
}

int FindNext(TSearchRec& rec) {
  // The record's other fields keep the last match here.
  if (rec.pending.empty()) return kNoMoreFiles;
  TSearchRec next = std::move(rec.pending.back());
  rec.pending.pop_back();
  rec.name = std::move(next.name);
  rec.attr = next.attr;
  rec.size = next.size;
  rec.time = next.time;
  rec.dosTime = next.dosTime;
  return kOk;
}

}  // namespace dos
