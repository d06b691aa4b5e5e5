/*
 * Adds the deep-space secular drift to the mean elements and, for resonant orbits, integrates the
 * resonant angle and mean motion from the epoch in steps of 720 minutes. Rates reads the phases
 * InitPhases sets, and Step calls it on each new state, so a state carries the derivatives the
 * next step needs. After takes states from the shared tables ahead and behind, and Secular covers
 * the time left past a step with a Taylor expansion.
 */
#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_angle.h"
#include "orbit/sgp4_deep.h"

namespace {

constexpr double kRptim = 4.37526908801129966e-3;  // earth's rotation, radians per minute
constexpr double kStep = 720;                      // integrator step, minutes
constexpr double kHalfStepSq = kStep * kStep / 2;

// Sines and cosines of sums of angles from those of the angles.
TSinCos Turn(TSinCos a, TSinCos b) { return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s}; }
TSinCos TurnBack(TSinCos a, TSinCos b) { return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s}; }
TSinCos Twice(TSinCos a) { return {2 * a.s * a.c, a.c * a.c - a.s * a.s}; }

}  // namespace

void TSgp4Deep::InitPhases() {
  // One-day terms: angles l - 0.131, 2 (l - 2.884), 3 (l - 0.374); half-day
  // terms: g22, g32, g44, g52, g54.
  const double one[] = {0.13130908, 2.8843198, 0.37448087};
  const double half[] = {5.7686396, 0.95240898, 1.8014998, 1.0508330, 4.4108898};
  const double* angles = irez == 1 ? one : half;
  int count = irez == 1 ? 3 : 5;
  for (int i = 0; i < count; ++i) {
    TSinCos sc = SinCos(angles[i]);
    // Kept as the sine and cosine of the negated angle, so Turn(l, phase[i]) gives l minus the
    // angle without another sine call.
    phase[i] = {-sc.s, sc.c};
  }
}

void TSgp4Deep::Rates(TSgp4ResonanceStep& s, double atime) const {
  double xndt, xnddt;
  TSinCos l = SinCos(s.xli);
  if (irez == 1) {
    TSinCos a1 = Turn(l, phase[0]);
    TSinCos a2 = Twice(Turn(l, phase[1]));
    TSinCos a6 = Turn(l, phase[2]);
    TSinCos a3 = Turn(Twice(a6), a6);
    xndt = del1 * a1.s + del2 * a2.s + del3 * a3.s;
    xnddt = del1 * a1.c + 2 * del2 * a2.c + 3 * del3 * a3.c;
  } else {
    // w is the argument of perigee, moving at its near-earth rate.
    TSinCos w = SinCos(argpo + argpdot * atime), w2 = Twice(w), l2 = Twice(l);
    TSinCos a22 = Turn(l, phase[0]), a32 = Turn(l, phase[1]), a44 = Turn(l2, phase[2]);
    TSinCos a52 = Turn(l, phase[3]), a54 = Turn(l2, phase[4]);
    TSinCos t2201 = Turn(w2, a22), t3210 = Turn(w, a32), t3222 = TurnBack(a32, w), t4410 = Turn(w2, a44);
    TSinCos t5220 = Turn(w, a52), t5232 = TurnBack(a52, w), t5421 = Turn(w, a54), t5433 = TurnBack(a54, w);
    xndt = d2201 * t2201.s + d2211 * a22.s + d3210 * t3210.s + d3222 * t3222.s + d4410 * t4410.s +
           d4422 * a44.s + d5220 * t5220.s + d5232 * t5232.s + d5421 * t5421.s + d5433 * t5433.s;
    xnddt = d2201 * t2201.c + d2211 * a22.c + d3210 * t3210.c + d3222 * t3222.c + d5220 * t5220.c +
            d5232 * t5232.c + 2 * (d4410 * t4410.c + d4422 * a44.c + d5421 * t5421.c + d5433 * t5433.c);
  }
  s.xndt = xndt;
  // Chain rule: the cosine sums are derivatives by xli, hence the factors 2 and 3 on terms in
  // twice and three times the angle, and the angle's own rate makes them derivatives by time. The
  // perigee's slow motion is left out of them.
  s.xnddt = xnddt * (s.xni + xfact);
}

// One step of the integrator: second order in the step, with the rates at
// its start.
TSgp4ResonanceStep TSgp4Deep::Step(const TSgp4ResonanceStep& s, double atime, double delt) const {
  double xldot = s.xni + xfact;
  // The half square is the same both ways, so only the first-order terms change sign with delt;
  // delt must be plus or minus kStep.
  TSgp4ResonanceStep next{s.xli + xldot * delt + s.xndt * kHalfStepSq, s.xni + s.xndt * delt + s.xnddt * kHalfStepSq};
  Rates(next, atime + delt);
  return next;
}

long TSgp4Deep::WholeSteps(double t) {
  // The integrator steps while at least one full step remains.
  double span = std::fabs(t);
  // The quotient is rounded, so the loops settle n by the remainder: t = -1500 gives 2 with 60
  // left over, and exactly 720 gives 1.
  long n = static_cast<long>(span / kStep);
  while (n > 0 && span - n * kStep < 0) --n;
  while (span - (n + 1) * kStep >= 0) ++n;
  return n;
}

TSgp4ResonanceStep TSgp4Deep::After(long n, bool forward, double& atime) const {
  double delt = forward ? kStep : -kStep;
  const TSgp4KeptSteps& kept = forward ? ahead : behind;
  // Steps beyond kKept are not stored; each call integrates them again from the last kept state.
  int k = n < kKept ? static_cast<int>(n) : kKept;
  // State k is ready only once the count exceeds k. Several threads may get here together; FillTo
  // reads the count again under its lock.
  if (k >= kept.Filled()) {
    kept.FillTo(k, [this, delt](const TSgp4ResonanceStep& s, int i) {
      return Step(s, static_cast<double>(i) * delt, delt);
    });
  }
  TSgp4ResonanceStep s = kept[k];
  atime = static_cast<double>(k) * delt;
  for (long j = k; j < n; ++j) {
    s = Step(s, atime, delt);
    atime += delt;
  }
  return s;
}

void TSgp4Deep::Secular(double t, TSgp4MeanState& m) const {
  m.em += dedt * t;
  m.inclm += didt * t;
  m.argpm += domdt * t;
  m.nodem += dnodt * t;
  m.mm += dmdt * t;
  if (irez == 0) return;

  double atime;
  TSgp4ResonanceStep s = StepTowards(t, atime);
  double xndt = s.xndt, xnddt = s.xnddt;
  double xldot = s.xni + xfact;
  double ft = t - atime;
  double nm = s.xni + xndt * ft + xnddt * ft * ft * 0.5;
  double xl = s.xli + xldot * ft + xndt * ft * ft * 0.5;
  double theta = RemTwoPi(gsto + t * kRptim);
  // The mean anomaly comes back out of the resonant angle, replacing the linear drift added above.
  // It uses the node and perigee already moved to t, so those updates must come first.
  if (irez == 1)
    m.mm = xl - m.nodem - m.argpm + theta;
  else
    m.mm = xl - 2 * m.nodem + 2 * theta;
  // Not simplified to nm: the rounding of the difference can show in the last bits.
  m.nm = no + (nm - no);
}
