// OWT3: the main program.
#include <cstdio>

#include "app/track_app.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"

int main() {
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
