#include "graphics/tracked.h"

#include "common/text/text.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

bool SameName(const TSite& site, std::string_view name) {
  return !name.empty() && NameKey(site.Name.View()) == NameKey(name);
}

}  // namespace

bool IsPrimarySite(const TSite& site) { return SameName(site, Params.PrimarySiteName); }
bool IsSecondarySite(const TSite& site) { return SameName(site, Params.SecondarySiteName); }

int TrackedSatCount() { return ActiveSatList ? ActiveSatList->Count() : 0; }
TSatellite* TrackedSat(int index) { return ActiveSatList->SatAt(index); }
int TrackedSiteCount() { return ActiveSiteList ? ActiveSiteList->Count() : 0; }
TSite* TrackedSite(int index) { return ActiveSiteList->SiteAt(index); }
