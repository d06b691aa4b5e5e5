#pragma once

#include <cstdint>

// What a published element set carries that the satellite record has no
// room for: the full catalog number (the record's five characters hold
// numbers up to 339999 only), the drag term and the published epoch to the
// microsecond. Kept beside the record, never in its bytes.
struct TSatExtra {
  long catalogNumber = -1;        // -1: not known
  double bstar = 0;               // 1 / Earth radii
  double meanMotionDot = 0;       // revolutions per day per day, as published
  double meanMotionDdot = 0;      // revolutions per day cubed, as published
  std::int64_t epochMicros = 0;   // microseconds since 1970-01-01 00:00 UTC

  friend bool operator==(const TSatExtra&, const TSatExtra&) = default;
};
