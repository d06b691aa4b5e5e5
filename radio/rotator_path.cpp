/*
 * Plans how a rotator with azimuth stops takes a satellite pass, then turns satellite positions
 * into commanded ones along that plan. PlanPass unrolls the sampled azimuths into one continuous
 * curve, tries it at whole-turn shifts and, where the elevation range allows, flipped over the
 * top, and weighs the best of these against an unwind in mid-pass. TPassFollower::Start takes the
 * plan and the limits; Aim must then get the positions in time order, since each moves the azimuth
 * relative to the one before. Clamp works without a plan and serves single positions.
 */
#include "radio/rotator_path.h"

#include <algorithm>
#include <cmath>

double AzimuthTurn(double a, double b) {
  // fmod keeps the sign of a - b and stays inside one turn, so a single correction is enough: 350
  // against 10 gives 340, then -20. Exactly 180 comes out as -180.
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
  const double mid = (limits.minAz + limits.maxAz) / 2;
  // With stops at -180 and 450 the middle is 135, so azimuth 350 becomes -10, which is nearer to
  // it than 350.
  out.azimuth = NearestTurn(aim.azimuth, mid);
  // Where the range is wider than a turn, the nearest to the middle lies
  // within it; where it is narrower, a position in the gap goes to a stop.
  out.azimuth = std::clamp(out.azimuth, limits.minAz, limits.maxAz);
  out.elevation = std::clamp(aim.elevation, limits.minEl, limits.maxEl);
  return out;
}

TRotatorLimits NarrowLimits(const TRotatorLimits& known, const TRotatorLimits& typed) {
  TRotatorLimits out = known;
  // NaN compares false: an untyped value leaves the known one.
  if (typed.minAz > out.minAz && typed.minAz < out.maxAz) out.minAz = typed.minAz;
  // Tested against the minimum as already narrowed, so the two cannot cross: known 0 to 360 with
  // 200 and 100 typed gives 200 to 360.
  if (typed.maxAz < out.maxAz && typed.maxAz > out.minAz) out.maxAz = typed.maxAz;
  if (typed.minEl > out.minEl && typed.minEl < out.maxEl) out.minEl = typed.minEl;
  if (typed.maxEl < out.maxEl && typed.maxEl > out.minEl) out.maxEl = typed.maxEl;
  return out;
}

namespace {

// The slack keeps rounding in the added turns from putting a point that lies on a stop outside it.
bool Within(double v, double lo, double hi) { return v >= lo - 1e-9 && v <= hi + 1e-9; }

// The best unwind of a path whose start lies within the stops: it follows
// until the path leaves them, turns a whole turn back, and must then stay
// within them to the end. False when there is none.
bool PlanUnwind(const std::vector<double>& unwrapped, const std::vector<TAim>& samples, const TRotatorLimits& limits,
                double sampleSeconds, double turnRate, TPassPath& out) {
  // A range shorter than a turn has no room to come back a whole turn. The rate is a divisor
  // below, so it must be positive.
  if (limits.maxAz - limits.minAz < 360 - 1e-9 || turnRate <= 0) return false;
  bool found = false;
  const double first = unwrapped.front();
  // One turn more than needed is tried at either end; shifts that put the start outside the stops
  // are skipped in the loop.
  const int kLo = static_cast<int>(std::floor((limits.minAz - first) / 360)) - 1;
  const int kHi = static_cast<int>(std::ceil((limits.maxAz - first) / 360)) + 1;
  for (int k = kLo; k <= kHi; ++k) {
    const double shift = 360.0 * k;
    if (!Within(unwrapped[0] + shift, limits.minAz, limits.maxAz)) continue;
    std::size_t j = 0;
    while (j < unwrapped.size() && Within(unwrapped[j] + shift, limits.minAz, limits.maxAz)) ++j;
    if (j == unwrapped.size()) continue;  // it fits: no unwind
    // Past the upper stop the turn goes down, past the lower one up: with a stop at 450, a path
    // reaching 460 goes on from 100.
    const double turn = unwrapped[j] + shift > limits.maxAz ? -360 : 360;
    bool fits = true;
    for (std::size_t i = j; i < unwrapped.size() && fits; ++i)
      fits = Within(unwrapped[i] + shift + turn, limits.minAz, limits.maxAz);
    if (!fits) continue;
    double elevationBeyond = 0;
    for (const TAim& s : samples) elevationBeyond += Within(s.elevation, limits.minEl, limits.maxEl) ? 0 : 1;
    // At 6 degrees a second the turn costs 60 s; a sample outside the elevation limits adds its
    // own interval.
    const double loss = 360 / turnRate + elevationBeyond * sampleSeconds;
    if (found && loss >= out.lossSeconds) continue;
    found = true;
    out = TPassPath{};
    out.startAzimuth = unwrapped[0] + shift;
    out.startElevation = samples[0].elevation;
    out.unwind = true;
    out.unwindTurn = turn;
    out.lossSeconds = loss;
  }
  return found;
}

}  // namespace

