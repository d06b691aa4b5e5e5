#include "common/dospaths.h"

#include <dirent.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/filenames.h"
#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/tv/dospaths.h"

namespace {

// Texts from the keyboard may hold anything; a NUL would cut the host path
// short and name some other file.
bool Usable(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

}  // namespace

int DirectoryReadable(std::string_view dosPath) {
  if (!Usable(dosPath)) return dos::kPathNotFound;
  std::string host;
  if (int rc = dos::ResolvePath(std::string(dosPath), host); rc != dos::kOk) return rc;
  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) {
    int err = errno;
    return err == ENOENT || err == ENOTDIR ? dos::kPathNotFound : dos::DosErrorFromErrno(err);
  }
  closedir(dir);
  return dos::kOk;
}

bool CreatePath(std::string_view path) {
  if (!Usable(path)) return false;
  std::string full = WithoutTrailingSlash(tv::FExpand(std::string(path)));
  std::vector<std::string> levels = FolderLevels(full);
  if (levels.size() > kMaxFolderLevels) return false;
  // A level that exists already fails to be made; the next is still tried.
  for (const auto& level : levels) dos::MkDir(level);
  return tv::IsDir(full);
}
