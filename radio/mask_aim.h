#pragma once

#include "orbit/sitehorizon.h"
#include "radio/rotator_path.h"

// The rotator never points below the site's horizon (its minimum elevation,
// or its mask where higher): a commanded position under it is raised to it
// at the azimuth it points to. A position over the top (elevation past 90,
// the azimuth turned by 180) is judged where it really points.
TAim HoldAboveHorizon(const TAim& aim, const TSiteHorizon& horizon);
