/*
 * Reads the install script into memory and splits its lines into path settings or commands. Both
 * parsers return false for empty lines and comments and then leave their outputs untouched.
 */
#include "install/script.h"

#include "common/text/text.h"
#include "platform/dos/textfile.h"

int ReadScript(const std::string& dosPath, TInstallScript& script) {
  script.lines.clear();
  dos::TTextReader reader;
  if (int rc = reader.Open(dosPath); rc != 0) return rc;
  std::string line;
  // Lines past the limit stay unread and overlong ones are cut, neither being an error.
  while (script.lines.size() < kMaxScriptLines && reader.ReadLine(line)) {
    if (line.size() > kMaxScriptLineLength) line.resize(kMaxScriptLineLength);
    script.lines.push_back(line);
  }
  int rc = reader.Status();
  reader.Close();
  // A read error partway leaves no lines, so half a script cannot be run.
  if (rc != 0) script.lines.clear();
  return rc;
}

bool IsComment(const std::string& line) { return line.empty() || line[0] == '#'; }

bool ParsePathLine(const std::string& line, std::string& key, std::string& value) {
  if (IsComment(line)) return false;
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = UpperCase(RemoveSpaces(std::string_view(line).substr(0, eq)));
  value = UpperCase(RemoveSpaces(std::string_view(line).substr(eq + 1)));
  return true;
}

bool ParseCommandLine(const std::string& line, TScriptCommand& command) {
  if (IsComment(line)) return false;
  command.command = UpperCase(std::string_view(line).substr(0, 2));
  // The character after the two-letter command is skipped whatever it is. "ap a.txt  b c.txt"
  // gives "AP", "a.txt" and "b c.txt": only the command is upper-cased, and the second argument
  // keeps its inner blanks.
  std::string rest = line.size() > 3 ? TrimLeft(line.substr(3), TTrimSpaces::Empty) : std::string();
  std::size_t blank = rest.find(' ');
  if (blank == std::string::npos) {
    command.first = rest;
    command.second.clear();
  } else {
    command.first = rest.substr(0, blank);
    command.second = TrimLeft(rest.substr(blank + 1), TTrimSpaces::Empty);
  }
  return true;
}
