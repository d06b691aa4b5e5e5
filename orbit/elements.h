#pragma once

#include "orbit/shortstring.h"
#include "orbit/vector.h"

// One satellite's element set: a Keplerian ellipse at the epoch with the
// decay of its mean motion. Angles in radians. The storage code writes it
// field by field in this order. The constants a model derives from it live
// in that model's propagator (orbit/propagator.h), not here.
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
