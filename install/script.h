#pragma once

#include <string>
#include <vector>

// The installation script, install.cfg: up to 100 lines of up to 255
// characters. Every line is read twice, once as a path line (KEY=VALUE) and
// once as a command line (two letters, a separator, then arguments).

constexpr std::size_t kMaxScriptLines = 100;
constexpr std::size_t kMaxScriptLineLength = 255;

struct TInstallScript {
  std::vector<std::string> lines;
};

// Reads the script from a DOS path. Returns 0, or the DOS code of the
// failure (a file that cannot be opened or read); lines past the 100th and
// characters past the 255th of a line are dropped.
int ReadScript(const std::string& dosPath, TInstallScript& script);

// An empty line, or one whose first character is "#".
bool IsComment(const std::string& line);

// A path line: the text before the first "=" and the text after it, both
// upper case with every blank removed. False when the line holds no "=" or
// is a comment.
bool ParsePathLine(const std::string& line, std::string& key, std::string& value);

struct TScriptCommand {
  std::string command;  // the first two characters, upper case
  std::string first;    // the rest up to the first blank
  std::string second;   // what follows that blank, leading blanks removed
};

// A command line. False for a comment.
bool ParseCommandLine(const std::string& line, TScriptCommand& command);
