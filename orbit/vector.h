#pragma once

#include <cmath>

// A position in km, a velocity in km/s, or a geodetic triple
// (latitude and longitude in radians, height in km).
struct TVector {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const TVector&, const TVector&) = default;
};

inline TVector VecAdd(const TVector& a, const TVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TVector VecSub(const TVector& a, const TVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TVector VecScale(const TVector& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double VecDot(const TVector& a, const TVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double VecLen(const TVector& a) { return std::sqrt(VecDot(a, a)); }
inline TVector VecCross(const TVector& a, const TVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Turns v by angle a about the z axis.
inline TVector RotateZ(const TVector& v, double a) {
  double s = std::sin(a), c = std::cos(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
