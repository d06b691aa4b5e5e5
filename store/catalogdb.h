#pragma once

#include <string>

#include "store/catalog.h"

// The catalog of the working directory, made and held here: views,
// importers and the command line use this one and never make their own.
// It is read when first needed (the program starts without it) and kept
// until the program ends.
TCatalog& MasterCatalog();

// Reads catalog.dat once: 0 when it was read or there is none (an empty
// catalog), otherwise what ReadCatalogFile said, again at every call. A
// damaged file leaves the catalog empty and is kept: the next save moves it
// to catalog.bad before it writes a new file.
int LoadCatalog();
// True once LoadCatalog has run.
bool CatalogLoaded();

// Writes the catalog when it changed: 0 or a stream status (dosError: the
// DOS code). Nothing is written while another copy holds the folder.
int SaveCatalog(int* dosError = nullptr);

// Where a damaged catalog file is kept.
inline constexpr const char* kDamagedCatalogFileName = "catalog.bad";

// The message lines of a LoadCatalog result other than 0.
std::string CatalogLoadMessage(int result);

// True once the catalog has a file or holds sets: the imports then ask
// where their sets go.
bool CatalogInUse();

// Forgets the catalog and whether it was read, for tests that change folders.
void ResetCatalog();
