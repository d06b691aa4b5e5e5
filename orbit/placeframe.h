#pragma once

#include "orbit/vector.h"

// Sines and cosines of the geodetic latitude and longitude of an Earth-fixed
// place, as FixedToGeodetic finds them, taken straight from the coordinates
// (no inverse trigonometry). Internal to the orbit folder.
struct TPlaceFrame {
  double sinLat, cosLat, sinLon, cosLon;
};

TPlaceFrame PlaceFrame(const TVector& place);

// v as (north, east, up) in the frame.
inline TVector ToNEU(const TPlaceFrame& f, const TVector& v) {
  return {-f.sinLat * f.cosLon * v.x - f.sinLat * f.sinLon * v.y + f.cosLat * v.z,
          -f.sinLon * v.x + f.cosLon * v.y,
          f.cosLat * f.cosLon * v.x + f.cosLat * f.sinLon * v.y + f.sinLat * v.z};
}
