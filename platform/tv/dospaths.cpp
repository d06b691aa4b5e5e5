/*
 * Turns DOS path texts into full names and reads directories into sorted lists for the file and
 * directory dialogs. FExpand is the base: IsDir, ReadDirectory and DirectoryTree rely on its
 * result starting with a drive letter, a colon and "\", so index 0 is the drive and a length of 3
 * means a root. DirectoryTree builds its lower part from ReadDirectory. No state is kept between
 * calls, but results for relative paths depend on the current drive and directory at that moment.
 */
#include "platform/tv/dospaths.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/find.h"
#include "platform/dos/path.h"

namespace tv {

using dos::HasDrive;
using dos::IsSeparator;

std::string DosUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool DriveValid(char letter) { return !dos::DriveRoot(letter).empty(); }

bool IsWild(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// Collects components in parts, "." adding nothing and ".." removing the last one, then joins them
// behind the drive. With C:\OWT\DATA current, "..\MAPS\*.PCX" starts from OWT and DATA, drops DATA
// and gives "C:\OWT\MAPS\*.PCX". A ".." at the root is ignored. Nothing is looked up on disk for
// the components.
std::string FExpand(const std::string& path) {
  char drive = dos::CurrentDrive();
  std::string rest = path;
  if (HasDrive(path)) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    rest = path.substr(2);
  }
  std::vector<std::string> parts;
  if (rest.empty() || !IsSeparator(rest[0])) {
    std::string cur;
    // Only the current drive has a current directory; others start at their root.
    if (drive == dos::CurrentDrive() && dos::GetDir(0, cur) == 0 && cur.size() > 3) {
      std::string piece;
      for (char c : cur.substr(3)) {
        if (IsSeparator(c)) parts.push_back(piece), piece.clear();
        else piece += c;
      }
      if (!piece.empty()) parts.push_back(piece);
    }
  }
  bool trailing = !rest.empty() && IsSeparator(rest.back());
  std::string piece;
  auto take = [&](const std::string& p) {
    if (p.empty() || p == ".") return;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      return;
    }
    parts.push_back(p);
  };
  for (char c : rest) {
    if (IsSeparator(c)) take(piece), piece.clear();
    else piece += c;
  }
  take(piece);
  // "C:\A\.." names the directory C:\ itself.
  if (piece == "..") trailing = true;
  std::string out = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    out += parts[i];
    if (i + 1 < parts.size() || trailing) out += '\\';
  }
  return out;
}

// A root is accepted from the drive check alone. For other paths the trailing separator goes
// first, so that the search is for the directory's own entry.
bool IsDir(const std::string& path) {
  if (path.empty()) return false;
  std::string full = FExpand(path);
  if (!DriveValid(full[0])) return false;
  if (full.size() == 3) return true;
  if (IsSeparator(full.back())) full.pop_back();
  dos::TSearchRec rec;
  if (dos::FindFirst(full, dos::faDirectory | dos::faHidden | dos::faReadOnly, rec) != 0) return false;
  return (rec.attr & dos::faDirectory) != 0;
}

bool ReadDirectory(const std::string& dir, const std::string& wildcard, std::vector<TFileRecord>& out) {
  out.clear();
  std::string base = dir;
  if (!base.empty() && !IsSeparator(base.back())) base += '\\';
  std::vector<TFileRecord> files, dirs;
  dos::TSearchRec rec;
  // Searches for "*.*" and applies the wildcard to files only, so subdirectories are listed
  // whatever the wildcard is.
  int rc = dos::FindFirst(base + "*.*", dos::faDirectory | dos::faReadOnly | dos::faArchive, rec);
  // Other nonzero codes just skip the loop: the directory then counts as readable but empty, and
  // still gets its ".." entry below the root.
  if (rc == 3 || rc == 15) return false;
  for (; rc == 0; rc = dos::FindNext(rec)) {
    if (rec.name == "." || rec.name == "..") continue;
    TFileRecord r{DosUpper(rec.name), (rec.attr & dos::faDirectory) != 0, rec.size, rec.time};
    if (r.directory) {
      r.name += '\\';
      dirs.push_back(r);
    } else if (dos::MatchWildcard(wildcard.empty() ? "*.*" : wildcard, rec.name)) {
      files.push_back(r);
    }
  }
  auto byName = [](const TFileRecord& a, const TFileRecord& b) { return a.name < b.name; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  std::string full = FExpand(base);
  if (full.size() > 3) dirs.insert(dirs.begin(), TFileRecord{"..\\", true, 0, 0});
  out = std::move(files);
  out.insert(out.end(), dirs.begin(), dirs.end());
  return true;
}

std::vector<TDirEntry> DirectoryTree(const std::string& dir, size_t& current) {
  std::vector<TDirEntry> out;
  out.push_back({"Drives", ""});
  current = 0;
  if (dir.empty()) {
    for (char l = 'A'; l <= 'Z'; ++l)
      if (DriveValid(l)) out.push_back({std::string("\xC0\xC4") + l + ":\\", std::string(1, l) + ":\\"});
    return out;
  }
  std::string full = FExpand(dir);
  // The loop below stores a name only when it meets a separator, so the last component needs one
  // after it.
  if (!IsSeparator(full.back())) full += '\\';
  // The root, then each directory down to the current one, each one level in.
  std::vector<std::string> names;
  std::string piece;
  for (char c : full.substr(3)) {
    if (IsSeparator(c)) names.push_back(piece), piece.clear();
    else piece += c;
  }
  std::string path = full.substr(0, 3);
  out.push_back({"\xC0\xC4" + DosUpper(path), path});
  std::string indent = "  ";
  for (const std::string& n : names) {
    path += n + "\\";
    out.push_back({indent + "\xC0\xC4" + DosUpper(n), path});
    indent += "  ";
  }
  // Taken before the subdirectories are added, while dir's entry is still last. For C:\OWT\MAPS
  // the entries are Drives, C:\, OWT and MAPS, so current is 3.
  current = out.size() - 1;
  std::vector<TFileRecord> entries;
  // The result can be ignored: an unreadable directory leaves entries empty and the tree ends at
  // dir.
  ReadDirectory(full, "*.*", entries);
  std::vector<std::string> subdirs;
  for (const auto& e : entries)
    if (e.directory && e.name != "..\\") subdirs.push_back(e.name.substr(0, e.name.size() - 1));
  for (size_t i = 0; i < subdirs.size(); ++i) {
    const char* branch = i + 1 < subdirs.size() ? "\xC3\xC4" : "\xC0\xC4";
    out.push_back({indent + branch + subdirs[i], full + subdirs[i] + "\\"});
  }
  return out;
}

}  // namespace tv
