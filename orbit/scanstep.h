#pragma once

#include "orbit/elements.h"
#include "orbit/stepblock.h"
#include "orbit/vector.h"

// What the pass scan shares between satellites and steps: the sidereal turn
// of a step and a site's local frame, each derived once.

struct TMotionBound;

// Sine and cosine of the sidereal angle at one time: the same for every
// satellite at that time, so a scan works them out once per step.
struct TEarthTurn {
  double sinTheta = 0;
  double cosTheta = 1;
};
TEarthTurn EarthTurn(double t);
// FixedToInertial(v, t) with turn = EarthTurn(t), to the same bit.
TVector FixedToInertial(const TVector& v, const TEarthTurn& turn);

// A cap round a site's direction, seen from the Earth's centre: its
// half-angle (negative for none) with the angle's sine and cosine.
struct TSightCap {
  double angle = -1;
  double sinA = 0, cosA = 1;
};

// What one site sees, its local frame derived once from its position.
class TSiteSight {
public:
  TSiteSight(const TVector& sitePos, double minElevation);

  // LookVector(site, satFixedPos).
  TVector Look(const TVector& satFixedPos) const;
  // True when the elevation LookAngles gives is at least the minimum
  // elevation; the elevation is only worked out when the sign of the up
  // part does not settle it.
  bool Sees(const TVector& satFixedPos) const;
  // How far, in km, a satellite at satFixedPos can move in any direction
  // and still not be seen by Sees: 0 where it is seen, or nearly.
  double Clearance(const TVector& satFixedPos) const;
  // The half-angle, seen from the Earth's centre, of a cap round the
  // site's direction that holds every place Sees sees no further than high
  // km from the centre; negative where the site sits too high or looks too
  // far down for it to be sure.
  TSightCap CapOf(double high) const;
  // By how much (radians, seen from the centre) satFixedPos lies outside
  // the cap of that half-angle: 0 where inside or unsure.
  double ArcClearance(const TVector& satFixedPos, const TSightCap& cap) const;
  // By how much the plane through the centre with the unit normal given
  // keeps out of the cap: at least the value returned where that is above
  // 0; where the plane cuts the cap, at most the value returned (0 or less,
  // minus infinity without a cap).
  double PlaneClearance(const TVector& normal, const TSightCap& cap) const;
  // How long (days) a satellite is sure to stay out of the cap of that
  // half-angle going round its orbit, under the motion bound's turn: at
  // satFixedPos now, its direction within margin radians of the bound's
  // path, with the plane of the unit normal given. Once past the cap it
  // comes back only from the other side. 0 where unsure.
  double RoundTime(const TVector& satFixedPos, const TVector& normal, const TSightCap& cap,
                   const TMotionBound& bound, double margin) const;
  // Sees for the FixedPos of four states at once.
  void SeesFour(const TSatState* states, bool* seen, TStepBuild build = TStepBuild::Best) const;

  const TVector& Pos() const { return pos_; }
  double MinElevation() const { return minElevation_; }

private:
  TVector pos_;
  double minElevation_;
  double sinLat_, cosLat_, sinLon_, cosLon_;
  double sinMin_;  // for the four-state test
  double radius_;  // the site's distance from the centre
  TVector dir_;    // the direction from the centre
  // The minimum elevation less the angle between the site's up and the
  // direction from the centre, for CapOf, and its cosine.
  double coneElevation_, cosCone_;
  TSightSite block_{};  // the same, as the block test takes it
};
