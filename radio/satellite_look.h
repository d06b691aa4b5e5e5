#pragma once

#include "orbit/elements.h"
#include "orbit/vector.h"
#include "radio/pointing.h"

// The satellite of an element set seen from a site (Earth-fixed position,
// minimum elevation in radians), computed on its own copy of the elements
// so the tracker's state is left alone.
TLookAt SatelliteLook(const TSatElements& elements, const TVector& siteFixedPos, double siteMinElevation);
