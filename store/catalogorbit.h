#pragma once

#include <cstdint>

#include "store/ommset.h"

// What the catalog window shows and filters by, worked out from a set's
// mean elements: the orbit's period, its highest and lowest height and its
// kind.

// Minutes per revolution.
double OrbitPeriod(const TOmmSet& set);
// Heights above the equatorial radius, km, of the ellipse the mean motion
// and eccentricity give.
double PerigeeHeight(const TOmmSet& set);
double ApogeeHeight(const TOmmSet& set);

enum class TOrbitKind : std::uint8_t {
  Low,         // period up to 128 minutes
  Medium,      // between low and stationary
  Stationary,  // about one turn a sidereal day
  Eccentric,   // eccentricity 0.25 and above (transfer, Molniya orbits)
};
TOrbitKind OrbitKindOf(const TOmmSet& set);

// A perigee below this height is an orbit that has ended.
inline constexpr double kDecayedPerigeeKm = 80;
// The set says its object has come down: a decay date, or a perigee no
// orbit survives.
bool SetSaysDecayed(const TOmmSet& set);

// The set's age at `now` (microseconds since 1970), days.
double SetAgeDays(const TOmmSet& set, std::int64_t now);
