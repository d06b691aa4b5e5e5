#pragma once

#include <limits>

#include "orbit/shortstring.h"
#include "orbit/vector.h"

// One satellite's element set: a Keplerian ellipse at the epoch with the
// decay of its mean motion. Angles in radians. The storage code writes it
// field by field in this order.
struct TSatElements {
  TShortString<30> Name;
  TShortString<5> Catalog;   // catalog number as text
  double Epoch = 0;          // day number
  double Inclination = 0;
  double AscNode = 0;        // right ascension of the ascending node
  double Eccentricity = 0;
  double ArgPerigee = 0;
  double MeanAnomaly = 0;
  double MeanMotion = 0;     // revolutions per day
  double Decay = 0;          // revolutions per day per day
  double Revolution = 0;     // orbit number at epoch

  // Constants of the orbit that depend only on the inclination, the
  // eccentricity and the mean motion, kept by the propagation so a satellite
  // stepped through time derives them once. Not part of the record: it is
  // rebuilt whenever one of those three fields differs from the values it
  // was made from, and results are the same with or without it.
  struct TDerived {
    double inclination = std::numeric_limits<double>::quiet_NaN();
    double eccentricity = 0, meanMotion = 0;
    double sinI = 0, cosI = 0;
    double driftAxis = 0;     // semi-major axis from the gravitational parameter, km
    double q = 0, rootQ = 0;  // 1 - e^2 and its square root
    double axis0 = 0;         // the position's semi-major axis at the epoch mean motion, km
    double speed0 = 0;        // the speed factor at that axis, km/s
    double nodeRate = 0;      // node drift, rad/day
    double perigeeRate = 0;   // perigee drift, rad/day
  };
  mutable TDerived derived;
};

// A satellite's computed state at one time; stored in the satellite record
// in this field order.
struct TSatState {
  TVector FixedPos;   // Earth-fixed position, km
  TVector Pos;        // inertial position, km
  TVector Vel;        // inertial velocity, km/s
  double Heading = 0; // azimuth of the motion from local north toward east, [0, 2pi)
  double Time = 0;    // day number

  friend bool operator==(const TSatState&, const TSatState&) = default;
};
