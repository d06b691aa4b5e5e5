#include "orbit/sgp4.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_angle.h"
#include "orbit/sgp4_constants.h"
#include "orbit/sincos.h"

namespace {

constexpr double kJ3OverJ2 = kSgp4J3 / kSgp4J2;
constexpr double kRevPerDay = 1440 / kTwoPi;  // radians per minute to revolutions per day

constexpr double kMaxMinutes = 200 * 365.25 * 1440;

// To [0, 2pi); a tiny negative angle would round up to 2pi itself.
double Wrap(double a) {
  a = RemTwoPi(a);
  if (a < 0) a += kTwoPi;
  return a < kTwoPi ? a : 0;
}

}  // namespace

int TSgp4::Propagate(double t, TVector& pos, TVector& vel, TSgp4Mean* mean) const {
  if (error_ != kSgp4Ok) {
    pos = vel = TVector{};
    return error_;
  }
  if (!(std::fabs(t) <= kMaxMinutes)) return kSgp4BadTime;

  // Secular gravity and drag.
  double xmdf = mo_ + mdot_ * t;
  double argpdf = argpo_ + argpdot_ * t;
  double nodedf = nodeo_ + nodedot_ * t;
  double t2 = t * t;
  TSgp4MeanState m;
  m.argpm = argpdf;
  m.mm = xmdf;
  m.nodem = nodedf + nodecf_ * t2;
  double tempa = 1 - cc1_ * t;
  double tempe = bstar_ * cc4_ * t;
  double templ = t2cof_ * t2;
  if (!simple_) {
    TSinCos scm = SinCos(xmdf);
    double delomg = omgcof_ * t;
    double delmtemp = 1 + eta_ * scm.c;
    double delm = xmcof_ * (delmtemp * delmtemp * delmtemp - delmo_);
    double temp = delomg + delm;
    m.mm = xmdf + temp;
    m.argpm = argpdf - temp;
    double t3 = t2 * t, t4 = t3 * t;
    tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
    double sinmm = std::fabs(temp) <= kSmallStep ? SinCosAfterStep(scm, temp).s : SinCos(m.mm).s;
    tempe = tempe + bstar_ * cc5_ * (sinmm - sinmao_);
    templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
  }
  m.nm = no_;
  m.em = ecco_;
  m.inclm = inclo_;
  if (deep_) deepTerms_.Secular(t, m);

  // Written so that a value that is not a number fails too.
  if (!(m.nm > 0)) return kSgp4BadMeanMotion;
  // Only a resonance changes the mean motion from the epoch's, and only a
  // little: a = ao (no / nm)^(2/3) as a short binomial series then.
  double a = ao_;
  if (deep_ && deepTerms_.irez != 0) {
    double x = no_ / m.nm - 1;
    if (std::fabs(x) < 1e-3) {
      a = ao_ * (1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 + x * (-7.0 / 243 + x * (14.0 / 729))))));
    } else {
      double q = kSgp4Xke / m.nm;
      a = std::cbrt(q * q);
    }
  }
  double am = a * tempa * tempa;
  m.nm = kSgp4Xke / (am * std::sqrt(am));
  m.em -= tempe;
  if (!(m.em < 1 && m.em >= -0.001)) return kSgp4BadEccentricity;
  if (m.em < 1e-6) m.em = 1e-6;
  m.mm += no_ * templ;
  double xlm = m.mm + m.argpm + m.nodem;
  m.nodem = RemTwoPi(m.nodem);
  m.argpm = RemTwoPi(m.argpm);
  xlm = RemTwoPi(xlm);
  m.mm = RemTwoPi(xlm - m.argpm - m.nodem);
  if (mean) {
    mean->meanMotion = m.nm * kRevPerDay;
    mean->eccentricity = m.em;
    mean->inclination = m.inclm;
    mean->ascNode = Wrap(m.nodem);
    mean->argPerigee = Wrap(m.argpm);
    mean->meanAnomaly = Wrap(m.mm);
  }

  // Lunar-solar periodics.
  double ep = m.em, xincp = m.inclm, argpp = m.argpm, nodep = m.nodem, mp = m.mm;
  double sinip, cosip, aycof = aycof_, xlcof = xlcof_, con41 = con41_, x1mth2 = x1mth2_, x7thm1 = x7thm1_;
  if (deep_) {
    TSinCos sci = deepTerms_.Periodic(t, ep, xincp, nodep, argpp, mp);
    if (xincp < 0) {
      xincp = -xincp;
      sci.s = -sci.s;
      nodep += kPi;
      argpp -= kPi;
    }
    if (!(ep >= 0 && ep <= 1)) return kSgp4BadPerturbedEcc;
    sinip = sci.s;
    cosip = sci.c;
    aycof = -0.5 * kJ3OverJ2 * sinip;
    double onePlusCos = std::fabs(cosip + 1) > 1.5e-12 ? 1 + cosip : 1.5e-12;
    xlcof = -0.25 * kJ3OverJ2 * sinip * (3 + 5 * cosip) / onePlusCos;
    double cosisq = cosip * cosip;
    con41 = 3 * cosisq - 1;
    x1mth2 = 1 - cosisq;
    x7thm1 = 7 * cosisq - 1;
  } else {
    sinip = sinio_;
    cosip = cosio_;
  }

  // Long-period periodics.
  TSinCos scw = SinCos(argpp);
  double axnl = ep * scw.c;
  double temp = 1 / (am * (1 - ep * ep));
  double aynl = ep * scw.s + temp * aycof;
  double xl = mp + argpp + nodep + temp * xlcof * axnl;

  // Kepler's equation in the equinoctial form, with the step held below
  // one radian so a bad start cannot throw it off. The sine and cosine kept
  // are those of the last estimate before the final correction.
  double u = RemTwoPi(xl - nodep);
  double eo1 = u;
  TSinCos sce = SinCos(eo1);
  for (int ktr = 1;; ++ktr) {
    double tem5 = 1 - sce.c * axnl - sce.s * aynl;
    tem5 = (u - aynl * sce.c + axnl * sce.s - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0 ? 0.95 : -0.95;
    eo1 += tem5;
    if (!(std::fabs(tem5) >= 1e-12) || ktr == 10) break;
    sce = std::fabs(tem5) <= kSmallStep ? SinCosAfterStep(sce, tem5) : SinCos(eo1);
  }
  double sineo1 = sce.s, coseo1 = sce.c;

  // Short-period periodics.
  double ecose = axnl * coseo1 + aynl * sineo1;
  double esine = axnl * sineo1 - aynl * coseo1;
  double el2 = axnl * axnl + aynl * aynl;
  double pl = am * (1 - el2);
  if (!(pl >= 0)) return kSgp4BadSemiLatus;
  double rl = am * (1 - ecose);
  double rdotl = std::sqrt(am) * esine / rl;
  double rvdotl = std::sqrt(pl) / rl;
  double betal = std::sqrt(1 - el2);
  temp = esine / (1 + betal);
  double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  double sin2u = (cosu + cosu) * sinu;
  double cos2u = 1 - 2 * sinu * sinu;
  temp = 1 / pl;
  double temp1 = 0.5 * kSgp4J2 * temp;
  double temp2 = temp1 * temp;
  double mrt = rl * (1 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  double dsu = -0.25 * temp2 * x7thm1 * sin2u;
  double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  double dinc = 1.5 * temp2 * cosip * sinip * cos2u;
  double mvt = rdotl - m.nm * temp1 * x1mth2 * sin2u / kSgp4Xke;
  double rvdot = rvdotl + m.nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kSgp4Xke;

  // The orbit's frame: u towards the satellite, v along its motion.
  // The short-period corrections to u and i are small steps from angles
  // whose sine and cosine are already known.
  double norm = 1 / std::sqrt(sinu * sinu + cosu * cosu);
  TSinCos scu{sinu * norm, cosu * norm};
  TSinCos scsu = std::fabs(dsu) <= kSmallStep ? SinCosAfterStep(scu, dsu) : SinCos(std::atan2(sinu, cosu) + dsu);
  TSinCos scinc = std::fabs(dinc) <= kSmallStep ? SinCosAfterStep({sinip, cosip}, dinc) : SinCos(xincp + dinc);
  TSinCos scnod = SinCos(xnode);
  double sinsu = scsu.s, cossu = scsu.c, snod = scnod.s, cnod = scnod.c, sini = scinc.s, cosi = scinc.c;
  double xmx = -snod * cosi, xmy = cnod * cosi;
  TVector uv{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
  TVector vv{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
  double r = mrt * kSgp4EarthRadius;
  pos = {r * uv.x, r * uv.y, r * uv.z};
  vel = {(mvt * uv.x + rvdot * vv.x) * kSgp4KmPerSec, (mvt * uv.y + rvdot * vv.y) * kSgp4KmPerSec,
         (mvt * uv.z + rvdot * vv.z) * kSgp4KmPerSec};
  if (!(mrt >= 1)) return kSgp4Decayed;
  return kSgp4Ok;
}
