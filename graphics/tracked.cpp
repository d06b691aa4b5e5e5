/*
 * Answers which satellites and sites are tracked and whether a site is the primary or secondary
 * one, reading the inputs afresh at each call.
 */
#include "graphics/tracked.h"

#include "common/text/text.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

// An unset name matches no site, not even one with an empty name.
bool SameName(const TSite& site, std::string_view name) {
  return !name.empty() && NameKey(site.Name.View()) == NameKey(name);
}

}  // namespace

bool IsPrimarySite(const TParams& params, const TSite& site) { return SameName(site, params.PrimarySiteName); }
bool IsSecondarySite(const TParams& params, const TSite& site) { return SameName(site, params.SecondarySiteName); }

int TrackedSatCount(const TTrackInputs& inputs) { return inputs.activeSats ? inputs.activeSats->Count() : 0; }
// The list must exist: loops bounded by TrackedSatCount, 0 for a missing list, never get here
// without one.
TSatellite* TrackedSat(const TTrackInputs& inputs, int index) { return inputs.activeSats->SatAt(index); }
int TrackedSiteCount(const TTrackInputs& inputs) { return inputs.activeSites ? inputs.activeSites->Count() : 0; }
TSite* TrackedSite(const TTrackInputs& inputs, int index) { return inputs.activeSites->SiteAt(index); }
