#pragma once

#include <cstdint>
#include <vector>

#include "import/elementupdate.h"
#include "store/elementsources.h"

// File / Import / Satellites / From Internet: the list of element sources
// with Update All, Update Selected, Add, Edit and Delete. The list is kept
// in the extension settings (orbwatch.ini).
void RunInternetImport(std::uint16_t helpCtx, std::uint16_t listHelpCtx);

// Updates the master list from each source in turn under one status
// window; a failure's message names its source, Esc stops the run.
std::vector<TUpdateOutcome> UpdateSourcesWithStatus(const std::vector<TElementSource>& sources);

// The source editor of Add and Edit; false when cancelled.
bool EditSourceDialog(TElementSource& source, const char* title, std::uint16_t helpCtx);

// The line of a source in the list: its name, its form and its address.
std::string SourceListText(const TElementSource& source, int width);
