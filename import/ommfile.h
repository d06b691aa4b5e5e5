#pragma once

#include <string>
#include <string_view>

#include "import/importrun.h"
#include "store/satcollection.h"

// OMM element files in XML, JSON or CSV, told apart by their content.
inline constexpr const char* kOmmFileName = "elements.xml";
// No element message comes near this; a bigger file is not one.
inline constexpr std::size_t kMaxOmmFileBytes = 64u << 20;

// Reads the whole file into `text`: a DOS result code (8, not enough
// memory, for a file above kMaxOmmFileBytes).
int ReadOmmFile(const std::string& fileName, std::string& text);

// Merges every whole, usable set of the file into `list` as the two-line
// import does: by name, else by catalog number, else as a new satellite.
TImportResult ImportOmmFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
// The same for a message already in memory; false in `isMessage` when the
// text is no OMM message at all (nothing is merged then).
TImportResult ImportOmmText(std::string_view text, TSatCollection& list, TImportProgress& progress,
                            bool* isMessage = nullptr);
