/*
 * Derives the values shown for one step from a propagated satellite state. Position and sunlight
 * come from the state, time and phase from the elements advanced with it, so both must belong to
 * the same step.
 */
#include "texttrack/track_readout.h"

#include <cmath>
#include <numbers>

#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "store/site.h"

namespace {
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
}

double Phase(double meanAnomaly) { return std::round(meanAnomaly / (2 * std::numbers::pi) * 256); }

TSatReadout ReadSatellite(const TSatState& state, const TSatElements& advanced) {
  TSatReadout r;
  r.time = advanced.Epoch;
  const TVector g = SatelliteGeodetic(state.FixedPos);
  r.latitude = g.x * kDegPerRad;
  r.longitude = g.y * kDegPerRad;
  r.altitude = g.z;
  r.phase = Phase(advanced.MeanAnomaly);
  r.sunlit = IsSunlit(state.Pos, state.Time);
  return r;
}

TSiteReadout ReadSite(const TSite& site, const TSatState& state, double f1, double f2) {
  TSiteReadout r;
  // Set before the visibility test, so the site's sunlight is known even while the satellite is
  // below its minimum elevation.
  r.sunlit = IsSunlit(FixedToInertial(site.FixedPos, state.Time), state.Time);
  const TLookAngles look = LookAngles(site.LookAt(state.FixedPos));
  r.visible = site.IsVisible(look.elevation);
  if (!r.visible) return r;
  r.azimuth = look.azimuth * kDegPerRad;
  r.elevation = look.elevation * kDegPerRad;
  r.range = look.range;
  double rate = site.RangeRate(state);
  if (rate > kRangeRateLimit) rate = 0;
  r.rangeRate = rate;
  // A positive rate, the satellite receding, lowers the received frequency.
  r.freq1 = f1 - rate * f1 / kSpeedOfLight;
  r.freq2 = f2 - rate * f2 / kSpeedOfLight;
  return r;
}
