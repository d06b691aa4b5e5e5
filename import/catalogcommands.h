#pragma once

#include <string>
#include <vector>

#include "store/elementsources.h"

// The import commands' way into the catalog: the question where sets go,
// and the runs into the catalog under a status window with their closing
// messages. The catalog is written after each run that changed it.

enum class TImportTarget { MasterList, Catalog };

// "Import Into": the satellite database or the catalog; false when
// cancelled. Asked only once the catalog is in use (CatalogInUse), so
// imports go on as they always did until then.
bool AskImportTarget(TImportTarget& target);

// Reads the catalog when that has not been done; a damaged file's message
// shows (the run goes on with an empty catalog, the file kept aside at the
// next save). False when the file cannot be read at all.
bool CatalogReady();

// Downloads each source into the catalog, its name the sets' group.
void UpdateCatalogWithStatus(const std::vector<TElementSource>& sources);

// An element file (two-line or OMM) into the catalog.
void ImportFileIntoCatalog(const std::string& fileName);
