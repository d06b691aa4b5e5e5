/*
 * Reads whole files into memory as bytes and appends each as a source named by its path.
 */
#include "platform/tv/helpsourcefiles.h"

#include <fstream>
#include <sstream>

namespace tv {

bool ReadHelpSourceFiles(const std::vector<std::string>& paths, std::vector<THelpSource>& sources,
                         std::string& failed) {
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      // Files read before this one stay in sources.
      failed = path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back({path, text.str()});
  }
  return true;
}

}  // namespace tv
