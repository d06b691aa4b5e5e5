#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/placeframe.h"

namespace {

constexpr double kSurfaceZ = 6335.446429208502;  // a(1 - e^2)
constexpr double kOneMinusE2 = 0.9933054876;

double Longitude(const TVector& v) {
  if (v.x != 0) return ArcTan2(v.y, v.x);
  if (v.y > 0) return kHalfPi;
  if (v.y < 0) return -kHalfPi;
  return 0;
}

// The latitude of the surface point under v, in one step, and the height
// of v over it. poleRadius is what the poles' heights are measured from.
TVector Geodetic(const TVector& v, double poleRadius) {
  double lon = Longitude(v);
  if (v.x == 0 && v.y == 0) {
    if (v.z >= 0) return {kHalfPi, 0, v.z - poleRadius};
    return {-kHalfPi, 0, -v.z - poleRadius};
  }
  double p = std::sqrt(v.x * v.x + v.y * v.y);
  double lat = std::atan((v.z / p) * kInvOneMinusE2);
  double sinLat = std::sin(lat), cosLat = std::cos(lat);
  double nPrime = 1 / std::sqrt(1 - kEarthE2 * sinLat * sinLat);
  TVector s{kEarthRadius * cosLat * nPrime * std::cos(lon), kEarthRadius * cosLat * nPrime * std::sin(lon),
            kSurfaceZ * sinLat * nPrime};
  double h = VecLen(VecSub(v, s));
  if (VecLen(v) < VecLen(s)) h = -h;
  return {lat, lon, h};
}

}  // namespace

TVector GeodeticToFixed(const TVector& g) {
  double sinLat = std::sin(g.x), cosLat = std::cos(g.x);
  double sinLon = std::sin(g.y), cosLon = std::cos(g.y);
  double n = kEarthRadius / std::sqrt(1 - kEarthE2 * sinLat * sinLat);
  TVector s{n * cosLat * cosLon, n * cosLat * sinLon, n * kOneMinusE2 * sinLat};
  double len = VecLen(s);
  // Height along the geocentric radius, not the normal.
  return VecScale(s, (len + g.z) / len);
}

TVector FixedToGeodetic(const TVector& v) { return Geodetic(v, kEarthRadius); }

TVector SatelliteGeodetic(const TVector& v) {
  // Bowring's method from the reduced latitude, refined once with the
  // reduced latitude of its own answer: well under 1e-12 rad from the
  // ellipsoid's surface out past the Moon.
  constexpr double kPolarAxis = kEarthRadius * 0.9966471229076016;  // a sqrt(1 - e^2)
  constexpr double kSecondE2 = kEarthE2 * kInvOneMinusE2;          // e^2 / (1 - e^2)
  double lon = Longitude(v);
  double p = std::sqrt(v.x * v.x + v.y * v.y);
  if (p == 0) {
    if (v.z >= 0) return {kHalfPi, 0, v.z - kPolarAxis};
    return {-kHalfPi, 0, -v.z - kPolarAxis};
  }
  double beta = std::atan2(v.z * kEarthRadius, p * kPolarAxis);
  double lat = 0;
  for (int i = 0; i < 2; ++i) {
    double sb = std::sin(beta), cb = std::cos(beta);
    lat = std::atan2(v.z + kSecondE2 * kPolarAxis * sb * sb * sb, p - kEarthE2 * kEarthRadius * cb * cb * cb);
    beta = std::atan2(kPolarAxis * std::sin(lat), kEarthRadius * std::cos(lat));
  }
  double sinLat = std::sin(lat), cosLat = std::cos(lat);
  // Along the normal; exact at any latitude, the poles included.
  double h = p * cosLat + v.z * sinLat - kEarthRadius * std::sqrt(1 - kEarthE2 * sinLat * sinLat);
  return {lat, lon, h};
}
TVector SubPoint(const TVector& v) { return Geodetic(v, kPolarRadius); }

TPlaceFrame PlaceFrame(const TVector& v) {
  if (v.x == 0 && v.y == 0) {
    // The poles: latitude +-pi/2, longitude 0.
    double up = v.z >= 0 ? 1 : -1;
    return {up, std::cos(kHalfPi), 0, 1};
  }
  // The tangent of the latitude is zk / p; its sine and cosine are zk and
  // p over their hypotenuse. Both roots wait only on the sums of squares.
  double p2 = v.x * v.x + v.y * v.y;
  double zk = v.z * kInvOneMinusE2;
  double p = std::sqrt(p2);
  double inverseH = 1 / std::sqrt(p2 + zk * zk);
  TPlaceFrame f;
  f.sinLat = zk * inverseH;
  f.cosLat = p * inverseH;
  if (v.x != 0) {
    double inverseP = 1 / p;
    f.cosLon = v.x * inverseP;
    f.sinLon = v.y * inverseP;
  } else {
    f.cosLon = 0;
    f.sinLon = v.y > 0 ? 1 : -1;
  }
  return f;
}

TVector LocalNEU(const TVector& place, const TVector& v) { return ToNEU(PlaceFrame(place), v); }

TVector LookVector(const TVector& site, const TVector& satellite) {
  return LocalNEU(site, VecSub(satellite, site));
}

TVector LookAt(const TVector& sitePos, const TVector& satFixedPos) { return LookVector(sitePos, satFixedPos); }
