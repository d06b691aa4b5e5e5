#pragma once

#include <string>

// Whether a file is a parameter file, before it is read as one or written
// over: the parameter file in use is rewritten at every exit, so taking a
// database or a text file for it would destroy that file.
enum class TParamFileKind {
  kMissing,     // no such file (a new parameter file may be made there)
  kParamFile,   // printable text, tab, CR, LF and Ctrl-Z only, and a known key
  kOtherFile,   // exists but does not read as parameter lines
};

TParamFileKind ParamFileKind(const std::string& dosPath);
