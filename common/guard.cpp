#include "common/guard.h"

#include "platform/tv/screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {
TGuardCleanup guardCleanup = nullptr;
}

void SetGuardCleanup(TGuardCleanup cleanup) { guardCleanup = cleanup; }

void GuardAllocation(std::string_view description) {
  if (guardCleanup) guardCleanup();
  // The text screen gives the terminal back first, so the line is readable.
  if (tv::TScreen::IsOpen()) tv::TScreen::Close();
  // Clearing means something only on a terminal; a redirected output gets
  // just the line.
  std::string line = isatty(STDOUT_FILENO) ? "\x1b[H\x1b[2J" : "";
  line += "Reallocation of existing variable: ";
  line.append(description);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::exit(0);
}
