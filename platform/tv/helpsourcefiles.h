#pragma once

#include <string>
#include <vector>

#include "platform/tv/helpsource.h"

namespace tv {

// The help sources named on a build tool's command line, in order. They are
// build-tree paths, not the program's DOS paths, so they are opened as given.
// False at the first that cannot be opened, with its name in failed.
bool ReadHelpSourceFiles(const std::vector<std::string>& paths, std::vector<THelpSource>& sources,
                         std::string& failed);

}  // namespace tv
