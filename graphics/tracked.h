#pragma once
// What the track screen's views share: the tracked satellites and sites, the
// display-mode rules and the colours of the parameter record.
#include <cstdint>
#include <string_view>

#include "graphics/trackinputs.h"
#include "store/params.h"

class TSite;
class TSatellite;

// A mode draws its element at every update (CONT, SINGLE) or only while the
// satellite is visible from the primary or the secondary site (CVIS, SVIS).
inline bool DrawnAlways(std::uint8_t mode) { return mode == kModeCont || mode == kModeSingle; }
inline bool DrawnWhenVisible(std::uint8_t mode) { return mode == kModeCvis || mode == kModeSvis; }
// The display-list state of an element's items: a trail stays, a single
// item is erased at the next update.
inline std::uint8_t ItemState(std::uint8_t mode) { return mode == kModeCont || mode == kModeCvis ? 2 : 1; }

// A colour slot of the parameter record as a colour number.
inline std::uint8_t ParamColor(const TParams& params, int slot) {
  return static_cast<std::uint8_t>(params.Colors[slot] & 0xFF);
}

// The site is the primary or the secondary site, names compared with spaces
// removed and letters upper-cased.
bool IsPrimarySite(const TParams& params, const TSite& site);
bool IsSecondarySite(const TParams& params, const TSite& site);

// The tracked lists while the track screen runs.
int TrackedSatCount(const TTrackInputs& inputs);
TSatellite* TrackedSat(const TTrackInputs& inputs, int index);
int TrackedSiteCount(const TTrackInputs& inputs);
TSite* TrackedSite(const TTrackInputs& inputs, int index);