TPassPath PlanPass(const std::vector<TAim>& samples, const TRotatorLimits& limits, double sampleSeconds,
                   double turnRate) {
  TPassPath best;
  if (samples.empty()) return best;
  std::vector<double> unwrapped(samples.size());
  unwrapped[0] = samples[0].azimuth;
  // Adding up shortest turns removes the jump at north: 350, 10, 30 becomes 350, 370, 390.
  for (size_t i = 1; i < samples.size(); ++i)
    unwrapped[i] = unwrapped[i - 1] + AzimuthTurn(samples[i].azimuth, samples[i - 1].azimuth);
  const auto [lo, hi] = std::minmax_element(unwrapped.begin(), unwrapped.end());

  // Flipped, an elevation of 30 is commanded as 150, so the rotator must reach the far horizon.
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
      int beyond = 0;
      for (size_t i = 0; i < samples.size(); ++i) {
        const double el = flip ? FlipElevation(samples[i].elevation) : samples[i].elevation;
        const double over = Beyond(unwrapped[i] + shift, limits.minAz, limits.maxAz) + Beyond(el, limits.minEl, limits.maxEl);
        excess += over;
        beyond += over > 0 ? 1 : 0;
      }
      // Room left to the nearer stop; negative when the path runs past one.
      const double margin = std::min(*lo + shift - limits.minAz, limits.maxAz - (*hi + shift));
      // Less excess wins, then no flip, then the wider margin. Excess within 1e-9 counts as equal,
      // so rounding cannot decide for a flip.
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
      // Time counts samples, not degrees: three samples beyond at 10 s apart are 30 s, however far
      // out they lie.
      best.lossSeconds = beyond * sampleSeconds;
    }
  }
  // Waiting at a stop for longer than a turn takes: turn round instead.
  TPassPath unwind;
  if (best.excess > 0 && PlanUnwind(unwrapped, samples, limits, sampleSeconds, turnRate, unwind) &&
      unwind.lossSeconds < best.lossSeconds)
    return unwind;
  return best;
}

void TPassFollower::Start(const TPassPath& path, const TRotatorLimits& limits, const TAim& first) {
  limits_ = limits;
  flip_ = path.flip;
  unwindPending_ = path.unwind;
  unwindTurn_ = path.unwindTurn;
  atStop_ = unwound_ = false;
  lastRaw_ = first.azimuth;
  // The first position may differ from the plan's first sample, so it is placed on the turn
  // nearest the planned start: planned 370 and azimuth 12 give 372.
  unwrapped_ = path.startAzimuth + AzimuthTurn(first.azimuth + (flip_ ? 180 : 0), path.startAzimuth);
}

TAim TPassFollower::Aim(const TAim& satellite) {
  // Only the difference counts, so the flip's 180 degrees, put in by Start, need not be added
  // again.
  unwrapped_ += AzimuthTurn(satellite.azimuth, lastRaw_);
  lastRaw_ = satellite.azimuth;
  unwound_ = false;
  // The pending flag lets the unwind happen once; a later crossing waits at the stop.
  if (unwindPending_ && (unwrapped_ > limits_.maxAz || unwrapped_ < limits_.minAz)) {
    unwrapped_ += unwindTurn_;
    unwindPending_ = false;
    unwound_ = true;
  }
  // Judged after the unwind, so a turn that brings the path back within the stops does not count
  // as waiting.
  atStop_ = unwrapped_ > limits_.maxAz || unwrapped_ < limits_.minAz;
  TAim out;
  // Only the output is clamped. unwrapped_ runs on beyond the stop, so the rotator leaves it just
  // when the satellite's path comes back.
  out.azimuth = std::clamp(unwrapped_, limits_.minAz, limits_.maxAz);
  const double el = flip_ ? FlipElevation(satellite.elevation) : satellite.elevation;
  out.elevation = std::clamp(el, limits_.minEl, limits_.maxEl);
  return out;
}
