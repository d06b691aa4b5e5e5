#pragma once

#include "orbit/elements.h"
#include "orbit/vector.h"

class TSite;

// What the text track window and the ephemeris listing show for one step,
// in the program's internal units (degrees for angles, km and km/s).

inline constexpr double kMilesPerKm = 0.62137;
inline constexpr double kFeetPerMetre = 3.2808398;
// Range rates beyond this (km/s) are not physical and read as 0.
inline constexpr double kRangeRateLimit = 1000;

struct TSatReadout {
  double time = 0;       // day number of the state shown
  double latitude = 0;   // sub-satellite point, degrees
  double longitude = 0;  // degrees
  double altitude = 0;   // km
  double phase = 0;      // mean anomaly in 256ths of a turn, rounded
  bool sunlit = false;
};

struct TSiteReadout {
  bool visible = false;  // at or above the site's minimum elevation
  bool sunlit = false;
  // The values below stay 0 while the satellite is not visible.
  double azimuth = 0;    // degrees
  double elevation = 0;  // degrees
  double range = 0;      // km
  double rangeRate = 0;  // km/s
  double freq1 = 0;      // received frequencies
  double freq2 = 0;
};

// The satellite values of a state and the element block advanced with it.
TSatReadout ReadSatellite(const TSatState& state, const TSatElements& advanced);
// The values of one site looking at the state; f1 and f2 are the
// satellite's nominal frequencies.
TSiteReadout ReadSite(const TSite& site, const TSatState& state, double f1, double f2);
// Mean anomaly (radians) in 256ths of a turn, rounded; 256 just before it wraps.
double Phase(double meanAnomaly);
