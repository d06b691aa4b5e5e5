#include "orbit/propagate.h"

#include <algorithm>
#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/placeframe.h"
#include "orbit/propagator.h"
#include "orbit/propagators.h"
#include "orbit/scanstep.h"
#include "orbit/sincos.h"
#include "orbit/stepblock.h"
#include "orbit/timebase.h"

namespace {

// The two semi-major axes for one mean motion differ by this factor: the
// cube root of 7.5369793e13 / (86400^2 mu / 4 pi^2).
constexpr double kPositionToDriftAxis = 0.99999119122690608630;

// Motion bounds are given only up to this eccentricity: below it Newton's
// iteration from its start always stops by its tolerance, well inside its
// step limit, so every located position is near Kepler's solution.
constexpr double kBoundedEccentricity = 0.9;

inline TVector Rotate(const TVector& v, TSinCos a) { return {v.x * a.c - v.y * a.s, v.x * a.s + v.y * a.c, v.z}; }

// sincos(x + d) from sincos(x): cheap for the small steps of the Newton
// iteration, a full evaluation for the first large ones.
inline TSinCos Turn(TSinCos sc, double x, double d) {
  return std::fabs(d) <= kSmallStep ? SinCosAfterStep(sc, d) : SinCos(x + d);
}

// Constants of the orbit that depend only on the inclination, the
// eccentricity and the mean motion at the epoch.
struct TDerived {
  double sinI = 0, cosI = 0;
  double driftAxis = 0;     // semi-major axis from the gravitational parameter, km
  double q = 0, rootQ = 0;  // 1 - e^2 and its square root
  double axis0 = 0;         // the position's semi-major axis at the epoch mean motion, km
  double speed0 = 0;        // the speed factor at that axis, km/s
  double nodeRate = 0;      // node drift, rad/day
  double perigeeRate = 0;   // perigee drift, rad/day
  double meanMotion = 0;    // the epoch mean motion they were made for
};

TDerived Derive(const TSatElements& el) {
  TDerived d;
  double n = el.MeanMotion;
  double e = el.Eccentricity;
  TSinCos incl = SinCos(el.Inclination);
  double period = 86400 / n;
  double a = Power(period * period * kMu / (4 * kPi * kPi), 1.0 / 3);
  double ratio = kDriftEarthRadius / a;
  double q = 1 - e * e;
  double k = ratio * ratio * ratio * std::sqrt(ratio) * kDriftDegPerDay / (q * q) * kDegToRad;
  d.sinI = incl.s;
  d.cosI = incl.c;
  d.driftAxis = a;
  d.q = q;
  d.rootQ = std::sqrt(q);
  d.axis0 = a * kPositionToDriftAxis;
  d.speed0 = std::sqrt(kMu / (d.axis0 * q));
  d.nodeRate = k * incl.c;
  d.perigeeRate = k * (2.5 * incl.c * incl.c - 0.5);
  d.meanMotion = n;
  return d;
}

// The four elements that move with time, advanced to t.
struct TMoving {
  double meanMotion, node, perigee, anomaly;
};

inline TMoving Moving(double t, const TSatElements& src, double nodeRate, double perigeeRate) {
  double dt = t - src.Epoch;
  double n = src.MeanMotion;
  double decay = src.Decay;
  return {n + decay * dt, src.AscNode - dt * nodeRate, src.ArgPerigee + dt * perigeeRate,
          NormAngle(kTwoPi * (n * dt + decay * dt * dt) + src.MeanAnomaly)};
}

void Advance(double t, const TSatElements& src, const TDerived& d, TSatElements& out) {
  // Everything is read before out is written: out may be src itself.
  TMoving m = Moving(t, src, d.nodeRate, d.perigeeRate);
  double rev = src.Revolution;
  if (&out != &src) {
    out.Name = src.Name;
    out.Catalog = src.Catalog;
    out.Inclination = src.Inclination;
    out.Eccentricity = src.Eccentricity;
    out.Decay = src.Decay;
  }
  out.Epoch = t;
  out.MeanMotion = m.meanMotion;
  out.AscNode = m.node;
  out.ArgPerigee = m.perigee;
  out.MeanAnomaly = m.anomaly;
  // The orbit number the advanced mean anomaly has reached.
  out.Revolution = rev + out.MeanAnomaly / kTwoPi;
}

// The size of the ellipse at mean motion n: semi-major axis
// (7.5369793e13 / n^2)^(1/3) and speed factor sqrt(mu / (a q)).
struct TShape {
  double a, speed, q, rootQ;
};

inline double SemiMajorAxis(double n) { return Power(kSemiMajorFactor / (n * n), 1.0 / 3); }
inline double SpeedFactor(double a, double q) { return std::sqrt(kMu / (a * q)); }

TShape Shape(double n, double e) {
  TShape sh;
  sh.a = SemiMajorAxis(n);
  sh.q = 1 - e * e;
  sh.rootQ = std::sqrt(sh.q);
  sh.speed = SpeedFactor(sh.a, sh.q);
  return sh;
}

// The same from the epoch's derived constants, while the decay has changed
// the mean motion only a little: (n0/n)^(2/3) and its root as short series.
TShape Shape(double n, double e, const TDerived& d) {
  double x = d.meanMotion / n - 1;
  // Both to x^5: the next terms are below 1e-19 for |x| < 1e-3, which covers
  // the decay of weeks and months after the epoch.
  if (!(std::fabs(x) < 1e-3)) return Shape(n, e);
  double grow = 1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 + x * (-7.0 / 243 + x * (14.0 / 729)))));
  double slow = 1 + x * (-1.0 / 3 + x * (2.0 / 9 + x * (-14.0 / 81 + x * (35.0 / 243 + x * (-91.0 / 729)))));
  return {d.axis0 * grow, d.speed0 * slow, d.q, d.rootQ};
}

