#include "platform/dos/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"

namespace dos {
namespace {

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string ParentOf(const std::string& host) {
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

bool IsDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A regular file, or nothing yet, at the end of whatever links lead there.
bool IsPlainOrNone(const std::string& host) {
  struct stat st;
  // What cannot be looked at is left to the open to report.
  return stat(host.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// ENOENT means "file not found" only when the directory exists.
int OpenError(int err, const std::string& host) {
  if (err == ENOENT && !IsDirectory(ParentOf(host))) return kPathNotFound;
  return DosErrorFromErrno(err, TOperation::kOpen);
}

// The file a chain of symbolic links ends at, so a replacement takes the
// place of the file the link names rather than of the link; a link to
// nothing yet gives the path it would create.
int FollowLinks(std::string& host) {
  // The limit ends a ring of links: a to b to a gives kPathNotFound after 40 hops instead of
  // looping forever.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kOk;
    std::vector<char> buf(4096);
    ssize_t n = readlink(host.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return kPathNotFound;
    std::string to(buf.data(), static_cast<size_t>(n));
    std::string dir = ParentOf(host);
    // A relative link counts from the directory holding it: "/a/l" naming "b/c" becomes "/a/b/c".
    host = to[0] == '/' ? to : (dir == "/" ? "/" : dir + "/") + to;
  }
  return kPathNotFound;
}

// The temporary of a replacement: "." + the target's name + "." + six
// letters or digits.
bool IsTemporaryOf(const std::string& entry, const std::string& target) {
  // The eight extra characters are two dots and the six at the end: "A.TXT" has 5, ".A.TXT.x1Y2z3"
  // has 13.
  if (entry.size() != target.size() + 8 || entry[0] != '.' || entry[target.size() + 1] != '.') return false;
  if (entry.compare(1, target.size(), target) != 0) return false;
  for (size_t i = target.size() + 2; i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

}  // namespace

TFile::~TFile() { Close(); }

// The source is left with fd_ -1, so its destructor closes nothing and the descriptor keeps one
// owner.
TFile::TFile(TFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), host_(std::move(other.host_)), target_(std::move(other.target_)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
  if (this != &other) {
    // An uncommitted replacement held here is discarded before the other file is taken over.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    host_ = std::move(other.host_);
    target_ = std::move(other.target_);
  }
  return *this;
}

int TFile::OpenHost(const std::string& dosPath, int flags) {
  Close();
  std::string host;
  if (int rc = ResolvePath(dosPath, host); rc != kOk) return rc;
  // Only plain files are the program's files: a name (or a link) leading to
  // a device, a pipe, a socket or a folder is refused before it is opened,
  // so nothing is written into a device and no open waits for a pipe's
  // other end; the open itself does not wait either, for a name changed
  // in between.
  if (!IsPlainOrNone(host)) return kAccessDenied;
  int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return OpenError(errno, host);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kAccessDenied;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  host_ = host;
  return kOk;
}

int TFile::Open(const std::string& dosPath, TOpenMode mode) {
  int flags = mode == TOpenMode::kRead ? O_RDONLY : mode == TOpenMode::kWrite ? O_WRONLY : O_RDWR;
  return OpenHost(dosPath, flags);
}

int TFile::Create(const std::string& dosPath) { return OpenHost(dosPath, O_RDWR | O_CREAT | O_TRUNC); }

// Without O_TRUNC the old contents stay, and writing starts over them from offset 0.
int TFile::Rewrite(const std::string& dosPath) { return OpenHost(dosPath, O_RDWR | O_CREAT); }

bool TFile::IsRegularFile() const {
  struct stat st;
  return fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

bool TFile::IsAt(const std::string& dosPath) const {
  std::string host;
  struct stat held, named;
  return fd_ >= 0 && ResolvePath(dosPath, host) == kOk && fstat(fd_, &held) == 0 &&
         stat(host.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A missing file is an error here, as O_CREAT is not given. O_APPEND puts each write at the end of
// the file, whatever Seek did before.
int TFile::OpenAppend(const std::string& dosPath) { return OpenHost(dosPath, O_WRONLY | O_APPEND); }

int TFile::CreateReplacing(const std::string& dosPath) {
  Close();
  std::string target;
  if (int rc = ResolvePath(dosPath, target); rc != kOk) return rc;
  if (int rc = FollowLinks(target); rc != kOk) return rc;
  // The rename would put a file in the place of a device, a pipe, a socket
  // or a folder the name leads to.
  if (!IsPlainOrNone(target)) return kAccessDenied;
  // A read-only file stays as it is, as on DOS, whoever runs the program:
  // the rename would replace it even where its mode forbids writing it.
  struct stat old;
  if (stat(target.c_str(), &old) == 0 && (old.st_mode & S_IWUSR) == 0) return kAccessDenied;
  std::string dir = ParentOf(target);
  std::string name = target.substr(target.rfind('/') + 1);
  std::string templ = (dir == "/" ? "/" : dir + "/") + "." + name + ".XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  int fd = mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) return kPathNotFound;
    return DosErrorFromErrno(err, TOperation::kOpen);
  }
  // The replacement keeps the old file's permissions; a new file gets the
  // usual ones rather than the temporary's private mode.
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  fd_ = fd;
  host_ = buf.data();
  target_ = target;
  return kOk;
}

// Short reads are continued until n bytes are in or the file ends, so kOk with got below n means
// end of file. After an error got still counts the bytes already read.
int TFile::Read(void* buf, size_t n, size_t& got) {
  got = 0;
  if (fd_ < 0) return kFileNotOpen;
  char* p = static_cast<char*>(buf);
  while (got < n) {
    ssize_t r = ::read(fd_, p + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, TOperation::kRead);
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return kOk;
}

int TFile::Write(const void* buf, size_t n) {
  if (fd_ < 0) return kFileNotOpen;
  const char* p = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd_, p + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, TOperation::kWrite);
    }
    // No progress counts as a disk error; trying again could loop forever.
    if (w == 0) return kDiskWriteError;
    done += static_cast<size_t>(w);
  }
  return kOk;
}

int TFile::WritePieces(std::span<const std::string_view> pieces, std::size_t* written) {
  std::size_t unused = 0;
  std::size_t& total = written != nullptr ? *written : unused;
  total = 0;
  if (fd_ < 0) return kFileNotOpen;
  std::vector<iovec> vec;
  vec.reserve(pieces.size());
  for (std::string_view p : pieces)
    if (!p.empty()) vec.push_back({const_cast<char*>(p.data()), p.size()});
  std::size_t at = 0;
  while (at < vec.size()) {
    int count = static_cast<int>(std::min<std::size_t>(vec.size() - at, IOV_MAX));
    ssize_t w = ::writev(fd_, vec.data() + at, count);
    if (w < 0) {
      if (errno == EINTR) continue;
      return DosErrorFromErrno(errno, TOperation::kWrite);
    }
    if (w == 0) return kDiskWriteError;
    // Past the pieces written whole; into the one cut short.
    auto done = static_cast<std::size_t>(w);
    total += done;
    while (at < vec.size() && done >= vec[at].iov_len) done -= vec[at++].iov_len;
    if (done > 0) {
      vec[at].iov_base = static_cast<char*>(vec[at].iov_base) + done;
      vec[at].iov_len -= done;
    }
  }
  return kOk;
}

// A position beyond the end is accepted and does not change the size; a later write there leaves a
// gap that reads as zeros.
int TFile::Seek(int64_t pos) {
  if (fd_ < 0) return kFileNotOpen;
  if (pos < 0) return kSeekError;
  if (lseek(fd_, static_cast<off_t>(pos), SEEK_SET) < 0) return DosErrorFromErrno(errno);
  return kOk;
}

int TFile::Position(int64_t& pos) const {
  if (fd_ < 0) return kFileNotOpen;
  off_t p = lseek(fd_, 0, SEEK_CUR);
  if (p < 0) return DosErrorFromErrno(errno);
  pos = p;
  return kOk;
}

// The size comes from fstat rather than from seeking to the end, so the file position stays where
// it was.
int TFile::Size(int64_t& size) const {
  if (fd_ < 0) return kFileNotOpen;
  struct stat st;
  if (fstat(fd_, &st) != 0) return DosErrorFromErrno(errno);
  size = st.st_size;
  return kOk;
}

// The file is cut at the current position, so the caller seeks there first.
int TFile::Truncate() {
  int64_t pos = 0;
  if (int rc = Position(pos); rc != kOk) return rc;
  if (ftruncate(fd_, static_cast<off_t>(pos)) != 0) return DosErrorFromErrno(errno, TOperation::kWrite);
  return kOk;
}

// EINVAL and EROFS mean that this kind of file cannot be synced, which is not counted as a
// failure.
int TFile::Sync() {
  if (fd_ < 0) return kFileNotOpen;
  // The data must be on disk before a rename makes it the target; the
  // metadata fdatasync skips is not needed for that.
  if (fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) return DosErrorFromErrno(errno, TOperation::kWrite);
  return kOk;
}

// The order is sync, close, rename: a failure in any step skips the later ones, leaves the old
// target in place and removes the temporary. A file opened without a replacement is just closed,
// with no sync.
int TFile::Commit() {
  if (fd_ < 0) return kFileNotOpen;
  if (target_.empty()) return Close();
  int rc = Sync();
  if (rc == kOk && ::close(fd_) != 0) rc = DosErrorFromErrno(errno, TOperation::kWrite);
  else if (rc != kOk) ::close(fd_);
  // Cleared whichever way the close went, so the destructor does not close the same number again.
  fd_ = -1;
  if (rc == kOk && ::rename(host_.c_str(), target_.c_str()) != 0) rc = DosErrorFromErrno(errno, TOperation::kWrite);
  // The directory is not synced: should the rename be lost to a power
  // failure, the old file is still there whole, which is all that matters.
  if (rc != kOk) ::unlink(host_.c_str());
  host_.clear();
  target_.clear();
  return rc;
}

// Needs an open replacement: Close checks both fd_ and target_ before coming here.
void TFile::Abandon() {
  ::close(fd_);
  ::unlink(host_.c_str());
  fd_ = -1;
  host_.clear();
  target_.clear();
}

// Closing twice is harmless, as an unopened file gives kOk. For an ordinary file the result
// matters, since a delayed write error may show up only here.
int TFile::Close() {
  if (fd_ < 0) return kOk;
  if (!target_.empty()) {
    Abandon();
    return kOk;
  }
  int rc = ::close(fd_) == 0 ? kOk : DosErrorFromErrno(errno, TOperation::kWrite);
  fd_ = -1;
  host_.clear();
  return rc;
}

// Returns how many files were removed, 0 also when the directory cannot be read. owns is asked
// with the target's name, not the temporary's, and must agree before anything is deleted.
int RemoveStaleTemporaries(const std::string& dosDir, const std::function<bool(const std::string&)>& owns) {
  std::string host;
  if (int rc = ResolvePath(dosDir, host); rc != kOk) return 0;
  DIR* d = opendir(host.c_str());
  if (d == nullptr) return 0;
  // Names are gathered first and deleted after the scan, so the directory does not change while it
  // is being read.
  std::vector<std::string> stale;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 9 || name[0] != '.') continue;
    // Drops the leading dot and the last seven characters: ".A.TXT.x1Y2z3" gives "A.TXT".
    std::string target = name.substr(1, name.size() - 8);
    if (IsTemporaryOf(name, target) && owns(target)) stale.push_back(name);
  }
  closedir(d);
  int removed = 0;
  for (const std::string& name : stale) {
    std::string path = (host == "/" ? "/" : host + "/") + name;
    struct stat st;
    // lstat does not follow links, so a symbolic link with a matching name is left alone.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

int Erase(const std::string& dosPath) {
  std::string host;
  if (int rc = ResolvePath(dosPath, host); rc != kOk) return rc;
  // The check follows links, so a link to a directory is refused too, while for a link to a file
  // only the link is removed.
  if (IsDirectory(host)) return kAccessDenied;
  if (::unlink(host.c_str()) != 0) return OpenError(errno, host);
  return kOk;
}

int Rename(const std::string& oldDosPath, const std::string& newDosPath) {
  std::string from, to;
  if (int rc = ResolvePath(oldDosPath, from); rc != kOk) return rc;
  if (int rc = ResolvePath(newDosPath, to); rc != kOk) return rc;
  struct stat st;
  // lstat looks at the name itself, so a link whose target is missing can still be renamed.
  if (lstat(from.c_str(), &st) != 0) return OpenError(errno, from);
  // DOS refuses to rename onto an existing name (unless it is the same file
  // under another case).
  if (from != to && lstat(to.c_str(), &st) == 0) return kAccessDenied;
  // The old name was just found, so a missing path is judged by the new name's directory.
  if (::rename(from.c_str(), to.c_str()) != 0) return OpenError(errno, to);
  return kOk;
}

// Anything but a directory counts, devices included; a link to nothing does not.
bool FileExists(const std::string& dosPath) {
  std::string host;
  if (ResolvePath(dosPath, host) != kOk) return false;
  struct stat st;
  return stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileReadable(const std::string& dosPath) {
  if (dosPath.find('\0') != std::string::npos || !FileExists(dosPath)) return false;
  TFile file;
  if (file.Open(dosPath, TOpenMode::kRead) != kOk) return false;
  file.Close();
  return true;
}

// A result of 0 may be an empty file or a failure; only rc tells them apart.
int64_t FileSize(const std::string& dosPath, int& rc) {
  std::string host;
  rc = ResolvePath(dosPath, host);
  if (rc != kOk) return 0;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    rc = OpenError(errno, host);
    return 0;
  }
  return st.st_size;
}

}  // namespace dos
