#pragma once

#include <memory>

#include "orbit/horizonmask.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "radio/pointing.h"

class TSatellite;

// The satellite seen from a site (Earth-fixed position, minimum elevation in
// radians), through a propagator of its own so the tracker's state is left
// alone. A time at which the model has no orbit (decayed, invalid elements)
// is never visible and has no range rate.
// Visible means over the site's horizon: its minimum elevation, or its mask
// where that is higher.
TLookAt SatelliteLook(std::shared_ptr<const TPropagator> propagator, const TVector& siteFixedPos,
                      double siteMinElevation, const THorizonMask& mask = {});
// The same through the satellite's own model (the one the user chose, with
// its published set where it has one).
TLookAt SatelliteLook(const TSatellite& satellite, const TVector& siteFixedPos, double siteMinElevation,
                      const THorizonMask& mask = {});
// The look of a tracking step: through the satellite's own propagator, and
// at the time of its state (the one the view just computed) that state
// itself, so the step is not propagated twice. It borrows the satellite: it
// serves one update and is dropped.
TLookAt TrackedSatelliteLook(const TSatellite& satellite, const TVector& siteFixedPos, double siteMinElevation,
                             const THorizonMask& mask = {});