// What the velocity needs from the position's solution.
struct TPlane {
  TVector P, Q;
  TSinCos ec;  // sine and cosine of the eccentric anomaly
  double D;    // 1 - e cos E
};

// Pos and FixedPos from the moving elements; theta is the sine and cosine
// of the sidereal angle at their time. Always inlined: with three callers
// the compiler made it a call, whose arguments went through memory, and
// StateAt lost a tenth of its speed.
[[gnu::always_inline]] inline void SolvePosition(double e, double perigee, double nodeAngle, double M, TSinCos incl, const TShape& shape,
                          TSinCos theta, TPlane& plane, TSatState& st) {
  double a = shape.a;
  double s = shape.rootQ;

  TSinCos w = SinCos(perigee);
  TSinCos node = SinCos(nodeAngle);
  TVector P{w.c * node.c - w.s * node.s * incl.c, w.c * node.s + w.s * node.c * incl.c, w.s * incl.s};
  TVector Q{-w.s * node.c - w.c * node.s * incl.c, -w.s * node.s + w.c * node.c * incl.c, w.c * incl.s};

  // Newton on Kepler's equation from a second-order start; the sine, cosine
  // and D of the last tested E are the ones used. The step bound only ends
  // hopeless cases (e near 1, or invalid elements).
  TSinCos m = SinCos(M);
  double delta = e * m.s + (e * e / 2) * (2 * m.s * m.c);
  double E = M + delta;
  TSinCos ec = Turn(m, M, delta);
  double D;
  for (int step = 1;; ++step) {
    D = 1 - e * ec.c;
    double g = E - e * ec.s - M;
    if (std::fabs(g) <= kKeplerTolerance || step >= kKeplerMaxSteps) break;
    double d = -g / D;
    ec = Turn(ec, E, d);
    E += d;
  }

  double X = a * (ec.c - e);
  double Y = a * s * ec.s;
  st.Pos = {X * P.x + Y * Q.x, X * P.y + Y * Q.y, X * P.z + Y * Q.z};
  st.FixedPos = Rotate(st.Pos, {-theta.s, theta.c});
  plane = {P, Q, ec, D};
}

inline void SolveVelocity(double e, const TShape& shape, const TPlane& plane, TSatState& st) {
  double s = shape.rootQ;
  double speed = shape.speed;
  double invD = 1 / plane.D;
  double cosNu = (plane.ec.c - e) * invD;
  double sinNu = s * plane.ec.s * invD;
  double vx = -speed * sinNu;
  double vy = speed * (e + cosNu);
  const TVector& P = plane.P;
  const TVector& Q = plane.Q;
  st.Vel = {vx * P.x + vy * Q.x, vx * P.y + vy * Q.y, vx * P.z + vy * Q.z};
}

void Solve(const TSatElements& el, TSinCos incl, const TShape& shape, TSatState& st) {
  st.Time = el.Epoch;
  TPlane plane;
  SolvePosition(el.Eccentricity, el.ArgPerigee, el.AscNode, el.MeanAnomaly, incl, shape,
                SinCos(SiderealAngle(st.Time)), plane, st);
  SolveVelocity(el.Eccentricity, shape, plane, st);
}

