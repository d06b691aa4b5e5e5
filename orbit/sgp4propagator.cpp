// SGP4/SDP4 behind the propagator interface. The model's frame (true
// equator, mean equinox) turns into the Earth-fixed one by the Greenwich mean
// sidereal angle, which is the program's own inertial-to-fixed rotation: the
// model's positions are the program's inertial positions as they are.
#include <algorithm>
#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/propagators.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4batch.h"
#include "orbit/sgp4_constants.h"
#include "orbit/timebase.h"

namespace {

constexpr double kJulianDayOfDayNumber0 = 2440587.5;  // 1970-01-01 00:00 UTC

TSgp4Elements ModelElements(const TSatElements& e, const TMeanSetTerms* terms) {
  TSgp4Elements m;
  double whole = std::floor(e.Epoch);
  m.epochJd = kJulianDayOfDayNumber0 + whole;
  m.epochJdFrac = e.Epoch - whole;
  m.bstar = terms != nullptr ? terms->bstar : 0;
  m.inclination = e.Inclination;
  m.ascNode = e.AscNode;
  m.eccentricity = e.Eccentricity;
  m.argPerigee = e.ArgPerigee;
  m.meanAnomaly = e.MeanAnomaly;
  m.meanMotion = e.MeanMotion;
  return m;
}

TOrbitFault FaultOf(int error) {
  if (error == kSgp4Ok) return TOrbitFault::None;
  return error == kSgp4Decayed ? TOrbitFault::Decayed : TOrbitFault::Invalid;
}

class TSgp4Propagator final : public TPropagator {
public:
  // Init refuses elements that are not finite itself.
  TSgp4Propagator(const TSatElements& source, const TMeanSetTerms* terms)
      : TPropagator(source), initError_(model_.Init(ModelElements(source, terms))) {}

  TOrbitModel Model() const override { return TOrbitModel::Sgp4; }

  TOrbitFault StateAt(double t, TSatState& state, TSatElements& block) const override {
    TSgp4Mean mean;
    TOrbitFault fault = Run(t, EarthTurn(t), state, state.Vel, &mean);
    ComputeHeading(state);
    Block(t, mean, block);
    return fault;
  }

  TSatElements ElementsAt(double t) const override {
    TSatState state;
    TSgp4Mean mean;
    Run(t, EarthTurn(t), state, state.Vel, &mean);
    TSatElements block;
    Block(t, mean, block);
    return block;
  }

  TOrbitFault Locate(double t, const TEarthTurn& turn, TSatState& state) override {
    return Run(t, turn, state, vel_, nullptr);
  }

  void Complete(TSatState& state) override {
    state.Vel = vel_;
    ComputeHeading(state);
  }

  // The four-lane kernel, each lane the bits of Run's call. The model
  // works out the velocity with the position: each step's is kept, so no
  // step is located twice.
  void LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TOrbitFault* faults,
                  TStepBuild build) override {
    if (initError_ != kSgp4Ok) {
      for (int i = 0; i < kStepLanes; ++i) faults[i] = Run(t[i], turns[i], states[i], laneVel_[i], nullptr);
      return;
    }
    double minutes[kStepLanes];
    for (int i = 0; i < kStepLanes; ++i) {
      minutes[i] = (t[i] - source_.Epoch) * kMinutesPerDay;
      // What Propagate leaves alone on a refused time.
      four_.pos[0][i] = states[i].Pos.x, four_.pos[1][i] = states[i].Pos.y, four_.pos[2][i] = states[i].Pos.z;
      four_.vel[0][i] = laneVel_[i].x, four_.vel[1][i] = laneVel_[i].y, four_.vel[2][i] = laneVel_[i].z;
    }
    PropagateFour(model_, minutes, four_, build);
    for (int i = 0; i < kStepLanes; ++i) {
      TSatState& state = states[i];
      state.Time = t[i];
      state.Pos = {four_.pos[0][i], four_.pos[1][i], four_.pos[2][i]};
      laneVel_[i] = {four_.vel[0][i], four_.vel[1][i], four_.vel[2][i]};
      faults[i] = Place(four_.error[i], turns[i], state);
    }
  }

  void CompleteLane(int lane, TSatState& state) override {
    state.Vel = laneVel_[static_cast<std::size_t>(lane)];
    ComputeHeading(state);
  }

  bool PlaneAt(double t, const TEarthTurn& turn, TVector& normal) const override {
    double sinIncl, cosIncl, node;
    if (!model_.MeanPlane((t - source_.Epoch) * kMinutesPerDay, sinIncl, cosIncl, node)) return false;
    normal = OrbitNormal(sinIncl, cosIncl, node, turn);
    return true;
  }

