#include "install/userfiles.h"

#include "platform/dos/find.h"

const std::vector<std::string>& UserFilePatterns() {
  // The sample files a user may have replaced with their own, the databases
  // and the settings.
  static const std::vector<std::string> patterns = {"TLE.TXT",    "SITES.TXT", "OBJECTS.DAT", "OBSERVER.DAT",
                                                    "MSATS.DAT",  "MSATS.EXT", "MSITES.DAT",  "*.PRM",
                                                    "OWTSYS.INI", "ORBWATCH.INI"};
  return patterns;
}

bool IsUserFile(const std::string& name) {
  for (const std::string& p : UserFilePatterns())
    if (dos::MatchWildcard(p, name)) return true;
  return false;
}
