/*
 * Converts a site between its Earth-fixed position and the dialog's fields, by way of a geodetic
 * vector in radians and kilometres.
 */
#include "dialogs/site_fields.h"

#include <numbers>

#include "orbit/numeric.h"
#include "orbit/observer.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

}  // namespace

TSiteFields SiteToFields(const TSiteEditData& site, bool distKm) {
  TVector g = FixedToGeodetic(site.fixedPos);
  TSiteFields f;
  f.name = site.name;
  f.latitude = g.x * kDeg;
  f.longitude = g.y * kDeg;
  double metres = g.z * 1000.0;
  // A height of 0.1 km shows as 100 metres or 328.08398 feet.
  f.height = distKm ? metres : metres * kMetresToFeet;
  f.minElevation = site.minElevation * kDeg;
  return f;
}

TSiteEditData FieldsToSite(const TSiteFields& f, bool distKm) {
  TSiteEditData s;
  s.name = f.name.substr(0, 30);
  // Longitude is normalised but latitude is clamped, both before GeodeticToFixed() uses them.
  double lon = NormAngleSigned(f.longitude / kDeg);
  double lat = ClampLatitude(f.latitude / kDeg);
  double metres = distKm ? f.height : f.height * kFeetToMetres;
  TVector g;
  g.x = lat;
  g.y = lon;
  g.z = metres / 1000.0;
  s.fixedPos = GeodeticToFixed(g);
  s.minElevation = ClampLatitude(f.minElevation / kDeg);
  return s;
}
