#include "orbit/propagate.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/placeframe.h"
#include "orbit/sincos.h"
#include "orbit/timebase.h"

namespace {

// The two semi-major axes for one mean motion differ by this factor: the
// cube root of 7.5369793e13 / (86400^2 mu / 4 pi^2).
constexpr double kPositionToDriftAxis = 0.99999119122690608630;

inline TVector Rotate(const TVector& v, TSinCos a) { return {v.x * a.c - v.y * a.s, v.x * a.s + v.y * a.c, v.z}; }

// sincos(x + d) from sincos(x): a short series for the small steps of the
// Newton iteration, a full evaluation otherwise.
inline TSinCos Turn(TSinCos sc, double x, double d) {
  if (std::fabs(d) >= 1e-2) return SinCos(x + d);
  double d2 = d * d;
  double sd = d * (1 - d2 / 6 * (1 - d2 / 20 * (1 - d2 / 42)));
  double cd = 1 - d2 / 2 * (1 - d2 / 12 * (1 - d2 / 30 * (1 - d2 / 56)));
  return {sc.s * cd + sc.c * sd, sc.c * cd - sc.s * sd};
}

struct TAdvance {
  double driftAxis;  // semi-major axis from mu and the epoch mean motion
};

// The element advance with the inclination's cosine supplied, so a caller
// that also needs it for the orbit plane computes it once.
TAdvance Advance(double t, const TSatElements& src, double cosI, TSatElements& out) {
  // Everything is read before out is written: out may be src itself.
  double dt = t - src.Epoch;
  double n = src.MeanMotion;
  double e = src.Eccentricity;
  double decay = src.Decay;
  double node = src.AscNode, perigee = src.ArgPerigee, anomaly = src.MeanAnomaly, rev = src.Revolution;
  double period = 86400 / n;
  double a = Power(period * period * kMu / (4 * kPi * kPi), 1.0 / 3);
  double ratio = kDriftEarthRadius / a;
  double q = 1 - e * e;
  double k = ratio * ratio * ratio * std::sqrt(ratio) * kDriftDegPerDay / (q * q) * kDegToRad;
  out = src;
  out.Epoch = t;
  out.MeanMotion = n + decay * dt;
  out.AscNode = node - dt * k * cosI;
  out.ArgPerigee = perigee + dt * k * (2.5 * cosI * cosI - 0.5);
  out.MeanAnomaly = NormAngle(kTwoPi * (n * dt + decay * dt * dt) + anomaly);
  // The orbit number the advanced mean anomaly has reached.
  out.Revolution = rev + out.MeanAnomaly / kTwoPi;
  return {a};
}

// The position's semi-major axis (7.5369793e13 / n^2)^(1/3); from the drift
// axis of the epoch mean motion n0 when the decay has changed n only a little.
inline double PositionAxis(double n, double n0, double driftAxis) {
  if (driftAxis > 0) {
    double x = n0 / n - 1;
    if (std::fabs(x) < 1e-4) {
      // (1 + x)^(2/3) to x^4: far below rounding for |x| < 1e-4.
      double f = 1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 + x * (-7.0 / 243))));
      return driftAxis * kPositionToDriftAxis * f;
    }
  }
  return Power(kSemiMajorFactor / (n * n), 1.0 / 3);
}

void Solve(const TSatElements& el, TSinCos incl, double a, TSatState& st) {
  st.Time = el.Epoch;
  double e = el.Eccentricity;
  double q = 1 - e * e;
  double s = std::sqrt(q);

  TSinCos w = SinCos(el.ArgPerigee);
  TSinCos node = SinCos(el.AscNode);
  TVector P{w.c * node.c - w.s * node.s * incl.c, w.c * node.s + w.s * node.c * incl.c, w.s * incl.s};
  TVector Q{-w.s * node.c - w.c * node.s * incl.c, -w.s * node.s + w.c * node.c * incl.c, w.c * incl.s};

  // Newton on Kepler's equation from a second-order start; the sine, cosine
  // and D of the last tested E are the ones used. The step bound only ends
  // hopeless cases (e near 1, or invalid elements).
  double M = el.MeanAnomaly;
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

  double speed = std::sqrt(kMu / (a * q));
  double invD = 1 / D;
  double cosNu = (ec.c - e) * invD;
  double sinNu = s * ec.s * invD;
  double vx = -speed * sinNu;
  double vy = speed * (e + cosNu);
  st.Vel = {vx * P.x + vy * Q.x, vx * P.y + vy * Q.y, vx * P.z + vy * Q.z};

  TSinCos theta = SinCos(SiderealAngle(st.Time));
  st.FixedPos = Rotate(st.Pos, {-theta.s, theta.c});
}

}  // namespace

TVector InertialToFixed(const TVector& v, double t) {
  TSinCos theta = SinCos(SiderealAngle(t));
  return Rotate(v, {-theta.s, theta.c});
}

TVector FixedToInertial(const TVector& v, double t) { return Rotate(v, SinCos(SiderealAngle(t))); }

TSatElements UpdateElements(double t, const TSatElements& source) {
  TSatElements out;
  Advance(t, source, std::cos(source.Inclination), out);
  return out;
}

TSatState SolveKepler(const TSatElements& advanced) {
  TSatState st;
  double n = advanced.MeanMotion;
  Solve(advanced, SinCos(advanced.Inclination), Power(kSemiMajorFactor / (n * n), 1.0 / 3), st);
  return st;
}

void ComputeHeading(TSatState& state) {
  TVector neu = ToNEU(PlaceFrame(state.Pos), state.Vel);
  double h = ArcTan2(neu.y, neu.x);
  state.Heading = h < 0 ? h + kTwoPi : h;
}

void ComputeState(const TSatElements& elements, double t, TSatState& state, TSatElements& advanced) {
  TSinCos incl = SinCos(elements.Inclination);
  double n0 = elements.MeanMotion;
  TAdvance adv = Advance(t, elements, incl.c, advanced);
  Solve(advanced, incl, PositionAxis(advanced.MeanMotion, n0, adv.driftAxis), state);
  ComputeHeading(state);
}
