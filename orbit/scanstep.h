#pragma once

#include "orbit/elements.h"
#include "orbit/stepblock.h"
#include "orbit/vector.h"

// Stepping one satellite through many times, as the pass scan does. What
// does not change from step to step (the drift rates, the inclination's sine
// and cosine, the size of the ellipse while the mean motion stays, a site's
// frame) is derived once, and velocity and heading are worked out only for
// the steps that need them. Every value is the one UpdateElements,
// SolveKepler and ComputeHeading give at the same time, to the last bit.

// Sine and cosine of the sidereal angle at one time: the same for every
// satellite at that time, so a scan works them out once per step.
struct TEarthTurn {
  double sinTheta = 0;
  double cosTheta = 1;
};
TEarthTurn EarthTurn(double t);
// FixedToInertial(v, t) with turn = EarthTurn(t), to the same bit.
TVector FixedToInertial(const TVector& v, const TEarthTurn& turn);

class TStepPropagator {
public:
  explicit TStepPropagator(const TSatElements& source);

  // Time, Pos and FixedPos at day number t; turn is EarthTurn(t).
  void Locate(double t, const TEarthTurn& turn, TSatState& state);
  // Vel and Heading of the state last located.
  void Complete(TSatState& state) const;

  // Four steps at once, each as Locate gives it, the four worked out side by
  // side; CompleteLane then gives Vel and Heading of one of them.
  void LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TStepBuild build = TStepBuild::Best);
  void CompleteLane(int lane, TSatState& state) const;

  const TSatElements& Source() const { return source_; }

private:
  // The ellipse at mean motion n, from the cache when n is the one it holds.
  void Reshape(double n);

  TStepBlockJob job_{};
  TStepBlockOut block_{};
  double laneA_[kStepLanes] = {}, laneSpeed_[kStepLanes] = {};
  TSatElements source_;
  double sinI_ = 0, cosI_ = 0, nodeRate_ = 0, perigeeRate_ = 0;
  // The ellipse at the mean motion it was last made for.
  double shapeN_ = 0, shapeA_ = 0, shapeSpeed_ = 0, shapeQ_ = 0, shapeRootQ_ = 0;
  bool shapeValid_ = false;
  // From the last Locate, for Complete.
  TVector p_, q_;
  double sinE_ = 0, cosE_ = 0, d_ = 0;
};

// What one site sees, its local frame derived once from its position.
class TSiteView {
public:
  TSiteView(const TVector& sitePos, double minElevation);

  // LookVector(site, satFixedPos).
  TVector Look(const TVector& satFixedPos) const;
  // True when the elevation LookAngles gives is at least the minimum
  // elevation; the elevation is only worked out when the sign of the up
  // part does not settle it.
  bool Sees(const TVector& satFixedPos) const;

  const TVector& Pos() const { return pos_; }
  double MinElevation() const { return minElevation_; }

private:
  TVector pos_;
  double minElevation_;
  double sinLat_, cosLat_, sinLon_, cosLon_;
};
