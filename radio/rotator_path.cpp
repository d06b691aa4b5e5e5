/*
 * Chooses the azimuth and elevation to command so that a rotator with stops can follow a
 * satellite. PlanPass weighs the possible whole-turn shifts, with and without going over the top,
 * and its result goes to TPassFollower::Start. Aim then turns each satellite position into a
 * command and carries the turn count from call to call, so Start has to come first. Clamp serves
 * single positions outside a pass.
 */
#include "radio/rotator_path.h"

#include <algorithm>
#include <cmath>

// fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 is -340,
// which becomes 20. Exactly half a turn comes out as -180.
double AzimuthTurn(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d < -180) d += 360;
  if (d >= 180) d -= 360;
  return d;
}

namespace {

double Beyond(double v, double lo, double hi) { return v < lo ? lo - v : v > hi ? v - hi : 0; }

double FlipElevation(double el) { return 180 - el; }

// Nearest of az + k * 360 to target.
double NearestTurn(double az, double target) { return target + AzimuthTurn(az, target); }

}  // namespace

TAim Clamp(const TAim& aim, const TRotatorLimits& limits) {
  TAim out = aim;
  // With limits -180 to 450 the middle is 135, and azimuth 350 becomes -10, the turn nearest to
  // it.
  const double mid = (limits.minAz + limits.maxAz) / 2;
  out.azimuth = NearestTurn(aim.azimuth, mid);
  // Where the range is wider than a turn, the nearest to the middle lies
  // within it; where it is narrower, a position in the gap goes to a stop.
  out.azimuth = std::clamp(out.azimuth, limits.minAz, limits.maxAz);
  out.elevation = std::clamp(aim.elevation, limits.minEl, limits.maxEl);
  return out;
}

TPassPath PlanPass(const std::vector<TAim>& samples, const TRotatorLimits& limits) {
  TPassPath best;
  if (samples.empty()) return best;
  std::vector<double> unwrapped(samples.size());
  // Azimuths of 350 and 10 unwrap to 350 and 370. Neighbouring samples must lie less than half a
  // turn apart, or the turn is counted the wrong way.
  unwrapped[0] = samples[0].azimuth;
  for (size_t i = 1; i < samples.size(); ++i)
    unwrapped[i] = unwrapped[i - 1] + AzimuthTurn(samples[i].azimuth, samples[i - 1].azimuth);
  const auto [lo, hi] = std::minmax_element(unwrapped.begin(), unwrapped.end());

  const bool canFlip = limits.maxEl >= 180;
  bool haveBest = false;
  double bestMargin = 0;
  for (int flip = 0; flip <= (canFlip ? 1 : 0); ++flip) {
    const double turn = flip ? 180 : 0;
    // Every whole-turn shift that could bring some of the path in range.
    const int kLo = static_cast<int>(std::floor((limits.minAz - (*hi + turn)) / 360)) - 1;
    const int kHi = static_cast<int>(std::ceil((limits.maxAz - (*lo + turn)) / 360)) + 1;
    for (int k = kLo; k <= kHi; ++k) {
      const double shift = turn + 360.0 * k;
      double excess = 0;
      for (size_t i = 0; i < samples.size(); ++i) {
        excess += Beyond(unwrapped[i] + shift, limits.minAz, limits.maxAz);
        const double el = flip ? FlipElevation(samples[i].elevation) : samples[i].elevation;
        excess += Beyond(el, limits.minEl, limits.maxEl);
      }
      // The distance to the nearer stop, negative when the path runs past one. For a path from 350
      // to 370 within -180 to 450, no shift leaves 80 and a shift of -360 leaves 170, so the pass
      // starts at -10.
      const double margin = std::min(*lo + shift - limits.minAz, limits.maxAz - (*hi + shift));
      const bool better = !haveBest || excess < best.excess - 1e-9 ||
                          (std::fabs(excess - best.excess) <= 1e-9 &&
                           (flip < (best.flip ? 1 : 0) || (flip == (best.flip ? 1 : 0) && margin > bestMargin)));
      if (!better) continue;
      haveBest = true;
      bestMargin = margin;
      best.flip = flip != 0;
      best.excess = excess;
      best.startAzimuth = unwrapped[0] + shift;
      best.startElevation = flip ? FlipElevation(samples[0].elevation) : samples[0].elevation;
    }
  }
  return best;
}

void TPassFollower::Start(const TPassPath& path, const TRotatorLimits& limits, const TAim& first) {
  limits_ = limits;
  flip_ = path.flip;
  lastRaw_ = first.azimuth;
  // The first position need not be the first planned sample: it is placed on the turn nearest to
  // the planned start, after the same 180 degrees as in the plan when flipped.
  unwrapped_ = path.startAzimuth + AzimuthTurn(first.azimuth + (flip_ ? 180 : 0), path.startAzimuth);
}

TAim TPassFollower::Aim(const TAim& satellite) {
  unwrapped_ += AzimuthTurn(satellite.azimuth, lastRaw_);
  lastRaw_ = satellite.azimuth;
  TAim out;
  // The stops limit the command but not unwrapped_, which keeps counting beyond them, so the
  // command rejoins the path on the right turn when the satellite comes back into range.
  out.azimuth = std::clamp(unwrapped_, limits_.minAz, limits_.maxAz);
  const double el = flip_ ? FlipElevation(satellite.elevation) : satellite.elevation;
  out.elevation = std::clamp(el, limits_.minEl, limits_.maxEl);
  return out;
}
