/*
 * Keeps the site master list and a second list that borrows sites from it, and moves the master to
 * and from its file. Reading and writing share siteFileState, so a write knows how the last read
 * went. SelectByNames sets marks on the master, and BuildActive then gathers the marked sites.
 */
#include "store/sitedb.h"

#include "platform/tv/streamreg.h"
#include "store/listfile.h"

std::unique_ptr<TSiteCollection> MasterSiteList;
std::unique_ptr<TSiteCollection> ActiveSiteList;

namespace {
store_detail::TListFileState siteFileState;
}

TSiteCollection& MasterSites() {
  if (!MasterSiteList) MasterSiteList = store_detail::NewMasterList<TSiteCollection>();
  return *MasterSiteList;
}

TSiteCollection& NewMasterSites() {
  MasterSiteList = store_detail::NewMasterList<TSiteCollection>();
  return *MasterSiteList;
}

void RegisterSiteTypes() {
  tv::RegisterType<TSiteCollection>(kSiteCollectionType);
  tv::RegisterType<TSite>(kSiteType);
}

int LoadSites() {
  RegisterSiteTypes();
  MasterSiteList.reset();
  // The last argument makes this list a borrower: the master list owns the sites, and freeing them
  // here too would destroy them twice.
  ActiveSiteList = std::make_unique<TSiteCollection>(kListLimit, store_detail::kListDelta, false);
  return ReadSiteFile(kSiteFileName);
}

int ReadSiteFile(const std::string& name) {
  RegisterSiteTypes();
  return store_detail::ReadListFile(name, MasterSiteList, siteFileState);
}

const TPartialLoad& SiteFilePartialLoad() { return siteFileState.partial; }

int WriteSiteFile(const std::string& name, int* dosError) {
  RegisterSiteTypes();
  return store_detail::WriteListFile(name, MasterSiteList.get(), siteFileState, dosError);
}

// Names without a site are passed over. Marks already set stay, so call DeselectAll first when the
// names alone should count.
void SelectByNames(TSiteCollection& master, const tv::TStringCollection& names) {
  for (int i = 0; i < names.Count(); ++i) {
    if (TSite* site = master.FindName(*names.StrAt(i))) site->Active = 1;
  }
}

void DeselectAll(TSiteCollection& list) {
  for (int i = 0; i < list.Count(); ++i) list.SiteAt(i)->Active = 0;
}

void BuildActive(const TSiteCollection& master, TSiteCollection& active, std::string_view primary,
                 std::string_view secondary) {
  for (int i = 0; i < master.Count(); ++i) {
    TSite* site = master.SiteAt(i);
    if (site->Active) active.Insert(site);
  }
  // These two go in whether or not they are marked.
  if (TSite* site = master.FindName(primary)) active.Insert(site);
  if (TSite* site = master.FindName(secondary)) active.Insert(site);
}

void ClearActive(TSiteCollection& active) { active.DeleteAll(); }
