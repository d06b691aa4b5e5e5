#pragma once

#include "orbit/elements.h"

// Which element sets an import takes: those whose epoch the time base can
// count and whose numbers make an orbit the propagation can follow.

// Years since 1900 an epoch may lie in: 70..137.
bool EpochYearInRange(int yearsSince1900);

// Day of year with fraction: 1.0 is 1 January 00:00; a leap year's last day
// ends before 367.
bool EpochDayInRange(double day);

// True when the orbit's lowest point lies above the Earth's equatorial
// surface: a set whose perigee is inside the Earth gives passes of no length.
bool PerigeeAboveSurface(const TSatElements& e);

// True when the set describes an orbit: every number finite, 0 <= e < 1,
// a mean motion above 0 and at most 20 revolutions per day that its decay
// rate cannot drive to 0 within a day of the epoch, a perigee above the
// surface, and every value within
// what the satellite database keeps as it is.
bool UsableElements(const TSatElements& e, double freq1 = 0, double freq2 = 0);