// Elements a model can carry: a mean motion above 0 and an eccentricity in
// [0, 1), all finite.
bool Carried(const TSatElements& e) {
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.ArgPerigee, e.MeanAnomaly, e.Decay, e.Revolution})
    if (!std::isfinite(v)) return false;
  return e.MeanMotion > 0 && std::isfinite(e.MeanMotion) && e.Eccentricity >= 0 && e.Eccentricity < 1;
}

// The height test as one sum: 1 or more outside the ellipsoid; below 1
// inside it, and not a number for a position that is none.
inline double Ellipsoid(const TVector& p) { return (p.x * p.x + p.y * p.y) * kInvEquator2 + p.z * p.z * kInvPole2; }

TOrbitFault SlowFault(bool carried, double meanMotion, double ellipsoid) {
  if (!carried) return TOrbitFault::Invalid;
  if (!(meanMotion > 0)) return TOrbitFault::Decayed;
  return ellipsoid < 1 ? TOrbitFault::Decayed : TOrbitFault::Invalid;
}

// One test on the path of every step; the reason only when it fails.
inline TOrbitFault Fault(bool carried, double meanMotion, double w) {
  if (carried && meanMotion > 0 && w >= 1) return TOrbitFault::None;
  return SlowFault(carried, meanMotion, w);
}

class TClassicPropagator final : public TPropagator {
public:
  explicit TClassicPropagator(const TSatElements& source)
      : TPropagator(source), d_(Derive(source)), carried_(Carried(source)) {
    // As SolveKepler takes them, from the inclination of the advanced copy.
    TSinCos incl = SinCos(source_.Inclination);
    stepSinI_ = incl.s;
    stepCosI_ = incl.c;
    // What every block of steps shares, set once.
    TStepBlockJob& job = job_;
    job.epoch = source_.Epoch;
    job.meanMotion = source_.MeanMotion;
    job.decay = source_.Decay;
    job.node = source_.AscNode;
    job.perigee = source_.ArgPerigee;
    job.anomaly = source_.MeanAnomaly;
    job.nodeRate = d_.nodeRate;
    job.perigeeRate = d_.perigeeRate;
    job.e = source_.Eccentricity;
    job.sinI = stepSinI_;
    job.cosI = stepCosI_;
    // As Shape makes them: they depend on the eccentricity alone.
    stepQ_ = 1 - source_.Eccentricity * source_.Eccentricity;
    job.rootQ = std::sqrt(stepQ_);
  }

  TOrbitModel Model() const override { return TOrbitModel::Classic; }

  TOrbitFault StateAt(double t, TSatState& state, TSatElements& block) const override {
    Advance(t, source_, d_, block);
    Solve(block, {d_.sinI, d_.cosI}, Shape(block.MeanMotion, block.Eccentricity, d_), state);
    ComputeHeading(state);
    return Fault(carried_, block.MeanMotion, Ellipsoid(state.FixedPos));
  }

  TSatElements ElementsAt(double t) const override {
    TSatElements out;
    Advance(t, source_, d_, out);
    return out;
  }

  TOrbitFault Locate(double t, const TEarthTurn& turn, TSatState& state) override {
    TMoving m = Moving(t, source_, d_.nodeRate, d_.perigeeRate);
    Reshape(m.meanMotion);
    state.Time = t;
    SolvePosition(source_.Eccentricity, m.perigee, m.node, m.anomaly, {stepSinI_, stepCosI_}, shape_,
                  {turn.sinTheta, turn.cosTheta}, plane_, state);
    return Fault(carried_, m.meanMotion, Ellipsoid(state.FixedPos));
  }

  // The ellipse from the epoch's constants by the short series StateAt
  // uses: within a few units in the last place of the one exp and log make,
  // without them.
  TVector LocateNear(double t, const TEarthTurn& turn) override {
    TMoving m = Moving(t, source_, d_.nodeRate, d_.perigeeRate);
    TShape shape = Shape(m.meanMotion, source_.Eccentricity, d_);
    TPlane plane;
    TSatState state;
    SolvePosition(source_.Eccentricity, m.perigee, m.node, m.anomaly, {stepSinI_, stepCosI_}, shape,
                  {turn.sinTheta, turn.cosTheta}, plane, state);
    return state.FixedPos;
  }

