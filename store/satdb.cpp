/*
 * Keeps the master and active satellite lists and moves the master list to and from its database
 * file and the companion file beside it. A read records in file-level state how both files went;
 * the next write uses that state to decide whether the old companion must be copied away first.
 * The remaining functions select satellites by name or mark and fill the active list with pointers
 * borrowed from the master list, so the active list must be cleared before the master list is
 * replaced.
 */
#include "store/satdb.h"

#include <unordered_set>

#include "platform/tv/streamreg.h"
#include "store/companion.h"
#include "store/listfile.h"

std::unique_ptr<TSatCollection> MasterSatList;
std::unique_ptr<TSatCollection> ActiveSatList;

namespace {
store_detail::TListFileState satFileState;
TCompanionLoad companionLoad;
// The companion file as it was read is kept under this name before a write
// replaces it: when it was damaged, held records no satellite has, or went
// with a database read only in part.
bool companionKept = false;
std::string companionBackup;
bool companionBackedUp = false;

// A companion that does not exist needs no copy and counts as success. The name chosen at read
// time is used while it is still free; otherwise the first free number is taken. With all hundred
// taken the name stays empty, CopyToBackup refuses it, and the companion is not replaced.
int KeepCompanion(const std::string& companion) {
  if (!dos::FileExists(companion)) return 0;
  if (companionBackup.empty() || dos::FileExists(companionBackup)) {
    companionBackup.clear();
    for (int i = 0; i < 100 && companionBackup.empty(); ++i)
      if (!dos::FileExists(BackupName(companion, i, 'E'))) companionBackup = BackupName(companion, i, 'E');
  }
  return CopyToBackup(companion, companionBackup);
}
}  // namespace

TSatCollection& MasterSats() {
  if (!MasterSatList) MasterSatList = store_detail::NewMasterList<TSatCollection>();
  return *MasterSatList;
}

TSatCollection& NewMasterSats() {
  MasterSatList = store_detail::NewMasterList<TSatCollection>();
  return *MasterSatList;
}

void RegisterSatelliteTypes() {
  tv::RegisterType<TSatCollection>(kSatCollectionType);
  tv::RegisterType<TSatellite>(kSatelliteType);
}

int LoadSatellites() {
  RegisterSatelliteTypes();
  MasterSatList.reset();
  // The last argument makes the list a borrower: its items belong to the master list.
  ActiveSatList = std::make_unique<TSatCollection>(kListLimit, store_detail::kListDelta, false);
  return ReadSatFile(kSatFileName);
}

int ReadSatFile(const std::string& name) {
  RegisterSatelliteTypes();
  int result = store_detail::ReadListFile(name, MasterSatList, satFileState);
  const std::string companion = CompanionFileName(name);
  ReadCompanionFile(companion, *MasterSatList, &companionLoad);
  // Needs the outcome of both reads above, so it cannot be worked out earlier.
  companionKept = dos::FileExists(companion) &&
                  (companionLoad.damaged || companionLoad.unmatched > 0 || satFileState.partial.partial);
  companionBackup.clear();
  companionBackedUp = false;
  if (companionKept) {
    // The two backups of one start share their number: msats.bak goes
    // with msats.ebk, msats.b01 with msats.e01.
    if (int i = FreeBackupIndex(name, companion); i >= 0) {
      if (satFileState.partial.partial) satFileState.partial.backup = BackupName(name, i);
      companionBackup = BackupName(companion, i, 'E');
    }
  }
  return result;
}

const TPartialLoad& SatFilePartialLoad() { return satFileState.partial; }

const TCompanionLoad& CompanionFileLoad() { return companionLoad; }

const std::string& CompanionBackupName() {
  static const std::string none;
  return companionKept ? companionBackup : none;
}

int WriteSatFile(const std::string& name, int* dosError, std::string* failedFile) {
  RegisterSatelliteTypes();
  if (failedFile != nullptr) *failedFile = name;
  // Whether the database file is written at all (an empty list may not be):
  // its companion goes with it.
  const bool readFailed = satFileState.readFailed;
  // Must be asked before the write, which may create the file.
  const bool existed = dos::FileExists(name);
  int result = store_detail::WriteListFile(name, MasterSatList.get(), satFileState, dosError);
  if (result != 0 || MasterSatList == nullptr) return result;
  // Here an empty list follows a failed read or has no file to replace, so the companion is left
  // alone too.
  if (MasterSatList->Count() == 0 && (readFailed || !existed)) return 0;
  const std::string companion = CompanionFileName(name);
  // The copy is made once per read, and not when the list is saved under another name. A failed
  // copy stops the write here, with the database already written but the old companion still in
  // place.
  if (companionKept && !companionBackedUp && store_detail::SameFileAsRead(name, satFileState)) {
    if (int rc = KeepCompanion(companion); rc != 0) {
      if (dosError != nullptr) *dosError = rc;
      if (failedFile != nullptr) *failedFile = companion;
      return tv::stError;
    }
    companionBackedUp = true;
  }
  result = WriteCompanionFile(companion, *MasterSatList, dosError);
  if (result != 0 && failedFile != nullptr) *failedFile = companion;
  return result;
}

// The set gathers the named satellites first, and the walk over the master list then gives its
// order and takes a satellite once even if it is both named and marked. Names that match nothing
// are skipped.
std::vector<const TSatellite*> ActiveSatellites(const TSatCollection& master, const tv::TStringCollection& names) {
  std::unordered_set<const TSatellite*> named;
  for (int i = 0; i < names.Count(); ++i) {
    if (const TSatellite* sat = master.FindName(*names.StrAt(i))) named.insert(sat);
  }
  std::vector<const TSatellite*> chosen;
  for (int i = 0; i < master.Count(); ++i) {
    const TSatellite* sat = master.SatAt(i);
    if (sat != nullptr && (sat->Active || named.count(sat) != 0)) chosen.push_back(sat);
  }
  return chosen;
}

void SelectByNames(TSatCollection& master, const tv::TStringCollection& names) {
  for (int i = 0; i < names.Count(); ++i) {
    if (TSatellite* sat = master.FindName(*names.StrAt(i))) sat->Select();
  }
}

void DeselectAll(TSatCollection& list) {
  for (int i = 0; i < list.Count(); ++i) list.SatAt(i)->Deselect();
}

void InvalidateStates(TSatCollection& list) {
  for (int i = 0; i < list.Count(); ++i) list.SatAt(i)->StateValid = 0;
}

// Adds to whatever active already holds; the primary joins whether or not it is marked Active.
void BuildActive(const TSatCollection& master, TSatCollection& active, std::string_view primary) {
  for (int i = 0; i < master.Count(); ++i) {
    TSatellite* sat = master.SatAt(i);
    if (sat->Active) active.Insert(sat);
  }
  if (TSatellite* sat = master.FindName(primary)) active.Insert(sat);
}

// DeleteAll drops the pointers without destroying the satellites, which the master list still
// owns.
void ClearActive(TSatCollection& active) { active.DeleteAll(); }
