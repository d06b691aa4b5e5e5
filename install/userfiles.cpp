#include "install/userfiles.h"

#include "platform/dos/find.h"

const std::vector<std::string>& UserFilePatterns() {
  static const std::vector<std::string> patterns = {"TLE.TXT",    "SITES.TXT", "MSATS.DAT",
                                                    "MSITES.DAT", "*.PRM",     "OWTSYS.INI"};
  return patterns;
}

bool IsUserFile(const std::string& name) {
  for (const std::string& p : UserFilePatterns())
    if (dos::MatchWildcard(p, name)) return true;
  return false;
}