  bool PlaneAt(double t, const TEarthTurn& turn, TVector& normal) const override {
    if (!carried_) return false;
    const double node = Moving(t, source_, d_.nodeRate, d_.perigeeRate).node;
    normal = OrbitNormal(stepSinI_, stepCosI_, node, turn);
    return true;
  }

  void Complete(TSatState& state) override {
    SolveVelocity(source_.Eccentricity, shape_, plane_, state);
    ComputeHeading(state);
  }

  void LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TOrbitFault* faults,
                  TStepBuild build) override {
    TStepBlockJob& job = job_;
    for (int i = 0; i < kStepLanes; ++i) {
      job.t[i] = t[i];
      job.thetaS[i] = turns[i].sinTheta;
      job.thetaC[i] = turns[i].cosTheta;
      // The mean motion as Moving has it. Only the axis is needed for the
      // position; the speed waits for the lanes that are completed.
      double n = source_.MeanMotion + source_.Decay * (t[i] - source_.Epoch);
      if (!(axisValid_ && n == axisN_)) {
        axisA_ = SemiMajorAxis(n);
        axisN_ = n;
        axisValid_ = true;
      }
      job.a[i] = axisA_;
    }
    LocateStepBlock(job, block_, build);
    for (int i = 0; i < kStepLanes; ++i) {
      TSatState& st = states[i];
      st.Time = t[i];
      st.Pos = {block_.pos[0][i], block_.pos[1][i], block_.pos[2][i]};
      st.FixedPos = {block_.fixed[0][i], block_.fixed[1][i], block_.fixed[2][i]};
      faults[i] = Fault(carried_, block_.meanMotion[i], block_.ellipsoid[i]);
    }
  }

  void CompleteLane(int lane, TSatState& state) override {
    auto i = static_cast<std::size_t>(lane);
    TPlane plane{{block_.P[0][i], block_.P[1][i], block_.P[2][i]},
                 {block_.Q[0][i], block_.Q[1][i], block_.Q[2][i]},
                 {block_.sinE[i], block_.cosE[i]},
                 block_.D[i]};
    double a = job_.a[i];
    TShape shape{a, SpeedFactor(a, stepQ_), stepQ_, job_.rootQ};
    SolveVelocity(source_.Eccentricity, shape, plane, state);
    ComputeHeading(state);
  }

  // Along the path of the exact solution of Kepler's equation the position
  // a (u(E)) with u = (cos E - e) P + sqrt(1 - e^2) sin E Q, |u| <= 1 + e
  // and |du/dE| <= 1, moves through:
  //   the axis's change, |da/dt| (1 + e), a = (K / n^2)^(1/3);
  //   the anomaly, a |dM/dt| / (1 - e cos E) <= a |dM/dt| / (1 - e);
  //   the plane's turn and the Earth's, a (1 + e) times their rates.
  // A located position strays from it by Newton's tolerance on E, at most
  // tolerance / (1 - e), by rounding, and by the sidereal angle's step of
  // under 1e-7 rad at midnight.
  bool BoundMotion(double t0, double t1, TMotionBound& bound) const override {
    const double e = source_.Eccentricity;
    if (!carried_ || !(e <= kBoundedEccentricity) || !(t0 <= t1) || !std::isfinite(t1)) return false;
    const double n = source_.MeanMotion, decay = source_.Decay;
    const double dt0 = t0 - source_.Epoch, dt1 = t1 - source_.Epoch;
    // Linear in t, and the rounded sums keep their order: the ends bound it.
    const double n0 = n + decay * dt0, n1 = n + decay * dt1;
    const double nLo = std::min(n0, n1), nHi = std::max(n0, n1);
    if (!(nLo > 0) || !std::isfinite(nHi)) return false;
    constexpr double kSafe = 1 + 1e-6;
    const double aHi = SemiMajorAxis(nLo) * kSafe, aLo = SemiMajorAxis(nHi) / kSafe;
    const double anomalyRate = kTwoPi * std::max(std::fabs(n + 2 * decay * dt0), std::fabs(n + 2 * decay * dt1));
    const double axisRate = (2.0 / 3) * aHi / nLo * std::fabs(decay);
    const double turnRate = std::fabs(d_.nodeRate) + std::fabs(d_.perigeeRate) + kSiderealRate;
    const double reach = aHi * (1 + e);
    bound.speed = (axisRate * (1 + e) + aHi * anomalyRate / (1 - e) + reach * turnRate) * kSafe;
    bound.slack = aHi * 2 * kKeplerTolerance / (1 - e) + reach * 1e-6 + 1e-3;
    // The path's radius a |u| lies between perigee and apogee.
    bound.low = aLo * (1 - e);
    bound.high = reach;
    // The ellipse lies in the plane of the inclination and the node, which
    // drifts at the node's rate and turns with the Earth; the rounding of
    // the plane's vectors and the sidereal angle's step stay under 1e-6.
    bound.planeRate = (std::fabs(d_.nodeRate) + kSiderealRate) * kSafe;
    bound.planeSlack = 1e-6;
    // Every located position clear of the ellipsoid, whose equatorial
    // radius is its largest: the perigee less the slack is outside it.
    if (!(aLo * (1 - e) - bound.slack > kEarthRadius * kSafe)) return false;
    return std::isfinite(bound.speed) && std::isfinite(bound.slack);
  }

