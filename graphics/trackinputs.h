#pragma once
// What the track screen works on, handed in by whoever opens it: the
// parameter record it shows, the satellite and site lists, and the zone
// offset local times are shown with. What the screen changes in the record
// (time, interval, toggles, map name, colours) goes through the store's
// setters, into the program's record: a screen that changes it is shown
// that one.
#include <cstdint>

#include "store/params.h"

class TSatCollection;
class TSiteCollection;
namespace tv {
class TStringCollection;
}

struct TTrackInputs {
  const TParams& params;
  // Any list may be missing: the screen then tracks nothing from it.
  TSatCollection* masterSats = nullptr;
  TSiteCollection* masterSites = nullptr;
  // Filled from the master lists while the screen is open.
  TSatCollection* activeSats = nullptr;
  TSiteCollection* activeSites = nullptr;
  // The names to track, marked in the master lists when the screen opens.
  const tv::TStringCollection* satNames = nullptr;
  const tv::TStringCollection* siteNames = nullptr;
  // Seconds west of Greenwich, as the local times are shown.
  std::int32_t zoneOffset = 0;
};
