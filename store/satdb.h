#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tv/stringcollection.h"
#include "store/companion.h"
#include "store/partialload.h"
#include "store/satcollection.h"

// The satellite database file in the working directory.
inline constexpr const char* kSatFileName = "msats.dat";

// The master list of all satellites (owned, never nil after
// LoadSatellites) and the active satellites (borrowed pointers, empty
// except while a display runs).
extern std::unique_ptr<TSatCollection> MasterSatList;
extern std::unique_ptr<TSatCollection> ActiveSatList;

// The store is the one maker of the master list: the master list, made
// empty when there is none yet.
TSatCollection& MasterSats();
// Replaces the master list with a new empty one.
TSatCollection& NewMasterSats();

// Registers the satellite stream types (1300 and 1500).
void RegisterSatelliteTypes();

// Registers the types, drops the master list, creates the active list
// empty and reads msats.dat; the result of ReadSatFile.
int LoadSatellites();

// Reads a satellite file into the master list: 0, 999 (not enough memory
// for it) or a stream status (-2 when it is missing or cannot be opened).
// The master list always exists afterwards, empty when nothing was read;
// after a failure part way it holds the satellites read before it. The
// companion file beside it (store/companion.h) is read too; without it the
// satellites simply have no published sets.
int ReadSatFile(const std::string& name);

// Writes the master list: 0, 999 or a stream status. The file is replaced
// whole or, on any failure, left as it was; dosError then receives the DOS
// code of what went wrong (0 when it was not the file). The companion file is
// written after it; failedFile receives the name of the file that failed.
int WriteSatFile(const std::string& name, int* dosError = nullptr, std::string* failedFile = nullptr);

// How the last ReadSatFile went: whether it left records of the file
// behind, and the backup name the file is then copied to before the next
// write replaces it.
const TPartialLoad& SatFilePartialLoad();

// How the companion file of the last ReadSatFile went, and the name it is
// kept under before the next write replaces it (empty when it need not be).
const TCompanionLoad& CompanionFileLoad();
const std::string& CompanionBackupName();

// The satellites a scan or a listing takes, in the master list's order:
// those named in names and those their file marked active. Nothing is
// marked or changed.
std::vector<const TSatellite*> ActiveSatellites(const TSatCollection& master, const tv::TStringCollection& names);

void SelectByNames(TSatCollection& master, const tv::TStringCollection& names);
void DeselectAll(TSatCollection& list);
void InvalidateStates(TSatCollection& list);
// Puts the active satellites of master, and the primary satellite when
// found, into active.
void BuildActive(const TSatCollection& master, TSatCollection& active, std::string_view primary);
void ClearActive(TSatCollection& active);
