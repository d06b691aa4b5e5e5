#pragma once
// A terminal whose output goes nowhere and whose input never comes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace owttest {

struct TNullTerminal {
  TNullTerminal() {
    setenv("TERM", "xterm-256color", 1);
    setenv("COLUMNS", "80", 1);
    setenv("LINES", "25", 1);
    out = std::fopen("/dev/null", "w");
    if (pipe(fds) == 0) in = fdopen(fds[0], "r");
  }
  TNullTerminal(const TNullTerminal&) = delete;
  TNullTerminal& operator=(const TNullTerminal&) = delete;
  ~TNullTerminal() {
    if (in) std::fclose(in);
    if (fds[1] >= 0) close(fds[1]);
    if (out) std::fclose(out);
  }
  FILE* out = nullptr;
  FILE* in = nullptr;
  int fds[2] = {-1, -1};
};

}  // namespace owttest
