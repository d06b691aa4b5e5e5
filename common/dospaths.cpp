#include "common/dospaths.h"

#include <sys/stat.h>
#include <dirent.h>

#include <cerrno>
#include <vector>

#include "common/filenames.h"
#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A host path for a DOS path, or empty when it cannot resolve.
std::string Host(std::string_view dosPath) {
  if (dosPath.empty() || dosPath.find('\0') != std::string_view::npos) return std::string();
  std::string host;
  if (dos::ResolvePath(std::string(dosPath), host) != dos::kOk) return std::string();
  return host;
}

}  // namespace

std::string ExpandPath(std::string_view path) {
  char drive;
  std::string_view rest = path;
  if (path.size() >= 2 && path[1] == ':' && IsLetter(path[0])) {
    drive = UpperLetter(path[0]);
    rest = path.substr(2);
  } else {
    drive = dos::CurrentDrive();
  }
  std::string base;
  if (rest.empty() || !IsSeparator(rest[0])) {
    if (dos::GetDir(drive - 'A' + 1, base) != dos::kOk) base = std::string(1, drive) + ":\\";
  }
  std::string whole = base + "\\" + std::string(rest);
  const bool trailing = !rest.empty() && IsSeparator(rest.back());

  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&] {
    if (cur == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!cur.empty() && cur != ".") {
      parts.push_back(cur);
    }
    cur.clear();
  };
  std::size_t start = whole.size() >= 2 && whole[1] == ':' ? 2 : 0;
  for (std::size_t i = start; i < whole.size(); ++i) {
    if (IsSeparator(whole[i])) flush();
    else cur += whole[i];
  }
  flush();

  std::string out(1, drive);
  out += ":\\";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  if (trailing && !parts.empty()) out += '\\';
  return out;
}

bool DirectoryExists(std::string_view dosPath) {
  std::string host = Host(dosPath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DriveValid(char letter) {
  if (!IsLetter(letter)) return false;
  std::string root = dos::DriveRoot(UpperLetter(letter));
  struct stat st;
  return !root.empty() && stat(root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int DirectoryReadable(std::string_view dosPath) {
  std::string host;
  if (dosPath.empty() || dosPath.find('\0') != std::string_view::npos) return dos::kPathNotFound;
  if (int rc = dos::ResolvePath(std::string(dosPath), host); rc != dos::kOk) return rc;
  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) {
    int err = errno;
    return err == ENOENT || err == ENOTDIR ? dos::kPathNotFound : dos::DosErrorFromErrno(err);
  }
  closedir(dir);
  return dos::kOk;
}

bool FileExists(std::string_view fileName) {
  if (fileName.empty() || fileName.find('\0') != std::string_view::npos) return false;
  if (DirectoryExists(fileName)) return false;  // a folder opens on the host, not on DOS
  dos::TFile file;
  if (file.Open(std::string(fileName), dos::TOpenMode::kRead) != dos::kOk) return false;
  file.Close();
  return true;
}

bool CreatePath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::string full = WithoutTrailingSlash(ExpandPath(path));
  std::vector<std::string> levels = FolderLevels(full);
  if (levels.size() > kMaxFolderLevels) return false;
  // A level that exists already fails to be made; the next is still tried.
  for (const auto& level : levels) dos::MkDir(level);
  return DirectoryExists(full);
}
