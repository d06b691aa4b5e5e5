#include "orbit/propagate.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/placeframe.h"
#include "orbit/timebase.h"

namespace {

struct TSinCos {
  double s, c;
};

// One call for both; the compiler turns the pair into a single sincos.
inline TSinCos SinCos(double x) { return {std::sin(x), std::cos(x)}; }

inline TVector Rotate(const TVector& v, TSinCos a) {
  return {v.x * a.c - v.y * a.s, v.x * a.s + v.y * a.c, v.z};
}

// The element advance with the inclination's cosine supplied, so a caller
// that also needs it for the orbit plane computes it once.
void Advance(double t, const TSatElements& src, double cosI, TSatElements& out) {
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
}

void Solve(const TSatElements& el, TSinCos incl, TSatState& st) {
  st.Time = el.Epoch;
  double n = el.MeanMotion;
  double e = el.Eccentricity;
  double a = Power(kSemiMajorFactor / (n * n), 1.0 / 3);
  double q = 1 - e * e;
  double s = std::sqrt(q);

  TSinCos w = SinCos(el.ArgPerigee);
  TSinCos node = SinCos(el.AscNode);
  TVector P{w.c * node.c - w.s * node.s * incl.c, w.c * node.s + w.s * node.c * incl.c, w.s * incl.s};
  TVector Q{-w.s * node.c - w.c * node.s * incl.c, -w.s * node.s + w.c * node.c * incl.c, w.c * incl.s};

  // Newton on Kepler's equation from a second-order start; the values of the
  // last tested E are the ones used.
  double M = el.MeanAnomaly;
  TSinCos m = SinCos(M);
  double E = M + e * m.s + (e * e / 2) * (2 * m.s * m.c);
  double cosE, sinE, D;
  for (int step = 0;; ++step) {
    TSinCos ec = SinCos(E);
    cosE = ec.c;
    sinE = ec.s;
    D = 1 - e * cosE;
    double g = E - e * sinE - M;
    if (std::fabs(g) <= kKeplerTolerance || step + 1 >= kKeplerMaxSteps) break;
    E -= g / D;
  }

  double X = a * (cosE - e);
  double Y = a * s * sinE;
  st.Pos = {X * P.x + Y * Q.x, X * P.y + Y * Q.y, X * P.z + Y * Q.z};

  double speed = std::sqrt(kMu / (a * q));
  double cosNu = (cosE - e) / D;
  double sinNu = s * sinE / D;
  double vx = -speed * sinNu;
  double vy = speed * (e + cosNu);
  st.Vel = {vx * P.x + vy * Q.x, vx * P.y + vy * Q.y, vx * P.z + vy * Q.z};

  TSinCos theta = SinCos(SiderealAngle(st.Time));
  st.FixedPos = Rotate(st.Pos, {-theta.s, theta.c});
}

}  // namespace

TVector InertialToFixed(const TVector& v, double t) { return RotateZ(v, -SiderealAngle(t)); }
TVector FixedToInertial(const TVector& v, double t) { return RotateZ(v, SiderealAngle(t)); }

TSatElements UpdateElements(double t, const TSatElements& source) {
  TSatElements out;
  Advance(t, source, std::cos(source.Inclination), out);
  return out;
}

TSatState SolveKepler(const TSatElements& advanced) {
  TSatState st;
  Solve(advanced, SinCos(advanced.Inclination), st);
  return st;
}

void ComputeHeading(TSatState& state) {
  TVector neu = ToNEU(PlaceFrame(state.Pos), state.Vel);
  double h = ArcTan2(neu.y, neu.x);
  state.Heading = h < 0 ? h + kTwoPi : h;
}

void ComputeState(const TSatElements& elements, double t, TSatState& state, TSatElements& advanced) {
  TSinCos incl = SinCos(elements.Inclination);
  Advance(t, elements, incl.c, advanced);
  Solve(advanced, incl, state);
  ComputeHeading(state);
}