  // The model moves its mean ellipse slowly (drag, the Earth's shape, the
  // Moon and Sun) and adds periodic terms of some km, so its speed stays
  // within a small part of the ellipse's speed at perigee: the bound takes
  // half as much again and 0.5 km/s, with the Earth's turn at the apogee.
  // Near earth the axis, the eccentricity and the radius are bounded over
  // the whole span (TSgp4::SpanOf), which also rules out a fault in it; in
  // deep space they are taken from either end, refused for a fault there
  // and near decay, where drag could bring the orbit down within the span.
  bool BoundMotion(double t0, double t1, TMotionBound& bound) const override {
    if (initError_ != kSgp4Ok || !(t0 <= t1) || !std::isfinite(t1)) return false;
    double aLo = INFINITY, aHi = 0, e = 0;
    TSgp4::TSpan span;
    const double m0 = (t0 - source_.Epoch) * kMinutesPerDay, m1 = (t1 - source_.Epoch) * kMinutesPerDay;
    const bool near = !model_.DeepSpace();
    if (near) {
      if (!model_.SpanOf(m0, m1, span)) return false;
      aLo = span.amLo * kSgp4EarthRadius;
      aHi = span.amHi * kSgp4EarthRadius;
      e = span.eHi;
    } else {
      for (double t : {t0, t1}) {
        TSatState state;
        TSgp4Mean mean;
        if (Run(t, EarthTurn(t), state, state.Vel, &mean) != TOrbitFault::None) return false;
        double n = mean.meanMotion * kTwoPi / 86400;  // rad/s
        if (!(n > 0)) return false;
        double a = std::cbrt(kSgp4Mu / (n * n));
        aLo = std::min(aLo, a);
        aHi = std::max(aHi, a);
        e = std::max(e, mean.eccentricity);
      }
    }
    e += 0.01;
    constexpr double kDecayHeight = 200;  // km
    if (!(e < 0.9) || !(aLo * (1 - e) > kEarthRadius + (near ? 0 : kDecayHeight))) return false;
    const double perigeeSpeed = std::sqrt(kSgp4Mu * (1 + e) / (aLo * (1 - e)));
    const double reach = near ? span.rHi * kSgp4EarthRadius : aHi * (1 + e) + 50;
    // Near earth the speed is bounded from the model's terms, in the
    // Earth-fixed frame with the Earth's turn at the greatest radius.
    const double inertial = near ? span.speed * kSgp4EarthRadius * kMinutesPerDay : (1.5 * perigeeSpeed + 0.5) * 86400;
    bound.speed = inertial + kSiderealRate * reach;
    // Rounding, and the sidereal angle's step at midnight.
    bound.slack = 0.01 + reach * 1e-6;
    if (near) {
      bound.low = span.rLo * kSgp4EarthRadius;
      bound.high = span.rHi * kSgp4EarthRadius;
      // Every position above the ellipsoid, whose equatorial radius is its
      // largest: no step of the span has come down.
      if (!(bound.low - bound.slack > kEarthRadius)) return false;
      // The positions keep close to the mean plane, which turns with the
      // node and the Earth, and the sidereal angle's step at midnight.
      bound.planeRate = (span.nodeRate * kMinutesPerDay + kSiderealRate) * (1 + 1e-9);
      bound.planeSlack = span.stray + 1e-6;
      // The turn round the plane's normal is the model's own, inertial: the
      // Earth's turn is for the site's side to take into account.
      bound.turnLo = span.turnLo * kMinutesPerDay * (1 - 1e-9);
      bound.turnHi = span.turnHi * kMinutesPerDay * (1 + 1e-9);
    } else {
      // The radius is the ellipse's, a (1 - e cos E) with the long-period
      // terms in e (within the 0.01 added), times 1 - 1.5 J2 / 2p^2 con41
      // (under 1.5e-3 with the semi-latus rectum p over an earth radius),
      // plus J2 / 4p x1mth2 cos 2u earth radii (under 2 km). The lunar-solar
      // terms tilt the plane too: deep space has none.
      bound.low = aLo * (1 - e) * (1 - 2e-3) - 5;
      bound.high = reach * (1 + 2e-3) + 5;
    }
    return std::isfinite(bound.speed) && std::isfinite(bound.slack);
  }

private:
  TOrbitFault Run(double t, const TEarthTurn& turn, TSatState& state, TVector& vel, TSgp4Mean* mean) const {
    state.Time = t;
    if (initError_ != kSgp4Ok) {
      state.Pos = state.FixedPos = vel = {};
      return FaultOf(initError_);
    }
    int error = model_.Propagate((t - source_.Epoch) * kMinutesPerDay, state.Pos, vel, mean);
    return Place(error, turn, state);
  }

  // FixedPos from Pos, and the fault of the model's code there.
  static TOrbitFault Place(int error, const TEarthTurn& turn, TSatState& state) {
    const TVector& p = state.Pos;
    state.FixedPos = {p.x * turn.cosTheta + p.y * turn.sinTheta, p.y * turn.cosTheta - p.x * turn.sinTheta, p.z};
    if (error != kSgp4Ok) return FaultOf(error);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return TOrbitFault::Invalid;
    return BelowSurface(state.FixedPos) ? TOrbitFault::Decayed : TOrbitFault::None;
  }

  // The secular elements at t in the place of the advanced ones.
  void Block(double t, const TSgp4Mean& mean, TSatElements& block) const {
    block = source_;
    block.Epoch = t;
    block.Inclination = mean.inclination;
    block.AscNode = mean.ascNode;
    block.Eccentricity = mean.eccentricity;
    block.ArgPerigee = mean.argPerigee;
    block.MeanAnomaly = mean.meanAnomaly;
    block.MeanMotion = mean.meanMotion;
    // The orbit number at the epoch and the turn reached, as the classic
    // block counts it.
    block.Revolution = source_.Revolution + mean.meanAnomaly / kTwoPi;
  }

  TSgp4 model_;
  int initError_;
  TVector vel_;
  TVector laneVel_[kStepLanes]{};  // from LocateFour, for CompleteLane
  TSgp4Four four_{};
};

}  // namespace

std::unique_ptr<TPropagator> MakeSgp4Propagator(const TSatElements& elements, const TMeanSetTerms* terms) {
  return std::make_unique<TSgp4Propagator>(elements, terms);
}
