#pragma once

#include "orbit/numeric.h"
#include "orbit/sgp4.h"

namespace owttest {

// What a test or benchmark says of an SGP4 mean element set; every field it
// leaves out takes the value here. The inclination is in degrees, the other
// angles in radians.
struct TSgp4SetFields {
  double meanMotion = 15.5;  // revolutions per day
  double eccentricity = 0.0007;
  double inclinationDeg = 51.6;
  double bstar = 1e-4;
  double node = 1.2;
  double perigee = 4.5;
  double anomaly = 0.3;
  double epochJd = 2460000.5;  // 2023-02-24 00:00 UTC
  double epochJdFrac = 0.37;
};

inline TSgp4Elements Sgp4Set(const TSgp4SetFields& s) {
  TSgp4Elements el;
  el.epochJd = s.epochJd;
  el.epochJdFrac = s.epochJdFrac;
  el.bstar = s.bstar;
  el.inclination = s.inclinationDeg * kDegToRad;
  el.ascNode = s.node;
  el.eccentricity = s.eccentricity;
  el.argPerigee = s.perigee;
  el.meanAnomaly = s.anomaly;
  el.meanMotion = s.meanMotion;
  return el;
}

}  // namespace owttest
