#pragma once

#include "orbit/horizonmask.h"
#include "orbit/vector.h"

// What one site sees over its real horizon: the higher of its minimum
// elevation and its horizon mask toward the satellite. For the refined
// passes, the next passes and the rotator; the pass scan's grid keeps the
// site's minimum alone.

struct THorizonLook {
  double elevation = 0;  // radians
  double azimuth = 0;    // radians, [0, 2pi)
  double range = 0;      // km
  // Elevation over the horizon toward the satellite: seen when >= 0.
  double gap = 0;
  // How far, in km, the satellite can move in any direction and keep on
  // the side of the horizon it is on (0 when unsure).
  double margin = 0;
};

class TSiteHorizon {
public:
  TSiteHorizon(const TVector& sitePos, double minElevation, const THorizonMask& mask = {});

  // The lowest elevation the site sees toward azimuth.
  double HorizonAt(double azimuth) const;
  THorizonLook Look(const TVector& satFixedPos) const;

  const TVector& Pos() const { return pos_; }
  double MinElevation() const { return minElevation_; }
  const THorizonMask& Mask() const { return mask_; }

private:
  TVector pos_;
  double minElevation_;
  THorizonMask mask_;
  double sinLat_, cosLat_, sinLon_, cosLon_;
  // The horizon lies between these two, whatever the azimuth: the margin
  // is the distance to the nearer cone of the two that the satellite is
  // on the wrong side of.
  double sinLowest_, sinHighest_;
};
