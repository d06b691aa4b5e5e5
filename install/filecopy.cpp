/*
 * Copies or appends install files and checks the file names a script gives. The new content is
 * built in a separate target that takes the place of the old file at Commit, and the first DOS
 * error code ends the work. The two name checks stand apart from the copy, which calls neither:
 * one judges the text of the name, the other the host folders it leads through.
 */
#include "install/filecopy.h"

#include <sys/stat.h>

#include <vector>

#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace {

// A read of no bytes is taken as the end of the file, so buf must not be empty: the copy would end
// at once.
int CopyBytes(dos::TFile& from, dos::TFile& to, std::vector<char>& buf) {
  for (;;) {
    std::size_t got = 0;
    if (int rc = from.Read(buf.data(), buf.size(), got); rc != dos::kOk) return rc;
    if (got == 0) return dos::kOk;
    if (int rc = to.Write(buf.data(), got); rc != dos::kOk) return rc;
  }
}

// DOS has no execute permission; on the host a copied program must keep it.
void KeepExecutable(const std::string& from, const std::string& to) {
  struct stat src, dst;
  std::string fromHost = dos::HostPath(from), toHost = dos::HostPath(to);
  if (stat(fromHost.c_str(), &src) != 0 || stat(toHost.c_str(), &dst) != 0) return;
  mode_t x = src.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH);
  // A source of 0755 and a target of 0644 give x = 0111 and the new mode 0755; the mask drops the
  // file type bits that st_mode also holds.
  if (x != 0 && (dst.st_mode & x) != x) chmod(toHost.c_str(), (dst.st_mode | x) & 07777);
}

}  // namespace

int CopyInstallFile(const std::string& from, const std::string& to, bool append) {
  dos::TFile source;
  if (int rc = source.Open(from, dos::TOpenMode::kRead); rc != dos::kOk) return rc;
  dos::TFile target;
  if (int rc = target.CreateReplacing(to); rc != dos::kOk) return rc;
  std::vector<char> buf(kCopyBlock);
  // Until Commit, `to` still names the old file, so its bytes can be read from there and written
  // ahead of the source's.
  if (append) {
    dos::TFile old;
    int rc = old.Open(to, dos::TOpenMode::kRead);
    if (rc == dos::kOk) rc = CopyBytes(old, target, buf);
    else if (rc == dos::kFileNotFound) rc = dos::kOk;  // appending to nothing makes the file
    if (rc != dos::kOk) return rc;
  }
  if (int rc = CopyBytes(source, target, buf); rc != dos::kOk) return rc;
  if (int rc = target.Commit(); rc != dos::kOk) return rc;
  if (!append) KeepExecutable(from, to);
  return dos::kOk;
}

int CheckScriptName(const std::string& name) {
  if (name.empty()) return dos::kFileNotFound;
  // The length 2 keeps the NUL in the set; without it the string would end after the colon.
  if (name.find_first_of(std::string(":\0", 2)) != std::string::npos) return dos::kPathNotFound;
  if (name[0] == '\\' || name[0] == '/') return dos::kPathNotFound;
  // Only a whole part equal to ".." is refused: "DOC\..\X" fails at its second part, while "A..B"
  // passes.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return dos::kPathNotFound;
    start = end + 1;
  }
  return dos::kOk;
}

bool TargetStaysInside(const std::string& target, const std::string& name) {
  std::string folder = dos::HostPath(target);
  std::string inside = dos::HostPath(JoinPath(target, name));
  // A target that does not resolve is refused by the step's own error.
  if (folder.empty() || inside.empty()) return true;
  return dos::StaysInside(folder, inside);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
  return folder + "\\" + name;
}
