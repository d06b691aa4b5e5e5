#pragma once

#include <array>
#include <span>

#include "orbit/elements.h"
#include "orbit/vector.h"

// What an observer sees: the reference ellipsoid, the local north-east-up
// frame, look angles, the sun and the Earth's shadow, footprints and the
// globe's hiding test.

inline constexpr double kEarthRadius = 6378.145;         // equatorial, km
inline constexpr double kEarthE2 = 0.0066945124;         // first eccentricity squared
inline constexpr double kInvOneMinusE2 = 1.0067396309429189;  // 1 / (1 - e^2)
inline constexpr double kPolarRadius = 6356.785;         // km
// For the height test: outside the ellipsoid where
// (x^2 + y^2) kInvEquator2 + z^2 kInvPole2 >= 1.
inline constexpr double kInvEquator2 = 1 / (kEarthRadius * kEarthRadius);
inline constexpr double kInvPole2 = 1 / (kPolarRadius * kPolarRadius);
inline constexpr double kMeanRadius = 6367.4973;         // km
inline constexpr double kHidingLowerBound = 6049.122435; // 0.95 mean radius, km
inline constexpr double kSunMinusEarthRadius = 689621.855;
inline constexpr double kAstronomicalUnit = 149597870;   // km
inline constexpr double kSpeedOfLight = 299792.5;        // km/s
inline constexpr int kFootprintPoints = 37;

using TFootprint = std::array<TVector, kFootprintPoints>;

struct TLookAngles {
  double azimuth = 0;    // from north toward east, [0, 2pi)
  double elevation = 0;  // radians
  double range = 0;      // km
};

// Geodetic triple (latitude, longitude, height) to Earth-fixed and back.
TVector GeodeticToFixed(const TVector& geodetic);
TVector FixedToGeodetic(const TVector& v);
// As FixedToGeodetic, with heights at the poles over the polar radius.
TVector SubPoint(const TVector& v);
// A satellite's sub-point: the exact geodetic latitude and the height along
// the ellipsoid's normal, at any height. FixedToGeodetic's one step is exact
// only on the surface, so it stays the sites' conversion.
TVector SatelliteGeodetic(const TVector& v);

// v as (north, east, up) at the Earth-fixed place.
TVector LocalNEU(const TVector& place, const TVector& v);
TVector LookVector(const TVector& site, const TVector& satellite);
TLookAngles LookAngles(const TVector& neu);
// The highest elevation LookAngles(LookVector(site, FixedPos)) gives over
// the states, or 0 when none is above the horizon: the full solution only
// for the states that can be highest.
double HighestElevation(const TVector& sitePos, std::span<const TSatState> states);

// Inertial position of the sun at day number t, km.
TVector SunPosition(double t);
// Ephemeris time minus universal time in the given year, seconds.
double DeltaT(double year);
// True when inertial position p lies outside the Earth's shadow at t.
bool IsSunlit(const TVector& p, double t);
// The sun at one time, for several shadow tests at that time.
struct TSunPlace {
  TVector pos;      // inertial, km
  double distance;  // km
};
TSunPlace SunPlace(double t);
// IsSunlit(p, t) with sun = SunPlace(t), to the same bit.
bool IsSunlit(const TVector& p, const TSunPlace& sun);

TVector FootprintPoint(const TVector& centre, double azimuth, double angularRadius);
void Footprint(const TSatState& state, TFootprint& points);
// False when the Earth hides point b seen from the direction of a.
bool LineOfSight(const TVector& a, const TVector& b);

// The site operations, on the site's Earth-fixed position and minimum
// elevation; the site record forwards to them.
TVector LookAt(const TVector& sitePos, const TVector& satFixedPos);
// km/s, positive when the satellite recedes: the rate of change of the
// range in the turning Earth's frame, the satellite's velocity relative to
// the Earth projected onto the line of sight.
double RangeRate(const TVector& sitePos, const TSatState& state);
bool IsVisible(double elevation, double minElevation);
// Received frequency of f at the given range rate.
double ReceivedFrequency(double f, double rangeRate);
