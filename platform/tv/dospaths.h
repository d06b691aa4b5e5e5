#pragma once

#include <string>
#include <vector>

namespace tv {

// Path helpers of the file and directory dialogs, over platform/dos. Paths
// here are DOS paths ("C:\OWT\MAPS\"); names are shown in upper case as DOS
// shows them, while platform/dos finds the host entries case-insensitively.

// The full form of a path: drive letter, root and every component, with "."
// and ".." resolved against the current directory of its drive. A trailing
// separator is kept (as "\"), so "C:\DATA\" stays a directory name.
std::string FExpand(const std::string& path);

// True when the text holds a "*" or "?".
bool IsWild(const std::string& text);

// True when the path names an existing directory (a bare drive root counts
// when the drive is mapped).
bool IsDir(const std::string& path);

// True when the drive letter is mapped.
bool DriveValid(char letter);

// Upper case of a DOS name as shown in lists.
std::string DosUpper(std::string s);

// One entry of a file list: a file, a subdirectory or the parent "..".
struct TFileRecord {
  std::string name;  // shown name: upper case; directories end with "\"
  bool directory = false;
  long long size = 0;
  long long time = 0;  // Unix seconds
};

// Files of dir matching the wildcard, sorted by name, then its
// subdirectories (and ".." below the root), sorted by name. Returns false
// when the directory cannot be read (the list is then empty).
bool ReadDirectory(const std::string& dir, const std::string& wildcard, std::vector<TFileRecord>& out);

// One line of a directory tree.
struct TDirEntry {
  std::string text;  // what the list shows, with the tree graphics
  std::string dir;   // the directory it stands for, ending in "\"; "" = drive list
};

// The tree for a directory: the drive-list entry first, then the root, each
// directory down to dir, then dir's subdirectories. For the empty dir (the
// drive list) the valid drives are listed instead. current is set to the
// index of dir's own entry.
std::vector<TDirEntry> DirectoryTree(const std::string& dir, size_t& current);

}  // namespace tv
