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
  // Where a pass must cross a stop, the rotator may turn a whole turn the
  // other way when the path reaches the stop (unwindTurn, -360 or 360) and
  // follow on from the other side: off the satellite while it turns, but
  // for less time than it would wait at the stop.
  bool unwind = false;
  double unwindTurn = 0;
  double lossSeconds = 0;  // how long the plan leaves the rotator off the satellite
};

// The rotator's default turning rate, degrees a second.
inline constexpr double kDefaultTurnRate = 6;

// The way round for a pass given by its satellite positions (azimuth in
// [0, 360), elevation) in time order, sampleSeconds apart: the one that
// never reaches the stops when there is one, without the flip when that is
// enough; else the one that loses least, where waiting at a stop while the
// satellite is beyond it loses that time and an unwind the time the rotator
// takes for a turn at turnRate degrees a second.
TPassPath PlanPass(const std::vector<TAim>& samples, const TRotatorLimits& limits, double sampleSeconds = 10,
                   double turnRate = kDefaultTurnRate);

// The daemon's limits narrowed by those the station typed (NaN where it
// typed none): a typed value never widens them.
TRotatorLimits NarrowLimits(const TRotatorLimits& known, const TRotatorLimits& typed);

// Keeps the commanded azimuth continuous along a planned pass: each sample
// moves it by the satellite's shortest turn, never jumping round, and it
// stops at the limits rather than passing them.
class TPassFollower {
public:
  void Start(const TPassPath& path, const TRotatorLimits& limits, const TAim& first);
  TAim Aim(const TAim& satellite);
  // The last Aim had the satellite beyond a stop: the rotator waits there.
  bool AtStop() const { return atStop_; }
  // The last Aim made the planned unwind.
  bool Unwound() const { return unwound_; }

private:
  TRotatorLimits limits_;
  bool flip_ = false;
  bool unwindPending_ = false;
  double unwindTurn_ = 0;
  bool atStop_ = false, unwound_ = false;
  double unwrapped_ = 0;  // satellite azimuth along the path, turns counted
  double lastRaw_ = 0;
};

// The limits' nearest representation of a position (park, wait), brought
// within the stops.
TAim Clamp(const TAim& aim, const TRotatorLimits& limits);
// a - b brought into [-180, 180).
double AzimuthTurn(double a, double b);
