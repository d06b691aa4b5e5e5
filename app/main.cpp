// OWT3: the main program.
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "app/track_app.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"

int main() {
  // A file size limit then fails the write that passes it, reported like a
  // full disk, instead of killing the program in the middle of its saves.
  std::signal(SIGXFSZ, SIG_IGN);
  // The screen is drawn on the terminal and keys come from it: without one
  // the program could only wait for a window size that never comes.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("OWT3 needs a terminal: start it in a terminal window, without redirecting its input or output.\n", stderr);
    return 2;
  }
  dos::ZoneOffset = 0;
  dos::ParseTimeZone();
  {
    TTrackApp app;
    app.Run();
  }
  // The terminal is back: what could not be saved is said where it stays
  // readable.
  for (const std::string& line : TTrackApp::SaveFailures()) std::fprintf(stderr, "%s\n", line.c_str());
  return TTrackApp::SaveFailures().empty() ? 0 : 1;
}
