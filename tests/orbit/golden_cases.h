#pragma once
// Element sets and times whose classic states are held bit for bit: a low
// orbit with decay, a polar one without, a Molniya, a geostationary one, a
// strongly eccentric one, negative decay, and times before the epoch, at it
// and long after it (where the decay has moved the mean motion far enough
// that the ellipse is remade from scratch).
#include <vector>

#include "orbit/elements.h"
#include "orbit/numeric.h"

namespace goldentest {

struct TGoldenCase {
  const char* name;
  double epoch, inclDeg, node, ecc, perigee, anomaly, meanMotion, decay, revolution;
  double dt;  // days after the epoch
};

inline const std::vector<TGoldenCase>& GoldenCases() {
  static const std::vector<TGoldenCase> cases = {
      {"LOW", 19783.25, 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49, 2.3e-4, 43210, 0},
      {"LOW", 19783.25, 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49, 2.3e-4, 43210, 0.37},
      {"LOW", 19783.25, 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49, 2.3e-4, 43210, -3.2},
      {"LOW", 19783.25, 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49, 2.3e-4, 43210, 45.125},
      {"LOW", 19783.25, 51.64, 1.1, 0.0005, 2.2, 0.4, 15.49, 2.3e-4, 43210, 400.5},
      {"POLAR", 19790.5, 98.7, 5.5, 0.001, 0.5, 3.3, 14.2, 0, 1200, 1.0 / 1440},
      {"POLAR", 19790.5, 98.7, 5.5, 0.001, 0.5, 3.3, 14.2, 0, 1200, 12.75},
      {"MOLNIYA", 19700.0, 63.4, 4.0, 0.72, 4.7, 5.9, 2.006, -1e-6, 5000, 0.1},
      {"MOLNIYA", 19700.0, 63.4, 4.0, 0.72, 4.7, 5.9, 2.006, -1e-6, 5000, 7.3},
      {"STATIONARY", 19800.125, 0.05, 0.3, 0.0002, 0.1, 2.0, 1.0027, 0, 300, 2.5},
      {"STATIONARY", 19800.125, 0.05, 0.3, 0.0002, 0.1, 2.0, 1.0027, 0, 300, -30},
      {"ECCENTRIC", 19783.0, 28.5, 2.0, 0.95, 1.0, 0.05, 0.9, 1e-5, 10, 3.3},
      {"RISING", 8500.0, 82.0, 0.7, 0.01, 3.0, 1.5, 13.8, -2e-4, 777, 20},
      {"RETRO", 12000.75, 143.0, 6.0, 0.03, 5.0, 0.0, 11.0, 5e-3, 99, 60},
  };
  return cases;
}

inline TSatElements GoldenElements(const TGoldenCase& c) {
  TSatElements e;
  e.Name = c.name;
  e.Catalog = "24680";
  e.Epoch = c.epoch;
  e.Inclination = c.inclDeg * kDegToRad;
  e.AscNode = c.node;
  e.Eccentricity = c.ecc;
  e.ArgPerigee = c.perigee;
  e.MeanAnomaly = c.anomaly;
  e.MeanMotion = c.meanMotion;
  e.Decay = c.decay;
  e.Revolution = c.revolution;
  return e;
}

}  // namespace goldentest
