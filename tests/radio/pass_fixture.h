#pragma once
// A satellite and a site that sees it pass north of it, across the north
// azimuth stop, found from the orbit core itself.
#include <cmath>
#include <numbers>

#include "orbit/elements.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "radio/pointing.h"
#include "radio/satellite_look.h"
#include "store/satellite.h"
#include "store/site.h"

namespace radiotest {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;
constexpr double kRad = std::numbers::pi / 180;

inline TSatElements PassElements() {
  TSatElements e;
  e.Name = "RADIOSAT";
  e.Catalog = "99998";
  e.Epoch = 19723.0;  // 2024-01-01
  e.Inclination = 51.64 * kRad;
  e.AscNode = 300 * kRad;
  e.Eccentricity = 0.0005;
  e.ArgPerigee = 90 * kRad;
  e.MeanAnomaly = 10 * kRad;
  e.MeanMotion = 15.5;
  e.Decay = 0;
  e.Revolution = 1000;
  return e;
}

struct TPassScene {
  TSatellite sat{PassElements(), 145.8, 435.3, false};
  TSite site;
  TPassForecast pass;

  // Where the track reaches its northernmost point the satellite moves
  // east; a site 12 degrees south of that sees it cross north.
  TPassScene() {
    double best = -1, bestT = 0;
    TVector bestPos;
    for (double t = sat.elements.Epoch; t < sat.elements.Epoch + 0.07; t += 10 * kSecond) {
      TSatState s;
      TSatElements a;
      ComputeState(sat.elements, t, s, a);
      const TVector g = FixedToGeodetic(s.FixedPos);
      if (g.x > best) {
        best = g.x;
        bestT = t;
        bestPos = g;
      }
    }
    site = TSite("NORTH VIEW", TVector{bestPos.x - 12 * kRad, bestPos.y, 0.1}, 0, false);
    pass = *FindPass(Look(), bestT - 15 * kMinute, 15 * kMinute);
  }

  TLookAt Look() const { return SatelliteLook(sat, site.FixedPos, site.MinElevation); }

  // The rate of change of the orbit core's range at t, km/s, as the
  // centred difference over half a second either side.
  double RangeRate(double t) const {
    auto range = [&](double at) {
      TSatState s;
      TSatElements a;
      ComputeState(sat.elements, at, s, a);
      return VecLen(VecSub(s.FixedPos, site.FixedPos));
    };
    const double h = 0.5 / 86400;
    return (range(t + h) - range(t - h)) / ((t + h - (t - h)) * 86400);
  }
};

}  // namespace radiotest
