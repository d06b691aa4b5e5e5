/*
 * Translates between DOS paths and host paths and runs the directory calls on top of that.
 * ResolvePath picks a base folder from the drive or the current directory, then walks the
 * components, taking the spelling found on disk for each; DosPathOf goes the other way, through
 * the drive with the longest matching root. Nothing is cached: the environment and the current
 * directory are read again on each call, so a change to either shows at once. StaysInside works on
 * host paths alone and follows links on disk.
 */
#include "platform/dos/path.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos/doserror.h"

namespace dos {
namespace {

std::string TrimTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string CurrentHostDir() {
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    // A working folder removed while the program runs has no name: no file
    // may be looked for, or written, in some other folder instead.
    if (errno != ERANGE) return std::string();
    // ERANGE only means that the buffer is too small, so a path longer than 4096 bytes is read
    // after one or more doublings.
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both must end together, or "AB" would match "ABC".
  return i == a.size() && b[i] == '\0';
}

// Finds the existing entry of dir that matches name case-insensitively;
// the exact name wins when it exists.
bool FindEntry(const std::string& dir, const std::string& name, std::string& found) {
  struct stat st;
  std::string exact = (dir == "/" ? "/" : dir + "/") + name;
  // lstat makes a link count as existing even when its target is gone. Trying the exact name first
  // keeps "Data" and "DATA" apart when a folder holds both; without an exact hit, the first match
  // in directory order is taken.
  if (lstat(exact.c_str(), &st) == 0) {
    found = name;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (EqualNoCase(name, e->d_name)) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

// Is root a directory prefix of path (component-wise)?
bool IsUnder(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  if (path.compare(0, root.size(), root) != 0) return false;
  // The character after the prefix must be a slash, so "/home/ab" does not count as lying under
  // "/home/a".
  return path.size() == root.size() || path[root.size()] == '/';
}

// The mapped drive whose root is the longest prefix of a host path.
char DriveOf(const std::string& hostPath, std::string* rest) {
  char best = 0;
  size_t bestLen = 0;
  for (char l = 'A'; l <= 'Z'; ++l) {
    std::string root = DriveRoot(l);
    if (root.empty() || !IsUnder(hostPath, root)) continue;
    // The root "/" counts as length 0 so that rest keeps its leading slash: "/etc" stays "/etc",
    // just as "/home/u/x" under "/home/u" leaves "/x".
    size_t len = root == "/" ? 0 : root.size();
    // Only a longer root replaces the best one, so of two drives with the same root the earlier
    // letter wins.
    if (best == 0 || len > bestLen) {
      best = l;
      bestLen = len;
    }
  }
  if (best != 0 && rest != nullptr) *rest = hostPath.substr(bestLen);
  return best;
}

}  // namespace

std::string ProgramHostPath() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink does not end the text with a zero byte, so the string is built from the returned
  // length.
  if (n <= 0) return std::string();
  return std::string(buf.data(), static_cast<size_t>(n));
}

std::string DriveRoot(char letter) {
  char l = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (l < 'A' || l > 'Z') return std::string();
  std::string var = std::string("OWT_DRIVE_") + l;
  // A variable set to nothing counts as not set, and the built-in mapping applies.
  if (const char* v = std::getenv(var.c_str()); v != nullptr && *v != '\0') return TrimTrailingSlashes(v);
  if (l == 'A') {
    std::string exe = ProgramHostPath();
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : exe.substr(0, slash);
  }
  if (l == 'C') {
    if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') return TrimTrailingSlashes(h);
    if (passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return TrimTrailingSlashes(pw->pw_dir);
    return std::string();
  }
  if (l == 'Z') return "/";
  return std::string();
}

int ResolvePath(const std::string& dosPath, std::string& hostPath) {
  if (dosPath.empty()) return kPathNotFound;
  std::string rest = dosPath;
  std::string base;
  if (HasDrive(dosPath)) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    base = DriveRoot(letter);
    if (base.empty()) return kInvalidDrive;
    // No directory is remembered for the other drives, so "D:name" starts at the root of D: while
    // C: is current.
    rest = dosPath.substr(2);
    // "C:name" is relative to the current directory when C: is current.
    if (!rest.empty() && !IsSeparator(rest[0]) && letter == CurrentDrive()) base = CurrentHostDir();
  } else if (IsSeparator(dosPath[0])) {
    base = DriveRoot(CurrentDrive());
    if (base.empty()) base.assign(1, '/');
  } else {
    base = CurrentHostDir();
  }
  if (base.empty()) return kPathNotFound;

  std::vector<std::string> parts;
  std::string cur;
  for (char c : rest) {
    if (IsSeparator(c)) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  bool trailingSep = !rest.empty() && IsSeparator(rest.back());

  std::string path = base;
  bool exists = true;  // once a component is missing, the rest cannot exist
  for (const std::string& part : parts) {
    // Empty parts come from leading, doubled and trailing separators: "\A\\B" splits into "", "A",
    // "", "B".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // The step up is made on the text, not on disk: after a linked folder it returns to the
      // folder that holds the link. At the root it stays there.
      size_t slash = path.rfind('/');
      if (slash == std::string::npos || slash == 0) path.assign(1, '/');
      else path.resize(slash);
      continue;
    }
    std::string name = part;
    // A missing component is no error, since the caller may be about to create it. Later names are
    // then taken as given, without searching the disk.
    if (exists && !FindEntry(path, part, name)) exists = false;
    path = (path == "/" ? "/" : path + "/") + name;
  }
  if (trailingSep && path != "/") path += '/';
  hostPath = path;
  return kOk;
}

std::string HostPath(const std::string& dosPath) {
  std::string host;
  if (ResolvePath(dosPath, host) != kOk) return std::string();
  return host;
}

std::string DosPathOf(const std::string& hostPath) {
  std::string rest;
  char drive = DriveOf(TrimTrailingSlashes(hostPath), &rest);
  // A host path outside every mapped drive comes back unchanged; GetDir recognises it by the
  // missing colon.
  if (drive == 0) return hostPath;
  std::string out(1, drive);
  out += ':';
  // The drive's own root leaves nothing over and must still read "C:\", not "C:".
  if (rest.empty()) rest.assign(1, '/');
  for (char c : rest) out += (c == '/' ? '\\' : c);
  return out;
}

char CurrentDrive() {
  char d = DriveOf(CurrentHostDir(), nullptr);
  return d == 0 ? 'Z' : d;
}

int GetDir(int drive, std::string& dir) {
  char cur = CurrentDrive();
  // 1 gives 'A' and 3 gives 'C'. The range test below comes before the letter is looked up.
  char letter = drive == 0 ? cur : static_cast<char>('A' + drive - 1);
  if (drive < 0 || drive > 26 || DriveRoot(letter).empty()) return kInvalidDrive;
  if (letter == cur) {
    dir = DosPathOf(CurrentHostDir());
    // The current directory may lie outside every mapped drive; the drive's root is reported then,
    // as the caller expects a DOS path.
    if (dir.size() < 2 || dir[1] != ':') dir = std::string(1, letter) + ":\\";
  } else {
    dir = std::string(1, letter) + ":\\";
  }
  return kOk;
}

// Shared body of the directory calls. ENOENT is turned into path not found here, whichever
// component is missing; other failures go through the common table of codes.
static int PathOp(const std::string& dosPath, int (*op)(const char*)) {
  std::string host;
  if (int rc = ResolvePath(dosPath, host); rc != kOk) return rc;
  if (op(host.c_str()) == 0) return kOk;
  int err = errno;
  return err == ENOENT ? kPathNotFound : DosErrorFromErrno(err);
}

int ChDir(const std::string& dosPath) { return PathOp(dosPath, [](const char* p) { return chdir(p); }); }
int MkDir(const std::string& dosPath) { return PathOp(dosPath, [](const char* p) { return mkdir(p, 0777); }); }
int RmDir(const std::string& dosPath) { return PathOp(dosPath, [](const char* p) { return rmdir(p); }); }

std::string ProgramPath() { return DosPathOf(ProgramHostPath()); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const std::string& p) {
  return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

void SplitPath(const std::string& dosPath, std::string& dir, std::string& name) {
  size_t cut = dosPath.find_last_of("\\/");
  // Without a separator the colon is the cut: "C:A.DAT" gives "C:" and "A.DAT".
  if (cut == std::string::npos) cut = HasDrive(dosPath) ? 1 : std::string::npos;
  if (cut == std::string::npos) {
    dir.clear();
    name = dosPath;
  } else {
    dir = dosPath.substr(0, cut + 1);
    name = dosPath.substr(cut + 1);
  }
}

bool StaysInside(const std::string& folder, const std::string& inside) {
  char* real = realpath(folder.c_str(), nullptr);
  if (real == nullptr) return false;
  // The root is held with its links resolved, because link targets below are resolved too and the
  // two are compared as text.
  const std::string root = real;
  free(real);
  std::string rest = inside;
  if (!rest.empty() && rest[0] == '/') {
    const std::string base = TrimTrailingSlashes(folder);
    if (!IsUnder(rest, base)) return false;
    // Removes the folder and the slash behind it; "/" is itself that slash, so only one character
    // goes.
    rest.erase(0, base == "/" ? 1 : base.size() + 1);
  }
  size_t last = rest.find_last_of('/');
  if (last == std::string::npos) return true;
  std::string walked = root;
  size_t start = 0;
  while (start < last) {
    size_t end = rest.find('/', start);
    // Stops at the last slash, which keeps the final name out of the walk.
    if (end == std::string::npos || end > last) end = last;
    std::string part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // Refused even where it would lead back inside, so the walk only ever goes down.
    if (part == "..") return false;
    std::string next = walked == "/" ? "/" + part : walked + "/" + part;
    struct stat st;
    if (lstat(next.c_str(), &st) != 0) return true;  // made anew below: inside
    if (S_ISLNK(st.st_mode)) {
      char* target = realpath(next.c_str(), nullptr);
      if (target == nullptr) return false;  // a link to nothing: where it leads is unknown
      next = target;
      free(target);
      if (!IsUnder(next, root)) return false;
    }
    // After a link this is its real target, so the next component is looked up where the system
    // would look.
    walked = next;
  }
  return true;
}

}  // namespace dos
