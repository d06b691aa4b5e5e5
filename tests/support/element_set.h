#pragma once

#include <string>

#include "orbit/elements.h"
#include "orbit/numeric.h"

namespace owttest {

// What a test or benchmark says of an element set; every field it leaves out
// takes the value here. The inclination is in degrees, the other angles in
// radians, as the tests have always written them.
struct TElementSetFields {
  std::string name = "TEST SAT";
  std::string catalog = "12345";
  double epoch = 10957.5;  // 2000-01-01 12:00 UTC
  double inclinationDeg = 0;
  double node = 0;
  double eccentricity = 0;
  double perigee = 0;
  double anomaly = 0;
  double meanMotion = 15;
  double decay = 0;
  double revolution = 0;
};

inline TSatElements ElementSet(const TElementSetFields& s) {
  TSatElements e;
  e.Name = s.name;
  e.Catalog = s.catalog;
  e.Epoch = s.epoch;
  e.Inclination = s.inclinationDeg * kDegToRad;
  e.AscNode = s.node;
  e.Eccentricity = s.eccentricity;
  e.ArgPerigee = s.perigee;
  e.MeanAnomaly = s.anomaly;
  e.MeanMotion = s.meanMotion;
  e.Decay = s.decay;
  e.Revolution = s.revolution;
  return e;
}

}  // namespace owttest