private:
  // The ellipse is remade only when the decay has changed the mean motion.
  void Reshape(double n) {
    if (shapeValid_ && n == shapeN_) return;
    shape_ = Shape(n, source_.Eccentricity);
    shapeN_ = n;
    shapeValid_ = true;
  }

  TDerived d_;
  bool carried_;
  double stepSinI_ = 0, stepCosI_ = 0;
  // The ellipse at the mean motion it was last made for.
  double shapeN_ = 0;
  TShape shape_{};
  bool shapeValid_ = false;
  // From the last Locate, for Complete.
  TPlane plane_{};
  // From the last LocateFour, for CompleteLane.
  TStepBlockJob job_{};
  TStepBlockOut block_{};
  double stepQ_ = 0;
  // The axis of the mean motion it was last made for.
  double axisN_ = 0, axisA_ = 0;
  bool axisValid_ = false;
};

}  // namespace

TVector InertialToFixed(const TVector& v, double t) {
  TSinCos theta = SinCos(SiderealAngle(t));
  return Rotate(v, {-theta.s, theta.c});
}

TVector FixedToInertial(const TVector& v, double t) { return Rotate(v, SinCos(SiderealAngle(t))); }

TSatElements UpdateElements(double t, const TSatElements& source) {
  TSatElements out;
  Advance(t, source, Derive(source), out);
  return out;
}

TSatState SolveKepler(const TSatElements& advanced) {
  TSatState st;
  Solve(advanced, SinCos(advanced.Inclination), Shape(advanced.MeanMotion, advanced.Eccentricity), st);
  return st;
}

void ComputeHeading(TSatState& state) {
  const TVector& r = state.Pos;
  const TVector& v = state.Vel;
  double p2 = r.x * r.x + r.y * r.y;
  double east, north;
  if (p2 > 0) {
    // North and east of the velocity at the place, both scaled by the same
    // positive factor, which leaves the angle as it is and saves the
    // divisions: with t = tan(latitude) = z / (p (1 - e^2)),
    // east ~ (x vy - y vx) sqrt(1 + t^2) p and north ~ p^2 vz - t p (x vx + y vy).
    double zk = r.z * kInvOneMinusE2;
    east = (r.x * v.y - r.y * v.x) * std::sqrt(p2 + zk * zk);
    north = p2 * v.z - zk * (r.x * v.x + r.y * v.y);
  } else {
    TVector neu = ToNEU(PlaceFrame(r), v);
    north = neu.x;
    east = neu.y;
  }
  double h = ArcTan2(east, north);
  state.Heading = h < 0 ? h + kTwoPi : h;
}

void ComputeState(const TSatElements& elements, double t, TSatState& state, TSatElements& advanced) {
  // advanced may be elements itself: the constants are taken first.
  const TDerived d = Derive(elements);
  Advance(t, elements, d, advanced);
  Solve(advanced, {d.sinI, d.cosI}, Shape(advanced.MeanMotion, advanced.Eccentricity, d), state);
  ComputeHeading(state);
}

TEarthTurn EarthTurn(double t) {
  TSinCos theta = SinCos(SiderealAngle(t));
  return {theta.s, theta.c};
}

TVector FixedToInertial(const TVector& v, const TEarthTurn& turn) { return Rotate(v, {turn.sinTheta, turn.cosTheta}); }

bool BelowSurface(const TVector& p) { return Ellipsoid(p) < 1; }

std::unique_ptr<TPropagator> MakeClassicPropagator(const TSatElements& elements) {
  return std::make_unique<TClassicPropagator>(elements);
}
