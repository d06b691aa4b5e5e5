#include <algorithm>
#include <cmath>

#include "orbit/elevation.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/placeframe.h"
#include "orbit/propagate.h"
#include "orbit/timebase.h"

TLookAngles LookAngles(const TVector& neu) {
  TLookAngles r;
  r.range = VecLen(neu);
  if (r.range == 0) return r;
  r.elevation = ElevationOf(neu);
  double az = ArcTan2(neu.y, neu.x);
  r.azimuth = az < 0 ? az + kTwoPi : az;
  return r;
}

double HighestElevation(const TVector& sitePos, std::span<const TSatState> states) {
  // LookVector's own arithmetic, with the site's frame made once.
  TPlaceFrame frame = PlaceFrame(sitePos);
  auto look = [&](const TSatState& st) { return ToNEU(frame, VecSub(st.FixedPos, sitePos)); };
  auto steepness = [](const TVector& neu) {
    double horizontal = std::sqrt(neu.x * neu.x + neu.y * neu.y);
    return horizontal > 0 ? neu.z / horizontal : INFINITY;
  };
  // The elevation rises with up over horizontal; only the states within a
  // hair of the steepest need the arc tangent, the hair far wider than its
  // few units in the last place. Nothing at or under the horizon beats 0.
  constexpr double kHair = 1 - 1e-9;
  // A state within the hair of the steepest at the end was within it of the
  // steepest so far when it came: those are kept as they come, and any the
  // steepest leaves behind make room. Only when more than fit are within
  // the hair at once does a second pass find them.
  constexpr int kHeld = 16;
  TVector held[kHeld];
  double heldSteepness[kHeld];
  int count = 0;
  bool overflow = false;
  double steepest = -1;
  for (const TSatState& st : states) {
    TVector neu = look(st);
    if (!(neu.z > 0)) continue;
    double steep = steepness(neu);
    if (steep > steepest) steepest = steep;
    if (!(steep >= steepest * kHair) || overflow) continue;
    if (count == kHeld) {
      int kept = 0;
      for (int i = 0; i < count; ++i)
        if (heldSteepness[i] >= steepest * kHair) held[kept] = held[i], heldSteepness[kept++] = heldSteepness[i];
      count = kept;
    }
    if (count == kHeld) {
      overflow = true;
      continue;
    }
    held[count] = neu;
    heldSteepness[count++] = steep;
  }
  double best = 0;
  if (steepest < 0) return best;
  double near = steepest * kHair;
  auto consider = [&](const TVector& neu, double steep) {
    if (steep < near) return;
    double el = LookAngles(neu).elevation;
    if (el > best) best = el;
  };
  if (!overflow) {
    for (int i = 0; i < count; ++i) consider(held[i], heldSteepness[i]);
    return best;
  }
  for (const TSatState& st : states) {
    TVector neu = look(st);
    if (neu.z > 0) consider(neu, steepness(neu));
  }
  return best;
}

double RangeRate(const TVector& sitePos, const TSatState& state) {
  const TVector los = VecSub(state.FixedPos, sitePos);
  const double range = VecLen(los);
  if (range == 0) return 0;
  // The velocity relative to the turning Earth, v - w x r, at the rate the
  // sidereal angle turns.
  constexpr double w = kSiderealRate / 86400;
  const TVector rel{state.Vel.x + w * state.Pos.y, state.Vel.y - w * state.Pos.x, state.Vel.z};
  // Into the fixed frame by the state's own turn, the one between Pos and
  // FixedPos: read from them rather than recomputed from the time.
  double px = state.Pos.x, py = state.Pos.y, fx = state.FixedPos.x, fy = state.FixedPos.y;
  double rr = px * px + py * py;
  TVector fixedRel;
  if (rr > 1e-6) {
    double inverse = 1 / rr;
    double c = (px * fx + py * fy) * inverse;
    double s = (px * fy - py * fx) * inverse;
    fixedRel = {rel.x * c - rel.y * s, rel.x * s + rel.y * c, rel.z};
  } else {
    fixedRel = InertialToFixed(rel, state.Time);
  }
  return VecDot(los, fixedRel) / range;
}

bool IsVisible(double elevation, double minElevation) { return elevation >= minElevation; }

double ReceivedFrequency(double f, double rangeRate) { return f - f * rangeRate / kSpeedOfLight; }
