/*
 * Unpacks parsed archive entries into the current folder in two passes. The first only checks: it
 * refuses bad names and paths and learns whether the overwrite question is needed. The second
 * makes folders and writes each file through a temporary one beside its target. Failures travel as
 * DOS codes, and the first one ends the run, leaving the files already written in place.
 */
#include "tools/mkdist/sfxextract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos/doserror.h"
#include "platform/dos/find.h"
#include "platform/dos/path.h"

namespace {

// lstat does not follow links, so a link whose target is gone still counts as an existing file.
bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

int Fail(int err) { return dos::DosErrorFromErrno(err, dos::TOperation::kWrite); }

// Makes every folder above the file, top level first.
int MakeFolders(const std::string& name) {
  // For "a\b\c.txt" this handles "a", then "a\b"; the part after the last separator is the file
  // and is left alone.
  for (std::size_t sep = name.find_first_of("\\/"); sep != std::string::npos;
       sep = name.find_first_of("\\/", sep + 1)) {
    std::string folder = name.substr(0, sep);
    std::string host = dos::HostPath(folder);
    struct stat st;
    if (stat(host.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return dos::kPathNotFound;
      continue;
    }
    if (int rc = dos::MkDir(folder); rc != dos::kOk) return rc;
  }
  return dos::kOk;
}

int WriteWhole(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(errno);
    if (n == 0) return dos::kDiskWriteError;
    done += static_cast<std::size_t>(n);
  }
  return dos::kOk;
}

int WriteFile(const TArchiveEntry& e, const std::string& host) {
  // The temporary file shares the target's folder because rename works only within one file
  // system.
  std::string temp = host + ".sfx-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(errno);
  int rc = WriteWhole(fd, e.data);
  // mkstemp makes the file readable and writable by its owner alone, so the entry's own mode has
  // to be set.
  if (rc == dos::kOk && fchmod(fd, e.mode) != 0) rc = Fail(errno);
  if (rc == dos::kOk && fsync(fd) != 0) rc = Fail(errno);
  // Closes on every path, but a close error counts only when no earlier step failed, so the first
  // code survives.
  if (close(fd) != 0 && rc == dos::kOk) rc = Fail(errno);
  if (rc == dos::kOk && rename(temp.c_str(), host.c_str()) != 0) rc = Fail(errno);
  if (rc != dos::kOk) unlink(temp.c_str());
  return rc;
}

bool AnswerIsYes(std::istream& in) {
  char c;
  while (in.get(c)) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == 'y' || c == 'Y';
  }
  return false;
}

bool Kept(const std::string& name, const std::vector<std::string>& keep) {
  for (const std::string& pattern : keep)
    if (dos::MatchWildcard(pattern, name)) return true;
  return false;
}

std::string CurrentFolder() {
  std::string buf(4096, '\0');
  if (getcwd(buf.data(), buf.size()) == nullptr) return {};
  return buf.c_str();
}

}  // namespace

int ExtractArchive(const std::vector<TArchiveEntry>& entries, std::istream& in, std::ostream& out,
                   const std::vector<std::string>& keep) {
  const std::string here = CurrentFolder();
  bool anyExists = false;
  for (const TArchiveEntry& e : entries) {
    if (!IsSafeEntryName(e.name)) return kArchiveDamaged;
    std::string host = dos::HostPath(e.name);
    if (host.empty()) return dos::kPathNotFound;
    // Checked before anything is written, so a refused archive leaves the
    // folder as it was.
    if (here.empty() || !dos::StaysInside(here, host)) return dos::kAccessDenied;
    if (Exists(host) && !Kept(e.name, keep)) anyExists = true;
  }
  bool overwrite = false;
  if (anyExists) {
    out << kOverwriteQuestion << std::flush;
    overwrite = AnswerIsYes(in);
    out << (overwrite ? "Y" : "N") << std::endl;
  }
  for (const TArchiveEntry& e : entries) {
    if (int rc = MakeFolders(e.name); rc != dos::kOk) return rc;
    // Looked up afresh, since MakeFolders or an earlier entry may have changed what is on disk. If
    // a name comes twice and nothing existed at the start, overwrite is false and the first copy
    // stays.
    std::string host = dos::HostPath(e.name);
    if (Exists(host) && (!overwrite || Kept(e.name, keep))) {
      out << "  kept " << e.name << std::endl;
      continue;
    }
    if (int rc = WriteFile(e, host); rc != dos::kOk) return rc;
    out << "  " << e.name << std::endl;
  }
  return 0;
}
