#include "store/satdb.h"

#include "platform/tv/streamreg.h"
#include "store/listfile.h"

std::unique_ptr<TSatCollection> MasterSatList;
std::unique_ptr<TSatCollection> ActiveSatList;

namespace {
store_detail::TListFileState satFileState;
}

void RegisterSatelliteTypes() {
  tv::RegisterType<TSatCollection>(kSatCollectionType);
  tv::RegisterType<TSatellite>(kSatelliteType);
}

int LoadSatellites() {
  RegisterSatelliteTypes();
  MasterSatList.reset();
  ActiveSatList = std::make_unique<TSatCollection>(store_detail::kListLimit, store_detail::kListDelta, false);
  return ReadSatFile(kSatFileName);
}

int ReadSatFile(const std::string& name) {
  RegisterSatelliteTypes();
  return store_detail::ReadListFile(name, MasterSatList, satFileState);
}

const TPartialLoad& SatFilePartialLoad() { return satFileState.partial; }

int WriteSatFile(const std::string& name, int* dosError) {
  RegisterSatelliteTypes();
  return store_detail::WriteListFile(name, MasterSatList.get(), satFileState, dosError);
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

void BuildActive(const TSatCollection& master, TSatCollection& active, std::string_view primary) {
  for (int i = 0; i < master.Count(); ++i) {
    TSatellite* sat = master.SatAt(i);
    if (sat->Active) active.Insert(sat);
  }
  if (TSatellite* sat = master.FindName(primary)) active.Insert(sat);
}

void ClearActive(TSatCollection& active) { active.DeleteAll(); }
