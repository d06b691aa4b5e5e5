#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_deep.h"

namespace {

constexpr double kRptim = 4.37526908801129966e-3;  // earth's rotation, radians per minute
constexpr double kStep = 720;                      // integrator step, minutes
constexpr double kHalfStepSq = kStep * kStep / 2;

}  // namespace

void TSgp4Deep::Rates(const TSgp4ResonanceStep& s, double atime, double& xndt, double& xnddt) const {
  double xli = s.xli;
  if (irez == 1) {
    constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
    xndt = del1 * std::sin(xli - fasx2) + del2 * std::sin(2 * (xli - fasx4)) + del3 * std::sin(3 * (xli - fasx6));
    xnddt = del1 * std::cos(xli - fasx2) + 2 * del2 * std::cos(2 * (xli - fasx4)) +
            3 * del3 * std::cos(3 * (xli - fasx6));
  } else {
    constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898;
    double xomi = argpo + argpdot * atime;
    double x2omi = xomi + xomi, x2li = xli + xli;
    xndt = d2201 * std::sin(x2omi + xli - g22) + d2211 * std::sin(xli - g22) + d3210 * std::sin(xomi + xli - g32) +
           d3222 * std::sin(-xomi + xli - g32) + d4410 * std::sin(x2omi + x2li - g44) +
           d4422 * std::sin(x2li - g44) + d5220 * std::sin(xomi + xli - g52) +
           d5232 * std::sin(-xomi + xli - g52) + d5421 * std::sin(xomi + x2li - g54) +
           d5433 * std::sin(-xomi + x2li - g54);
    xnddt = d2201 * std::cos(x2omi + xli - g22) + d2211 * std::cos(xli - g22) +
            d3210 * std::cos(xomi + xli - g32) + d3222 * std::cos(-xomi + xli - g32) +
            d5220 * std::cos(xomi + xli - g52) + d5232 * std::cos(-xomi + xli - g52) +
            2 * (d4410 * std::cos(x2omi + x2li - g44) + d4422 * std::cos(x2li - g44) +
                 d5421 * std::cos(xomi + x2li - g54) + d5433 * std::cos(-xomi + x2li - g54));
  }
  xnddt *= s.xni + xfact;
}

TSgp4ResonanceStep TSgp4Deep::Step(const TSgp4ResonanceStep& s, double atime, double delt) const {
  double xndt, xnddt;
  Rates(s, atime, xndt, xnddt);
  double xldot = s.xni + xfact;
  return {s.xli + xldot * delt + xndt * kHalfStepSq, s.xni + xndt * delt + xnddt * kHalfStepSq};
}

void TSgp4Deep::Secular(double t, TSgp4MeanState& m) const {
  m.em += dedt * t;
  m.inclm += didt * t;
  m.argpm += domdt * t;
  m.nodem += dnodt * t;
  m.mm += dmdt * t;
  if (irez == 0) return;

  // Whole steps from the epoch towards t: the integrator steps while at
  // least one full step remains.
  double span = std::fabs(t);
  long n = static_cast<long>(span / kStep);
  while (n > 0 && span - n * kStep < 0) --n;
  while (span - (n + 1) * kStep >= 0) ++n;
  double delt = t > 0 ? kStep : -kStep;
  const TSgp4ResonanceStep* kept = t > 0 ? ahead : behind;
  long k = n / kStride < kKept ? n / kStride : kKept;
  TSgp4ResonanceStep s = kept[k];
  double atime = static_cast<double>(k * kStride) * delt;
  for (long j = k * kStride; j < n; ++j) {
    s = Step(s, atime, delt);
    atime += delt;
  }

  double xndt, xnddt;
  Rates(s, atime, xndt, xnddt);
  double xldot = s.xni + xfact;
  double ft = t - atime;
  double nm = s.xni + xndt * ft + xnddt * ft * ft * 0.5;
  double xl = s.xli + xldot * ft + xndt * ft * ft * 0.5;
  double theta = std::fmod(gsto + t * kRptim, kTwoPi);
  if (irez == 1)
    m.mm = xl - m.nodem - m.argpm + theta;
  else
    m.mm = xl - 2 * m.nodem + 2 * theta;
  m.nm = no + (nm - no);
}
