#pragma once

// The WGS-72 earth the published element sets are fitted with. Internal to
// orbit. Distances in earth radii, times in minutes.
inline constexpr double kSgp4EarthRadius = 6378.135;  // km
// sqrt(mu) in earth radii^1.5 per minute: 60 / sqrt(radius^3 / 398600.8 km^3/s^2).
inline constexpr double kSgp4Xke = 0.07436691613317342;
// The same gravitational parameter in km^3/s^2.
inline constexpr double kSgp4Mu = 398600.8;
inline constexpr double kSgp4J2 = 0.001082616;
inline constexpr double kSgp4J3 = -0.00000253881;
inline constexpr double kSgp4J4 = -0.00000165597;
// Earth radii per minute to km/s.
inline constexpr double kSgp4KmPerSec = kSgp4EarthRadius * kSgp4Xke / 60;
