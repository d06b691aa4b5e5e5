/*
 * Derives the help file's name from the program's path, so /usr/bin/owt3 gives owt3.HLP, then
 * /usr/bin/owt3.HLP.
 */
#include "app/help_locate.h"

std::string FindHelpFile(const std::string& programPath, const std::function<bool(const std::string&)>& exists) {
  // Either separator splits the path; the program may be named either way.
  size_t slash = programPath.find_last_of("/\\");
  std::string dir = slash == std::string::npos ? "" : programPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // A dot at position 0 begins the name and is kept.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) return {};
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  std::string file = name + ".HLP";
  if (exists(file)) return file;
  if (!dir.empty()) {
    // The root keeps its slash, so none is added: /owt3.HLP.
    std::string there = dir + (dir == "/" ? "" : "/") + file;
    if (exists(there)) return there;
  }
  return {};
}
