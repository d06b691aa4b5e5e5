#include "orbit/propagator.h"

#include <cmath>

#include "orbit/orbitmodels.h"
#include "orbit/propagators.h"

std::unique_ptr<TPropagator> TPropagatorFactory::Make(const TSatElements& elements,
                                                      const TMeanSetTerms* terms) const {
  return Make(model_, elements, terms);
}

std::unique_ptr<TPropagator> TPropagatorFactory::Make(TOrbitModel model, const TSatElements& elements,
                                                      const TMeanSetTerms* terms) {
  return OrbitModelRowOf(model).make(elements, terms);
}

TVector TPropagator::PositionRate(const TSatState& state) const {
  constexpr double kHalfSecond = 0.5 / 86400;
  const double before = state.Time - kHalfSecond, after = state.Time + kHalfSecond;
  TSatState a, b;
  TSatElements block;
  if (StateAt(before, a, block) != TOrbitFault::None || StateAt(after, b, block) != TOrbitFault::None)
    return state.Vel;
  // Over the times as they were rounded, not the nominal second.
  return VecScale(VecSub(b.Pos, a.Pos), 1 / ((after - before) * 86400));
}

void TPropagator::LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TOrbitFault* faults,
                             TStepBuild) {
  for (int i = 0; i < kStepLanes; ++i) {
    fourT_[i] = t[i];
    fourTurns_[i] = turns[i];
    faults[i] = Locate(t[i], turns[i], states[i]);
  }
  lastLane_ = kStepLanes - 1;
}

TVector TPropagator::LocateNear(double t, const TEarthTurn& turn) {
  TSatState state;
  // The scratch is the last lane's again after this: CompleteLane locates it anew.
  Locate(t, turn, state);
  lastLane_ = -1;
  return state.FixedPos;
}

void TPropagator::CompleteLane(int lane, TSatState& state) {
  if (lane != lastLane_) {
    // The model keeps the scratch of one step: that step is located again,
    // which gives the same bits.
    TSatState again;
    Locate(fourT_[lane], fourTurns_[lane], again);
    lastLane_ = lane;
  }
  Complete(state);
}

bool TPropagator::BoundMotion(double, double, TMotionBound&) const { return false; }

bool TPropagator::PlaneAt(double, const TEarthTurn&, TVector&) const { return false; }

TVector OrbitNormal(double sinI, double cosI, double node, const TEarthTurn& turn) {
  const double sinNode = std::sin(node), cosNode = std::cos(node);
  const TVector n{sinI * sinNode, -sinI * cosNode, cosI};
  // As the models turn their positions into the Earth-fixed frame.
  return {n.x * turn.cosTheta + n.y * turn.sinTheta, n.y * turn.cosTheta - n.x * turn.sinTheta, n.z};
}
