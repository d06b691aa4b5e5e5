#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/tv/stringcollection.h"
#include "store/partialload.h"
#include "store/sitecollection.h"

// The site database file in the working directory.
inline constexpr const char* kSiteFileName = "msites.dat";

// The site master list (owned, never nil after LoadSites) and the active
// sites (borrowed pointers, empty except while a display runs).
extern std::unique_ptr<TSiteCollection> MasterSiteList;
extern std::unique_ptr<TSiteCollection> ActiveSiteList;

// As MasterSats and NewMasterSats, for the site master list.
TSiteCollection& MasterSites();
TSiteCollection& NewMasterSites();

// Registers the site stream types (1200 and 1400).
void RegisterSiteTypes();

int LoadSites();
// As ReadSatFile and WriteSatFile, for the site master list.
int ReadSiteFile(const std::string& name);
// How the last ReadSiteFile went: whether it left records of the file
// behind, and the backup name the file is then copied to before the next
// write replaces it.
const TPartialLoad& SiteFilePartialLoad();

int WriteSiteFile(const std::string& name, int* dosError = nullptr);

void SelectByNames(TSiteCollection& master, const tv::TStringCollection& names);
void DeselectAll(TSiteCollection& list);
// Puts the active sites of master, and the primary and secondary sites
// when found, into active.
void BuildActive(const TSiteCollection& master, TSiteCollection& active, std::string_view primary,
                 std::string_view secondary);
void ClearActive(TSiteCollection& active);
