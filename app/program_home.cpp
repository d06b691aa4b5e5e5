/*
 * Works out the shared and the user data folder from path strings; only the check for the shared
 * folder looks at the disk.
 */
#include "app/program_home.h"

#include <filesystem>

namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

// For "/usr/bin/owt3" bin is "/usr/bin" and the folder tried is "/usr/share/orbwatch". If it is
// missing, the result stays at not installed with an empty shareDir.
TProgramHome FindProgramHome(const std::string& exePath, bool (*isDirectory)(const std::string&)) {
  if (isDirectory == nullptr) isDirectory = IsDirectory;
  TProgramHome home;
  size_t slash = exePath.rfind('/');
  if (slash == std::string::npos) return home;
  std::string bin = exePath.substr(0, slash);
  size_t up = bin.rfind('/');
  // The program's folder is the root: there is no folder beside it.
  if (bin.empty() || up == std::string::npos) return home;
  std::string share = bin.substr(0, up) + "/share/orbwatch";
  if (isDirectory(share)) {
    home.installed = true;
    home.shareDir = share;
  }
  return home;
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    // Trailing slashes go first, so "/data//" gives "/data/orbwatch"; a lone "/" becomes empty to
    // avoid a double slash.
    std::string base = xdgDataHome;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return (base == "/" ? "" : base) + "/orbwatch";
  }
  std::string h = home != nullptr ? home : "";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  return (h == "/" ? "" : h) + "/.local/share/orbwatch";
}
