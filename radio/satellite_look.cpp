#include "radio/satellite_look.h"

#include <numbers>

#include "orbit/observer.h"
#include "orbit/propagate.h"

namespace {
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Range rates beyond this (km/s) are not physical: elements gone bad.
constexpr double kRangeRateLimit = 1000;
}  // namespace

TLookAt SatelliteLook(const TSatElements& elements, const TVector& siteFixedPos, double siteMinElevation) {
  return [elements, siteFixedPos, siteMinElevation](double t) {
    TSatState state;
    TSatElements advanced;
    ::ComputeState(elements, t, state, advanced);
    const TLookAngles angles = LookAngles(LookAt(siteFixedPos, state.FixedPos));
    TLook look;
    look.azimuth = angles.azimuth * kDegPerRad;
    look.elevation = angles.elevation * kDegPerRad;
    look.visible = IsVisible(angles.elevation, siteMinElevation);
    const double rate = RangeRate(siteFixedPos, state);
    look.rangeRate = rate > kRangeRateLimit ? 0 : rate;
    return look;
  };
}
