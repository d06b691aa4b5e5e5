#pragma once

#include <vector>

// Where a rotator can turn, and how it follows a pass within that. Pure, std
// only. Angles in degrees.

struct TRotatorLimits {
  double minAz = -180, maxAz = 450;
  double minEl = 0, maxEl = 90;
};

// A commanded position.
struct TAim {
  double azimuth = 0;
  double elevation = 0;
};

// How a pass is taken: the satellite's azimuth, unwrapped along the pass and
// flipped by 180 degrees when the rotator goes over the top, plus a whole
// number of turns chosen so the pass stays between the azimuth stops.
struct TPassPath {
  bool flip = false;
  double startAzimuth = 0;  // commanded azimuth at the first sample
  double startElevation = 0;
  double excess = 0;  // degree-samples the path still lies beyond the stops
};

// The way round for a pass given by its satellite positions (azimuth in
// [0, 360), elevation) in time order: the one that never reaches the stops
// when there is one, without the flip when that is enough; else the one
// that stays within them longest.
TPassPath PlanPass(const std::vector<TAim>& samples, const TRotatorLimits& limits);

// Keeps the commanded azimuth continuous along a planned pass: each sample
// moves it by the satellite's shortest turn, never jumping round, and it
// stops at the limits rather than passing them.
class TPassFollower {
public:
  void Start(const TPassPath& path, const TRotatorLimits& limits, const TAim& first);
  TAim Aim(const TAim& satellite);

private:
  TRotatorLimits limits_;
  bool flip_ = false;
  double unwrapped_ = 0;  // satellite azimuth along the path, turns counted
  double lastRaw_ = 0;
};

// The limits' nearest representation of a position (park, wait), brought
// within the stops.
TAim Clamp(const TAim& aim, const TRotatorLimits& limits);
// a - b brought into [-180, 180).
double AzimuthTurn(double a, double b);
