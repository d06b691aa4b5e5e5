#pragma once

#include <string>

// Where the program's own files are and where it keeps the user's data.
// An installed program (bin/owt3 with share/orbwatch beside bin/) finds its
// help file, printer list, maps and samples in share/orbwatch and works in
// the user's data folder; a program started from the build tree finds them
// beside itself and works in the current folder.
struct TProgramHome {
  bool installed = false;
  std::string shareDir;  // host path of share/orbwatch when installed
};

// exePath is the program file's host path; isDirectory tells whether a host
// path names a folder (tests pass their own).
TProgramHome FindProgramHome(const std::string& exePath, bool (*isDirectory)(const std::string&) = nullptr);

// $XDG_DATA_HOME/orbwatch, or ~/.local/share/orbwatch when it is unset or
// not absolute (as the base directory rules say); home is $HOME.
std::string UserDataFolder(const char* xdgDataHome, const char* home);
