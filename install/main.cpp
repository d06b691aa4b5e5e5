// INSTALL: puts OrbWatch in place from its distribution, as install.cfg
// in the source folder directs.
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "install/installapp.h"

int main() {
  // A file size limit fails the copy that passes it (the retry box says
  // so), instead of killing the installer with the terminal left raw.
  std::signal(SIGXFSZ, SIG_IGN);
  // The screen is drawn on the terminal and keys come from it: without one
  // the program could only wait for a window size that never comes.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("INSTALL needs a terminal: start it in a terminal window, without redirecting its input or output.\n", stderr);
    return 2;
  }
  TInstallApp app;
  app.Run();
  return app.result == TInstallResult::Failed ? 1 : 0;
}
