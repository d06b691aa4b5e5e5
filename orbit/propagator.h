#pragma once

#include <cstdint>
#include <memory>

#include "orbit/elements.h"
#include "orbit/scanstep.h"
#include "orbit/stepblock.h"

// The one way to the orbit models. A propagator is made once from an element
// set, by the factory, under the model the user chose; everything the model
// derives from the set (drift rates, the ellipse, SGP4's constants) lives in
// it. Callers ask it for states and never name a model.

enum class TOrbitModel : std::uint8_t {
  Classic,  // two-body ellipse with linear decay and the oblateness drift
  Sgp4,     // SGP4/SDP4, the model behind NORAD mean element sets
};

// Why a state is no use: the satellite has come down (or its orbit runs
// under the Earth's surface at that time), or its elements are no orbit the
// model can carry.
enum class TOrbitFault : std::uint8_t { None, Decayed, Invalid };

// What a published mean set holds beyond TSatElements that a model uses.
// Without it (sets typed in by hand, older files) the drag term is 0.
struct TMeanSetTerms {
  double bstar = 0;  // drag term, 1/earth radii
};

// How far the stepping form's FixedPos can get over a span of time: every
// located position lies within slack km of one smooth path that moves at
// most speed km per day, so two positions at t1 and t2 of the span lie at
// most speed |t2 - t1| + 2 slack apart. Where the model knows it, the path
// also keeps between low and high km from the Earth's centre: it cannot cut
// through the Earth, so it turns about the centre by at most speed / low
// radians a day. Where the model has a plane for it (PlaneAt), every
// located position's direction also lies within planeSlack radians of the
// plane of its time, whose normal turns by at most planeRate radians a day.
// Where turnLo is above 0, the smooth path's direction also goes round
// that plane's normal, forward, at between turnLo and turnHi radians a day,
// measured in the frame that turns with the plane's node.
struct TMotionBound {
  double speed = 0;  // km/day
  double slack = 0;  // km
  double low = 0;    // km; 0: not known
  double high = 0;   // km
  double planeRate = 0;   // rad/day; 0: no plane
  double planeSlack = 0;  // rad
  double turnLo = 0;      // rad/day; 0: not known
  double turnHi = 0;      // rad/day
};

// Aligned to whole cache lines: threads step neighbouring propagators, and
// one's scratch would otherwise share a line with the next one's header.
class alignas(128) TPropagator {
public:
  virtual ~TPropagator() = default;
  TPropagator(const TPropagator&) = delete;
  TPropagator& operator=(const TPropagator&) = delete;

  virtual TOrbitModel Model() const = 0;
  const TSatElements& Source() const { return source_; }

  // The whole state at day number t (Heading too) and the element block of
  // that time: what orbits.tmp, the pass points and Phase read. For the
  // classic model that is the set advanced to t; for SGP4 the secular
  // elements at t. Allocates nothing; safe from several threads.
  virtual TOrbitFault StateAt(double t, TSatState& state, TSatElements& block) const = 0;
  // The element block alone.
  virtual TSatElements ElementsAt(double t) const = 0;

  // The rate of change of the model's inertial position at state.Time,
  // km/s, from its positions half a second either side. A model's Vel is
  // its osculating ellipse's, which leaves out the slow turns of the orbit
  // (the classic model's node and perigee drift, SGP4's deep-space terms):
  // a few m/s, too much for the range rate and the Doppler. Where a
  // neighbouring state faults, state.Vel.
  TVector PositionRate(const TSatState& state) const;

  // The stepping form of the pass scan: Time, Pos and FixedPos at t (turn is
  // EarthTurn(t), shared by all satellites of a step), then, only for the
  // steps that need them, Vel and Heading of the state last located. The
  // values are the model's at that time (SGP4's are StateAt's to the last
  // bit; the classic ones are UpdateElements and SolveKepler's, within an
  // ulp or two of StateAt's). Keeps scratch between the two calls: one
  // propagator steps on one thread.
  virtual TOrbitFault Locate(double t, const TEarthTurn& turn, TSatState& state) = 0;
  virtual void Complete(TSatState& state) = 0;

  // Four steps of the stepping form at once: states[i] and faults[i] as
  // Locate(t[i], turns[i]) gives them one after the other, then, for the
  // steps that need them, Vel and Heading of lane i as Complete gives them
  // after that Locate. The classic model works the four out side by side in
  // the widest build the processor has (or the one named); by default they
  // are four Locates.
  virtual void LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TOrbitFault* faults,
                          TStepBuild build = TStepBuild::Best);
  virtual void CompleteLane(int lane, TSatState& state);

  // The motion bound over [t0, t1], when the model has one there and no
  // step of the span faults. The scan passes over steps that cannot be
  // seen with it; by default there is none, and every step is located.
  virtual bool BoundMotion(double t0, double t1, TMotionBound& bound) const;
  // FixedPos at t within the slack of a motion bound that covers t of what
  // Locate gives, when that comes cheaper; for a look at a step that may
  // be passed over. Complete may not follow it; CompleteLane still gives
  // the lanes of the last LocateFour.
  virtual TVector LocateNear(double t, const TEarthTurn& turn);
  // The Earth-fixed unit normal of the orbit plane a motion bound speaks
  // of, at t (turn is EarthTurn(t)); false where the model has none.
  virtual bool PlaneAt(double t, const TEarthTurn& turn, TVector& normal) const;

protected:
  explicit TPropagator(const TSatElements& source) : source_(source) {}
  TSatElements source_;

private:
  // The default LocateFour's steps, located again for CompleteLane unless it
  // was the last.
  double fourT_[kStepLanes] = {};
  TEarthTurn fourTurns_[kStepLanes] = {};
  int lastLane_ = -1;
};

// Makes the propagators of the model in force. The application holds one
// and sets its model from the user's choice; orbit/ keeps no state of its own.
class TPropagatorFactory {
public:
  explicit TPropagatorFactory(TOrbitModel model = TOrbitModel::Classic) : model_(model) {}

  TOrbitModel Model() const { return model_; }
  void SetModel(TOrbitModel model) { model_ = model; }

  // terms may be null: the set then runs without them.
  std::unique_ptr<TPropagator> Make(const TSatElements& elements, const TMeanSetTerms* terms = nullptr) const;
  static std::unique_ptr<TPropagator> Make(TOrbitModel model, const TSatElements& elements,
                                           const TMeanSetTerms* terms = nullptr);

private:
  TOrbitModel model_;
};

// True when an Earth-fixed position lies inside the reference ellipsoid.
bool BelowSurface(const TVector& fixedPos);
