#pragma once
#include <string>
#include <string_view>

// Folder and file tests on DOS paths, as the file and path lines need them.
// They report through results, never exceptions: a missing drive or a folder
// the user may not read is just a path that is not there.

// The full DOS form of a path, as typed paths are shown back: drive letter
// upper-case, separators "\", "." and ".." resolved, relative paths taken
// from the current directory of their drive. A trailing "\" stays.
std::string ExpandPath(std::string_view path);

bool DirectoryExists(std::string_view dosPath);
// The drive is mapped and its root is there.
bool DriveValid(char letter);
// 0 when the folder's entries can be listed, else the DOS code (3, 5, 15).
int DirectoryReadable(std::string_view dosPath);

// True when the file can be opened for reading.
bool FileExists(std::string_view fileName);

// Makes every missing folder of the path, top level first. Refuses a path
// more than ten folders below its root. True when the whole path is a
// folder afterwards; levels made before a failure are left in place.
bool CreatePath(std::string_view path);
