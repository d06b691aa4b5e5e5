#pragma once
// Running shell commands from tests: what they print, and safe quoting.
#include <cstdio>
#include <string>

namespace owttest {

// Runs a command through sh and returns what it wrote to standard output.
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// One shell word holding s as it is, whatever it contains.
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace owttest
