#pragma once

// Observer geometry worked out in the test from the textbook formulas,
// apart from the program's own orbit code, to check what the window and
// the listing show.

#include <cmath>
#include <numbers>

#include "orbit/elements.h"

namespace hand {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr double kA = 6378.145;       // equatorial radius, km
constexpr double kE2 = 0.0066945124;  // eccentricity squared

struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Len(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Turn(V3 v, double angle) {
  return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle), v.z};
}

// Greenwich mean sidereal time in the degree form of the same polynomial.
inline double Gmst(double dayNumber) {
  const double jd = dayNumber + 2440587.5;
  const double t = (jd - 2451545.0) / 36525;
  double deg = 280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t - t * t * t / 38710000;
  deg = std::fmod(deg, 360);
  if (deg < 0) deg += 360;
  return deg * kRad;
}

struct State {
  V3 inertial, velocity, fixed;
  V3 fixedRate;  // the rate of change of fixed, km/s
  double meanAnomaly = 0;
};

// Kepler ellipse with linear decay and the secular node and perigee drift.
inline State PropagateOnce(const TSatElements& el, double t) {
  const double dt = t - el.Epoch;
  const double n0 = el.MeanMotion, e = el.Eccentricity;
  const double period = 86400 / n0;
  const double aDrift = std::cbrt(period * period * 398603.448 / (4 * kPi * kPi));
  const double k = std::pow(6378.145 / aDrift, 3.5) * 9.95 / ((1 - e * e) * (1 - e * e)) * kRad;
  const double ci = std::cos(el.Inclination), si = std::sin(el.Inclination);
  const double node = el.AscNode - dt * k * ci;
  const double perigee = el.ArgPerigee + dt * k * (2.5 * ci * ci - 0.5);
  double m = std::fmod(2 * kPi * (n0 * dt + el.Decay * dt * dt) + el.MeanAnomaly, 2 * kPi);
  if (m < 0) m += 2 * kPi;
  const double n = n0 + el.Decay * dt;
  const double a = std::cbrt(7.5369793e13 / (n * n));
  double big = m;
  for (int i = 0; i < 100; ++i) big = big - (big - e * std::sin(big) - m) / (1 - e * std::cos(big));
  const double co = std::cos(perigee), so = std::sin(perigee), cn = std::cos(node), sn = std::sin(node);
  const V3 p{co * cn - so * sn * ci, co * sn + so * cn * ci, so * si};
  const V3 q{-so * cn - co * sn * ci, -so * sn + co * cn * ci, co * si};
  const double root = std::sqrt(1 - e * e);
  State s;
  s.inertial = p * (a * (std::cos(big) - e)) + q * (a * root * std::sin(big));
  const double w = std::sqrt(398603.448 / (a * (1 - e * e)));
  const double d = 1 - e * std::cos(big);
  const double cv = (std::cos(big) - e) / d, sv = root * std::sin(big) / d;
  s.velocity = p * (-w * sv) + q * (w * (e + cv));
  s.fixed = Turn(s.inertial, -Gmst(t));
  s.meanAnomaly = m;
  return s;
}

// With the Earth-fixed motion from the positions half a second either side.
inline State Propagate(const TSatElements& el, double t) {
  State s = PropagateOnce(el, t);
  const double h = 0.5 / 86400;
  s.fixedRate = (PropagateOnce(el, t + h).fixed - PropagateOnce(el, t - h).fixed) * (1 / ((t + h - (t - h)) * 86400));
  return s;
}

// A point on the ellipsoid surface.
inline V3 Surface(double latDeg, double lonDeg) {
  const double f = latDeg * kRad, l = lonDeg * kRad;
  const double n = kA / std::sqrt(1 - kE2 * std::sin(f) * std::sin(f));
  return {n * std::cos(f) * std::cos(l), n * std::cos(f) * std::sin(l), n * (1 - kE2) * std::sin(f)};
}

struct Look {
  double azimuth = 0, elevation = 0, range = 0, rate = 0;  // degrees, km, km/s
};

inline Look LookFrom(double latDeg, double lonDeg, const State& s) {
  const V3 site = Surface(latDeg, lonDeg);
  const double f = latDeg * kRad, l = lonDeg * kRad;
  const V3 d = s.fixed - site;
  const double north = -std::sin(f) * std::cos(l) * d.x - std::sin(f) * std::sin(l) * d.y + std::cos(f) * d.z;
  const double east = -std::sin(l) * d.x + std::cos(l) * d.y;
  const double up = std::cos(f) * std::cos(l) * d.x + std::cos(f) * std::sin(l) * d.y + std::sin(f) * d.z;
  Look r;
  r.range = Len(d);
  r.elevation = std::asin(up / r.range) / kRad;
  r.azimuth = std::atan2(east, north) / kRad;
  if (r.azimuth < 0) r.azimuth += 360;
  // The rate of change of the range: the Earth-fixed motion along the
  // line of sight.
  r.rate = Dot(d, s.fixedRate) / r.range;
  return r;
}

// Geodetic latitude and longitude (degrees) of v and its height along the
// ellipsoid's normal, by iterating the latitude until it stands still.
inline void SubPoint(const V3& v, double& latDeg, double& lonDeg, double& height) {
  const double p = std::hypot(v.x, v.y);
  double lat = std::atan2(v.z, p * (1 - kE2));
  for (int i = 0; i < 50; ++i) {
    const double n = kA / std::sqrt(1 - kE2 * std::sin(lat) * std::sin(lat));
    height = p / std::cos(lat) - n;
    lat = std::atan2(v.z, p * (1 - kE2 * n / (n + height)));
  }
  latDeg = lat / kRad;
  lonDeg = std::atan2(v.y, v.x) / kRad;
}

// The sun's direction by the almanac's low-precision formula, inertial.
inline V3 SunDirection(double dayNumber) {
  const double n = dayNumber + 2440587.5 - 2451545.0;
  const double l = (280.460 + 0.9856474 * n) * kRad;
  const double g = (357.528 + 0.9856003 * n) * kRad;
  const double lambda = l + (1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kRad;
  const double eps = (23.439 - 0.0000004 * n) * kRad;
  return {std::cos(lambda), std::cos(eps) * std::sin(lambda), std::sin(eps) * std::sin(lambda)};
}

// Sunlit unless behind the Earth within its radius of the Earth-sun line;
// margin is how far (km) the point lies from that cylinder's surface.
inline bool Sunlit(const V3& inertial, double dayNumber, double& margin) {
  const V3 s = SunDirection(dayNumber);
  const double along = Dot(inertial, s);
  const double off = Len(inertial - s * along);
  margin = along > 0 ? 1e9 : std::fabs(off - kA);
  return along > 0 || off > kA;
}

inline double Phase(double meanAnomaly) { return std::round(meanAnomaly / (2 * kPi) * 256); }

}  // namespace hand
