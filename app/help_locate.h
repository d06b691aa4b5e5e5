#pragma once

#include <functional>
#include <string>

// Where the help file is: the program's own name with ".HLP", looked for
// first in the current directory and then in the program's directory.
// `programPath` is the program file's own path; `exists` tells whether a
// file name can be opened. Empty when neither place holds one.
std::string FindHelpFile(const std::string& programPath, const std::function<bool(const std::string&)>& exists);
