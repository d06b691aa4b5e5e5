#include "radio/satellite_look.h"

#include <numbers>
#include <optional>

#include "orbit/observer.h"
#include "orbit/sitehorizon.h"
#include "store/satellite.h"

namespace {
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Range rates beyond this (km/s) are not physical: elements gone bad.
constexpr double kRangeRateLimit = 1000;
}  // namespace

namespace {

// The look through a propagator; at the time of `known`, when given, its
// state stands for the propagation (the same bits: the view computed it
// with the same model).
TLookAt MakeLook(std::shared_ptr<const TPropagator> propagator, std::optional<TSatState> known,
                 const TVector& siteFixedPos, double siteMinElevation, const THorizonMask& mask) {
  // Without a mask the site's own test, to the bit.
  std::shared_ptr<const TSiteHorizon> horizon;
  if (!mask.Empty()) horizon = std::make_shared<const TSiteHorizon>(siteFixedPos, siteMinElevation, mask);
  return [propagator = std::move(propagator), known, siteFixedPos, siteMinElevation, horizon](double t) {
    TSatState state;
    TSatElements block;
    TLook look;
    const bool reused = known && known->Time == t;
    if (reused) state = *known;
    if (!propagator || (!reused && propagator->StateAt(t, state, block) != TOrbitFault::None)) {
      look.elevation = -90;  // nowhere above any horizon
      look.visible = false;
      look.rangeRate = 0;
      return look;
    }
    const TLookAngles angles = LookAngles(LookAt(siteFixedPos, state.FixedPos));
    look.azimuth = angles.azimuth * kDegPerRad;
    look.elevation = angles.elevation * kDegPerRad;
    look.visible = horizon ? horizon->Look(state.FixedPos).gap >= 0 : IsVisible(angles.elevation, siteMinElevation);
    state.Vel = propagator->PositionRate(state);
    const double rate = RangeRate(siteFixedPos, state);
    look.rangeRate = rate > kRangeRateLimit ? 0 : rate;
    return look;
  };
}

}  // namespace

TLookAt SatelliteLook(std::shared_ptr<const TPropagator> propagator, const TVector& siteFixedPos,
                      double siteMinElevation, const THorizonMask& mask) {
  return MakeLook(std::move(propagator), std::nullopt, siteFixedPos, siteMinElevation, mask);
}

TLookAt TrackedSatelliteLook(const TSatellite& satellite, const TVector& siteFixedPos, double siteMinElevation,
                             const THorizonMask& mask) {
  // Not owned: the satellite's own propagator outlives the update.
  std::shared_ptr<const TPropagator> own(std::shared_ptr<const TPropagator>(), &satellite.Propagator());
  std::optional<TSatState> known;
  if (satellite.StateValid) known = satellite.State;
  return MakeLook(std::move(own), known, siteFixedPos, siteMinElevation, mask);
}

TLookAt SatelliteLook(const TSatellite& satellite, const TVector& siteFixedPos, double siteMinElevation,
                      const THorizonMask& mask) {
  return SatelliteLook(std::shared_ptr<const TPropagator>(satellite.MakePropagator()), siteFixedPos,
                       siteMinElevation, mask);
}
