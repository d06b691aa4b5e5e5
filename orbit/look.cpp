#include <cmath>

#include "orbit/elevation.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"

TLookAngles LookAngles(const TVector& neu) {
  TLookAngles r;
  r.range = VecLen(neu);
  if (r.range == 0) return r;
  r.elevation = ElevationOf(neu);
  double az = ArcTan2(neu.y, neu.x);
  r.azimuth = az < 0 ? az + kTwoPi : az;
  return r;
}

double RangeRate(const TVector& sitePos, const TSatState& state) {
  double d0 = VecLen(VecSub(state.FixedPos, sitePos));
  // One second on, turned by the state's own sidereal angle so the site
  // stays put. That turn is the one between Pos and FixedPos; it is read
  // from them rather than recomputed from the time.
  TVector moved = VecAdd(state.Pos, state.Vel);
  double px = state.Pos.x, py = state.Pos.y, fx = state.FixedPos.x, fy = state.FixedPos.y;
  double rr = px * px + py * py;
  TVector p;
  if (rr > 1e-6) {
    double inverse = 1 / rr;
    double c = (px * fx + py * fy) * inverse;
    double s = (px * fy - py * fx) * inverse;
    p = {moved.x * c - moved.y * s, moved.x * s + moved.y * c, moved.z};
  } else {
    p = InertialToFixed(moved, state.Time);
  }
  double d1 = VecLen(VecSub(p, sitePos));
  return d1 - d0;
}

bool IsVisible(double elevation, double minElevation) { return elevation >= minElevation; }

double ReceivedFrequency(double f, double rangeRate) { return f - f * rangeRate / kSpeedOfLight; }
