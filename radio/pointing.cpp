/*
 * Decides where the rotator points as time goes on: along the pass while the satellite is visible,
 * at the planned start when a rise is near, and at the park position otherwise. FindPass and
 * RestOfPass sample the track, PlanPass makes a path of the samples, and the follower started on
 * that path turns live looks into aims. Update carries its state from call to call and expects
 * time to advance in steps shorter than the lead.
 */
#include "radio/pointing.h"

#include <cmath>

#include "orbit/timebase.h"

namespace {

constexpr double kSearchStep = 10 * kSecondDays;
constexpr double kSampleSeconds = 10;
constexpr double kSampleStep = kSampleSeconds * kSecondDays;
// A pass longer than this (a high orbit) is planned this far ahead only.
constexpr double kLongestPlan = 0.5;

// The first second at which the satellite is visible in (a, b], b visible.
double Refine(const TLookAt& look, double a, double b) {
  // a stays not visible and b visible, so b can be returned. A full ten-second step takes five
  // halvings to reach 0.3125 s.
  while (b - a > kSecondDays / 2) {
    const double m = (a + b) / 2;
    (look(m).visible ? b : a) = m;
  }
  return b;
}

void Sample(const TLookAt& look, double from, TPassForecast& f) {
  double t = from;
  for (;;) {
    const TLook l = look(t);
    if (!l.visible || t - from > kLongestPlan) break;
    f.samples.push_back({l.azimuth, l.elevation});
    t += kSampleStep;
  }
  // The first sampled time without the satellite, so up to ten seconds after it really set, or the
  // cut-off of a long pass.
  f.set = t;
}

}  // namespace

std::optional<TPassForecast> FindPass(const TLookAt& look, double from, double horizonDays) {
  if (look(from).visible) return std::nullopt;
  double prev = from;
  for (double t = from + kSearchStep;; t += kSearchStep) {
    const bool last = t >= from + horizonDays;
    // The last step is shortened to end on the horizon: for 25 s the looks fall at 10, 20 and 25
    // s.
    if (last) t = from + horizonDays;
    if (look(t).visible) {
      TPassForecast f;
      f.rise = Refine(look, prev, t);
      Sample(look, f.rise, f);
      return f;
    }
    if (last) return std::nullopt;
    prev = t;
  }
}

TPassForecast RestOfPass(const TLookAt& look, double t) {
  TPassForecast f;
  f.rise = t;
  Sample(look, t, f);
  return f;
}

void TPointing::Reset() {
  mode_ = shown_ = TPointMode::Idle;
  unwindUntil_ = 0;
  next_.reset();
  lastT_ = 0;
}

TAim TPointing::Update(double t, const TLookAt& look) {
  // A clock set back, or far on, makes the forecast meaningless.
  if (lastT_ > 0 && (t < lastT_ - kSecondDays || t > lastT_ + setup_.leadDays)) Reset();
  lastT_ = t;
  const TLook now = look(t);
  if (now.visible) {
    if (mode_ != TPointMode::Following) {
      // A pass planned while waiting is kept, since the rotator already stands at its start.
      // Otherwise, as when tracking begins in mid-pass, the rest is planned from t.
      const bool planned = next_ && mode_ == TPointMode::Waiting && t <= next_->set;
      if (!planned) {
        next_ = RestOfPass(look, t);
        path_ = PlanPass(next_->samples, setup_.limits, kSampleSeconds, setup_.turnRate);
      }
      // Start from the planned first sample's turn, then follow from where
      // the satellite is now.
      follower_.Start(path_, setup_.limits, next_->samples.empty() ? TAim{now.azimuth, now.elevation}
                                                                   : next_->samples.front());
      mode_ = TPointMode::Following;
    }
    const TAim aim = follower_.Aim({now.azimuth, now.elevation});
    // The time of one full turn: at 6 degrees a second, 60 s.
    if (follower_.Unwound()) unwindUntil_ = t + 360 / setup_.turnRate * kSecondDays;
    shown_ = t < unwindUntil_ ? TPointMode::Unwinding : follower_.AtStop() ? TPointMode::AtStop : TPointMode::Following;
    return aim;
  }
  if (mode_ == TPointMode::Following) next_.reset();  // the pass is over
  // Drops a forecast whose rise has gone by without the satellite showing, so that a new search is
  // made.
  if (next_ && (next_->rise < t || mode_ != TPointMode::Waiting)) next_.reset();
  if (!next_) {
    next_ = FindPass(look, t, setup_.leadDays);
    if (next_) path_ = PlanPass(next_->samples, setup_.limits, kSampleSeconds, setup_.turnRate);
  }
  if (next_) {
    mode_ = shown_ = TPointMode::Waiting;
    TAim wait{path_.startAzimuth, path_.startElevation};
    wait.azimuth = std::fmin(std::fmax(wait.azimuth, setup_.limits.minAz), setup_.limits.maxAz);
    wait.elevation = std::fmin(std::fmax(wait.elevation, setup_.limits.minEl), setup_.limits.maxEl);
    return wait;
  }
  // No rise within the lead time; each later Update searches again.
  mode_ = shown_ = TPointMode::Parked;
  return Clamp(setup_.park, setup_.limits);
}
