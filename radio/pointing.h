#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "radio/rotator_path.h"

// The satellite as the primary site sees it at a time.
struct TLook {
  double azimuth = 0;    // degrees, [0, 360)
  double elevation = 0;  // degrees
  double rangeRate = 0;  // km/s, positive receding
  bool visible = false;  // at or above the site's minimum elevation
};
using TLookAt = std::function<TLook(double t)>;

// The next rise within a horizon, found by stepping and refined to a second,
// with the pass sampled from there until it sets.
struct TPassForecast {
  double rise = 0;  // day number
  double set = 0;
  std::vector<TAim> samples;  // satellite azimuth and elevation in time order
};
std::optional<TPassForecast> FindPass(const TLookAt& look, double from, double horizonDays);
// The rest of a pass under way: samples from t until it sets.
TPassForecast RestOfPass(const TLookAt& look, double t);

// Following has two moments of its own the status says: at a stop while
// the satellite is beyond it, and turning round in a planned unwind.
enum class TPointMode { Idle, Waiting, Following, Parked, AtStop, Unwinding };

struct TPointingSetup {
  TRotatorLimits limits;
  double leadDays = 2.0 / 1440;
  TAim park;
  double turnRate = kDefaultTurnRate;  // degrees a second, for planning unwinds
};

// What the rotator is told: follow while the satellite is up, turn to the
// rise azimuth within the lead time before a pass, park otherwise.
class TPointing {
public:
  explicit TPointing(const TPointingSetup& setup) : setup_(setup) {}
  // The position for time t (the caller's clock, which may be set).
  TAim Update(double t, const TLookAt& look);
  TPointMode Mode() const { return shown_; }
  // Forgets the pass under way or waited for (satellite or site changed,
  // time jumped).
  void Reset();

private:
  TPointingSetup setup_;
  TPointMode mode_ = TPointMode::Idle;
  TPointMode shown_ = TPointMode::Idle;  // mode_, or the moment of following
  double unwindUntil_ = 0;               // the planned unwind turns till then
  std::optional<TPassForecast> next_;
  TPassPath path_;
  TPassFollower follower_;
  double lastT_ = 0;
};
