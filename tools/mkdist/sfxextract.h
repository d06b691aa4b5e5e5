#pragma once

#include <istream>
#include <string>
#include <ostream>
#include <vector>

#include "tools/mkdist/sfxarchive.h"

// Writes an archive's files into the current folder, making the folders
// their names hold. Names are DOS names: an existing file or folder is found
// whatever its letter case. When some of the files exist already, one
// question is written to `out` and answered from `in` (the first character
// that is not blank): y or Y overwrites them, anything else (or no answer)
// keeps them. A file whose name matches one of the `keep` patterns (DOS
// wildcards, any letter case) is never replaced: those are the user's own
// files. Each file takes its place in one rename once it is written whole;
// nothing is written through a folder link that leads out of the current
// folder (5, access denied). Returns 0 or the DOS code of the first failure.
int ExtractArchive(const std::vector<TArchiveEntry>& entries, std::istream& in, std::ostream& out,
                   const std::vector<std::string>& keep = {});

constexpr char kOverwriteQuestion[] = "Some of the files exist already. Overwrite them (Y/N)? ";
