#pragma once

#include <cstdint>

#include "orbit/elements.h"

// What a published mean element set says beyond the 215-byte satellite
// record: the record has no room for the drag term, the derivatives as
// published or a catalog number of more than five digits. Kept in msats.ext
// (store/companion.h) beside msats.dat.
struct TPublishedSet {
  std::uint32_t catalogNumber = 0;  // the whole number
  double bstar = 0;                 // drag term, 1/earth radii
  double meanMotionDot = 0;         // first derivative of the mean motion / 2, rev/day^2, as published
  double meanMotionDdot = 0;        // second derivative / 6, rev/day^3, as published
  std::int16_t epochYear = 0;       // the epoch as published: four-digit year
  double epochDay = 0;              // and day of that year, 1.0 = 1 January 00:00 UTC

  friend bool operator==(const TPublishedSet&, const TPublishedSet&) = default;
};

// A published set and the elements it was imported with. It belongs to a
// satellite only while the satellite's elements are those, bit for bit (name
// and catalog text included): a hand edit or a copy under a new name runs
// without it.
struct TCompanion {
  TSatElements imported;
  TPublishedSet set;
};

// Name, catalog text and every element, bit for bit.
bool SameElements(const TSatElements& a, const TSatElements& b);
