#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "orbit/numeric.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4_angle.h"
#include "orbit/sgp4_constants.h"
#include "orbit/sincosblock.h"

// The SGP4/SDP4 kernels over lanes of any width, for the files that build
// them for one instruction set each. Internal to orbit; an includer turns
// -Wpsabi off before including it (the lane types only pass between
// always-inlined functions).

// Where a kernel's lanes go: pos and vel by axis, then lane.
struct TLanesOut {
  double* pos[3];
  double* vel[3];
  int* error;
};

// The eight-lane AVX-512 build of three blocks (twenty-four lanes: three
// were a few per cent faster than two here too, four no faster), in a file
// of its own compiled for it: called only where WidestSgp4Blocks() holds.
void Sgp4LanesWidest(const TSgp4& model, const double* minutes, const TLanesOut& out);

namespace {

constexpr double kJ3OverJ2 = kSgp4J3 / kSgp4J2;
constexpr double kMaxMinutes = 200 * 365.25 * 1440;

template <class V>
constexpr int kLanes = TLaneTypes<V>::kCount;

template <class V>
OWT_BLOCK_INLINE V Load(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
OWT_BLOCK_INLINE void Store(double* p, V v) {
  std::memcpy(p, &v, sizeof v);
}
// Every lane named in one list, which the compiler makes one broadcast;
// set lane by lane, GCC builds the eight-lane vector a lane at a time.
template <class V, std::size_t... kLane>
OWT_BLOCK_INLINE V BroadcastLanes(double x, std::index_sequence<kLane...>) {
  return V{((void)kLane, x)...};
}
template <class V>
OWT_BLOCK_INLINE V Broadcast(double x) {
  return BroadcastLanes<V>(x, std::make_index_sequence<kLanes<V>>{});
}

// Lane by lane; the compiler makes one square-root instruction of it.
template <class V>
OWT_BLOCK_INLINE V Sqrt(V v) {
  V r;
  for (int i = 0; i < kLanes<V>; ++i) r[i] = std::sqrt(v[i]);
  return r;
}

// The tests a lane may fail, named by their codes, in the order Propagate
// makes them. Each keeps the lanes that failed it, and the codes are worked
// out once, at the end: nearly always no lane failed any, which one test
// of all the lanes then says.
template <class V>
struct TLaneErrors {
  using M = typename TLaneTypes<V>::Mask;
  M badTime{}, badMeanMotion{}, badEccentricity{}, badPerturbedEcc{}, badSemiLatus{};

  // The lanes whose pos and vel Propagate leaves as they were.
  OWT_BLOCK_INLINE M Failed() const {
    return badTime | badMeanMotion | badEccentricity | badPerturbedEcc | badSemiLatus;
  }
  // Propagate's code for each lane, given the lanes that failed and those
  // below the surface: the first test a lane failed gives it, so the
  // earlier tests are taken last.
  OWT_BLOCK_INLINE M Codes(M failed, M decayed) const {
    if (!AnyLane(failed | decayed)) return M{};
    M code = Select(decayed, M{} + std::int64_t{kSgp4Decayed}, M{});
    code = Select(badSemiLatus, M{} + std::int64_t{kSgp4BadSemiLatus}, code);
    code = Select(badPerturbedEcc, M{} + std::int64_t{kSgp4BadPerturbedEcc}, code);
    code = Select(badEccentricity, M{} + std::int64_t{kSgp4BadEccentricity}, code);
    code = Select(badMeanMotion, M{} + std::int64_t{kSgp4BadMeanMotion}, code);
    return Select(badTime, M{} + std::int64_t{kSgp4BadTime}, code);
  }
};

// TSgp4Deep::Secular lane by lane: the lunar-solar rates, each lane's
// integrator state at its last whole step with the rates kept there (lanes
// in the same step share it), then the part of a step from it side by side.
template <class V>
OWT_BLOCK_INLINE void DeepSecular(const TSgp4Deep& d, V t, V& em, V& inclm, V& nodem, V& argpm, V& mm, V& nm) {
  constexpr double kRptim = 4.37526908801129966e-3;
  em += d.dedt * t;
  inclm += d.didt * t;
  argpm += d.domdt * t;
  nodem += d.dnodt * t;
  mm += d.dmdt * t;
  if (d.irez == 0) return;
  V xli, xni, xndt, xnddt, atime;
  long lastSteps = -1;
  bool lastForward = false;
  TSgp4ResonanceStep step;
  double at = 0;
  for (int i = 0; i < TLaneTypes<V>::kCount; ++i) {
    long steps = TSgp4Deep::WholeSteps(t[i]);
    bool forward = t[i] > 0;
    if (steps != lastSteps || forward != lastForward) {
      step = d.After(steps, forward, at);
      lastSteps = steps, lastForward = forward;
    }
    xli[i] = step.xli, xni[i] = step.xni, xndt[i] = step.xndt, xnddt[i] = step.xnddt, atime[i] = at;
  }
  V xldot = xni + d.xfact;
  V ft = t - atime;
  V n = xni + xndt * ft + xnddt * ft * ft * 0.5;
  V xl = xli + xldot * ft + xndt * ft * ft * 0.5;
  V theta = RemTwoPiBlock(d.gsto + t * kRptim);
  if (d.irez == 1)
    mm = xl - nodem - argpm + theta;
  else
    mm = xl - 2 * nodem + 2 * theta;
  nm = d.no + (n - d.no);
}

// TSgp4Deep::Periodic lane by lane: both of its forms where the lanes'
// inclinations differ, the arc tangent of the low one lane by lane.
template <class V>
OWT_BLOCK_INLINE TSinCosLanes<V> LunarSolar(const TSgp4Deep& d, V t, V& ep, V& inclp, V& nodep, V& argpp, V& mp) {
  using M = typename TLaneTypes<V>::Mask;
  constexpr double zns = 1.19459e-5, zes = 0.01675, znl = 1.5835218e-4, zel = 0.05490;
  TSinCosLanes<V> sczm = SinCosBlock(d.zmos + zns * t);
  TSinCosLanes<V> sczf = SinCosAfterStepBlock(sczm, 2 * zes * sczm.s);
  V sinzf = sczf.s;
  V f2 = 0.5 * sinzf * sinzf - 0.25;
  V f3 = -0.5 * sinzf * sczf.c;
  V ses = d.se2 * f2 + d.se3 * f3;
  V sis = d.si2 * f2 + d.si3 * f3;
  V sls = d.sl2 * f2 + d.sl3 * f3 + d.sl4 * sinzf;
  V sghs = d.sgh2 * f2 + d.sgh3 * f3 + d.sgh4 * sinzf;
  V shs = d.sh2 * f2 + d.sh3 * f3;
  sczm = SinCosBlock(d.zmol + znl * t);
  sczf = SinCosAfterStepBlock(sczm, 2 * zel * sczm.s);
  sinzf = sczf.s;
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * sczf.c;
  V sel = d.ee2 * f2 + d.e3 * f3;
  V sil = d.xi2 * f2 + d.xi3 * f3;
  V sll = d.xl2 * f2 + d.xl3 * f3 + d.xl4 * sinzf;
  V sghl = d.xgh2 * f2 + d.xgh3 * f3 + d.xgh4 * sinzf;
  V shll = d.xh2 * f2 + d.xh3 * f3;

  V pe = ses + sel, pinc = sis + sil, pl = sls + sll, pgh = sghs + sghl, ph = shs + shll;
  inclp += pinc;
  ep += pe;
  TSinCosLanes<V> sci = SinCosBlock(inclp);
  V sinip = sci.s, cosip = sci.c;
  M high = inclp >= 0.2;
  // The inclined form.
  V phHigh = ph / sinip;
  V argppHigh = argpp + (pgh - cosip * phHigh);
  V nodepHigh = nodep + phHigh;
  V mpNew = mp + pl;
  if (AllLanes(high)) {
    argpp = argppHigh, nodep = nodepHigh, mp = mpNew;
    return sci;
  }
  // The low form (Lyddane's), from the orbit normal's components.
  TSinCosLanes<V> scop = SinCosBlock(nodep);
  V sinop = scop.s, cosop = scop.c;
  V alfdp = sinip * sinop + (ph * cosop + pinc * cosip * sinop);
  V betdp = sinip * cosop + (-ph * sinop + pinc * cosip * cosop);
  V nodeLow = RemTwoPiBlock(nodep);
  V xls = mp + argpp + cosip * nodeLow;
  V dls = pl + pgh - pinc * nodeLow * sinip;
  xls += dls;
  V xnoh = nodeLow;
  V atan;
  for (int i = 0; i < TLaneTypes<V>::kCount; ++i) atan[i] = high[i] ? 0.0 : std::atan2(alfdp[i], betdp[i]);
  nodeLow = atan;
  M turn = Abs(xnoh - nodeLow) > kPi;
  nodeLow = Select(turn & (nodeLow < xnoh), nodeLow + kTwoPi, Select(turn, nodeLow - kTwoPi, nodeLow));
  V argppLow = xls - mpNew - cosip * nodeLow;
  argpp = Select(high, argppHigh, argppLow);
  nodep = Select(high, nodepHigh, nodeLow);
  mp = mpNew;
  return sci;
}

// What one block carries from the secular and periodic terms through
// Kepler's equation to the short-period terms.
template <class V>
struct TLanesState {
  TLaneErrors<V> err;
  V t, nm, am, xincp, nodep, sinip, cosip, con41, x1mth2, x7thm1;
  V axnl, aynl, u, eo1;
  TSinCosLanes<V> sce;
  // Between the parts of the secular and periodic terms: the mean elements.
  V em, inclm, nodem, argpm, mm;
  // Between the short-period terms and the frame.
  V sinu, cosu, dsu, dinc, xnode, mrt, mvt, rvdot;
};

}  // namespace

// The kernels, with the model's constants; Deep: the deep-space form.
// A kernel runs in parts: the secular terms, the periodic ones up to
// Kepler's equation, Newton's steps on it, the short-period terms and the
// frame. Each is a long chain, each step waiting on the last: several
// blocks take each part in turn, so the processor works on one while the
// others wait (three were a few per cent faster than two, four no faster
// than three).
struct TSgp4Lanes {
  template <bool Deep, class V>
  OWT_BLOCK_INLINE static void Secular(const TSgp4& s, const double* minutes, TLanesState<V>& st);
  template <bool Deep, class V>
  OWT_BLOCK_INLINE static void Periodic(const TSgp4& s, TLanesState<V>& st);
  template <int N, class V>
  OWT_BLOCK_INLINE static void Kepler(TLanesState<V>* st);
  template <class V>
  OWT_BLOCK_INLINE static void ShortPeriod(TLanesState<V>& st);
  template <class V>
  OWT_BLOCK_INLINE static void Frame(TLanesState<V>& st, const TLanesOut& out);
};

template <bool Deep, class V>
OWT_BLOCK_INLINE void TSgp4Lanes::Secular(const TSgp4& s, const double* minutes, TLanesState<V>& st) {
  using M = typename TLaneTypes<V>::Mask;
  constexpr int kCount = kLanes<V>;
  TLaneErrors<V>& err = st.err;
  err = {};
  V t = Load<V>(minutes);
  // A lane with a time the model cannot reach runs at the epoch instead,
  // where the deep-space integrator ends, and keeps its code.
  M reachable = Abs(t) <= kMaxMinutes;
  err.badTime = ~reachable;
  t = Select(reachable, t, Broadcast<V>(0.0));

  // Secular gravity and drag.
  V xmdf = s.mo_ + s.mdot_ * t;
  V argpdf = s.argpo_ + s.argpdot_ * t;
  V nodedf = s.nodeo_ + s.nodedot_ * t;
  V t2 = t * t;
  V argpm = argpdf;
  V mm = xmdf;
  V nodem = nodedf + s.nodecf_ * t2;
  V tempa = 1 - s.cc1_ * t;
  V tempe = s.bstar_ * s.cc4_ * t;
  V templ = s.t2cof_ * t2;
  if (!s.simple_) {
    TSinCosLanes<V> scm = SinCosBlock(xmdf);
    V delomg = s.omgcof_ * t;
    V delmtemp = 1 + s.eta_ * scm.c;
    V delm = s.xmcof_ * (delmtemp * delmtemp * delmtemp - s.delmo_);
    V temp = delomg + delm;
    mm = xmdf + temp;
    argpm = argpdf - temp;
    V t3 = t2 * t, t4 = t3 * t;
    tempa = tempa - s.d2_ * t2 - s.d3_ * t3 - s.d4_ * t4;
    V sinmm = TurnBlock(scm, xmdf, temp).s;
    tempe = tempe + s.bstar_ * s.cc5_ * (sinmm - s.sinmao_);
    templ = templ + s.t3cof_ * t3 + t4 * (s.t4cof_ + t * s.t5cof_);
  }
  V nm = Broadcast<V>(s.no_);
  V em = Broadcast<V>(s.ecco_);
  V inclm = Broadcast<V>(s.inclo_);
  if constexpr (Deep) {
    DeepSecular(s.deepTerms_, t, em, inclm, nodem, argpm, mm, nm);
  }

  err.badMeanMotion = ~(nm > 0);
  V a = Broadcast<V>(s.ao_);
  if (Deep && s.deepTerms_.irez != 0) {
    V x = s.no_ / nm - 1;
    a = s.ao_ * (1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 + x * (-7.0 / 243 + x * (14.0 / 729))))));
    M series = Abs(x) < 1e-3;
    if (!AllLanes(series)) {
      for (int i = 0; i < kCount; ++i) {
        if (series[i]) continue;
        double q = kSgp4Xke / nm[i];
        a[i] = std::cbrt(q * q);
      }
    }
  }
  V am = a * tempa * tempa;
  nm = kSgp4Xke / (am * Sqrt(am));
  em -= tempe;
  err.badEccentricity = ~((em < 1) & (em >= -0.001));
  em = Select(em < 1e-6, Broadcast<V>(1e-6), em);
  mm += s.no_ * templ;
  V xlm = mm + argpm + nodem;
  nodem = RemTwoPiBlock(nodem);
  argpm = RemTwoPiBlock(argpm);
  xlm = RemTwoPiBlock(xlm);
  mm = RemTwoPiBlock(xlm - argpm - nodem);
  st.t = t, st.nm = nm, st.am = am;
  st.em = em, st.inclm = inclm, st.nodem = nodem, st.argpm = argpm, st.mm = mm;
}

template <bool Deep, class V>
OWT_BLOCK_INLINE void TSgp4Lanes::Periodic(const TSgp4& s, TLanesState<V>& st) {
  using M = typename TLaneTypes<V>::Mask;
  TLaneErrors<V>& err = st.err;
  const V t = st.t, am = st.am;
  // Lunar-solar periodics.
  V ep = st.em, xincp = st.inclm, argpp = st.argpm, nodep = st.nodem, mp = st.mm;
  V sinip, cosip;
  V aycof, xlcof, con41, x1mth2, x7thm1;
  if constexpr (Deep) {
    TSinCosLanes<V> sci = LunarSolar(s.deepTerms_, t, ep, xincp, nodep, argpp, mp);
    sinip = sci.s, cosip = sci.c;
    M flip = xincp < 0;
    xincp = Select(flip, -xincp, xincp);
    sinip = Select(flip, -sinip, sinip);
    nodep = Select(flip, nodep + kPi, nodep);
    argpp = Select(flip, argpp - kPi, argpp);
    err.badPerturbedEcc = ~((ep >= 0) & (ep <= 1));
    aycof = -0.5 * kJ3OverJ2 * sinip;
    V onePlusCos = Select(Abs(cosip + 1) > 1.5e-12, 1 + cosip, Broadcast<V>(1.5e-12));
    xlcof = -0.25 * kJ3OverJ2 * sinip * (3 + 5 * cosip) / onePlusCos;
    V cosisq = cosip * cosip;
    con41 = 3 * cosisq - 1;
    x1mth2 = 1 - cosisq;
    x7thm1 = 7 * cosisq - 1;
  } else {
    sinip = Broadcast<V>(s.sinio_);
    cosip = Broadcast<V>(s.cosio_);
    aycof = Broadcast<V>(s.aycof_);
    xlcof = Broadcast<V>(s.xlcof_);
    con41 = Broadcast<V>(s.con41_);
    x1mth2 = Broadcast<V>(s.x1mth2_);
    x7thm1 = Broadcast<V>(s.x7thm1_);
  }

  // Long-period periodics.
  TSinCosLanes<V> scw = SinCosBlock(argpp);
  V axnl = ep * scw.c;
  V temp = 1 / (am * (1 - ep * ep));
  V aynl = ep * scw.s + temp * aycof;
  V xl = mp + argpp + nodep + temp * xlcof * axnl;

  // Kepler's equation starts from the mean longitude's angle.
  st.u = RemTwoPiBlock(xl - nodep);
  st.eo1 = st.u;
  st.sce = SinCosBlock(st.eo1);
  st.xincp = xincp, st.nodep = nodep, st.sinip = sinip, st.cosip = cosip;
  st.con41 = con41, st.x1mth2 = x1mth2, st.x7thm1 = x7thm1, st.axnl = axnl, st.aynl = aynl;
}

// Newton's steps on Kepler's equation for N blocks, each lane stopping
// where the one-lane loop breaks, each block where its last lane does.
template <int N, class V>
OWT_BLOCK_INLINE void TSgp4Lanes::Kepler(TLanesState<V>* st) {
  using M = typename TLaneTypes<V>::Mask;
  const M all = ~M{};
  M going[N];
  for (int b = 0; b < N; ++b) going[b] = all;
  for (int ktr = 1;; ++ktr) {
    bool any = false;
    for (int b = 0; b < N; ++b) {
      if (!AnyLane(going[b])) continue;
      TLanesState<V>& k = st[b];
      V tem5 = 1 - k.sce.c * k.axnl - k.sce.s * k.aynl;
      tem5 = (k.u - k.aynl * k.sce.c + k.axnl * k.sce.s - k.eo1) / tem5;
      tem5 = Select(Abs(tem5) >= 0.95, Select(tem5 > 0, Broadcast<V>(0.95), Broadcast<V>(-0.95)), tem5);
      V before = k.eo1;
      k.eo1 = Select(going[b], k.eo1 + tem5, k.eo1);
      M stops = ~(Abs(tem5) >= 1e-12);
      if (ktr == 10) stops = all;
      going[b] &= ~stops;
      if (!AnyLane(going[b])) continue;
      any = true;
      TSinCosLanes<V> next = TurnBlock(k.sce, before, tem5);
      k.sce = {Select(going[b], next.s, k.sce.s), Select(going[b], next.c, k.sce.c)};
    }
    if (!any) break;
  }
}

template <class V>
OWT_BLOCK_INLINE void TSgp4Lanes::ShortPeriod(TLanesState<V>& st) {
  TLaneErrors<V>& err = st.err;
  const V am = st.am, nm = st.nm, axnl = st.axnl, aynl = st.aynl, nodep = st.nodep;
  const V sinip = st.sinip, cosip = st.cosip, con41 = st.con41, x1mth2 = st.x1mth2, x7thm1 = st.x7thm1;
  V sineo1 = st.sce.s, coseo1 = st.sce.c;
  V temp;

  // Short-period periodics.
  V ecose = axnl * coseo1 + aynl * sineo1;
  V esine = axnl * sineo1 - aynl * coseo1;
  V el2 = axnl * axnl + aynl * aynl;
  V pl = am * (1 - el2);
  err.badSemiLatus = ~(pl >= 0);
  V rl = am * (1 - ecose);
  V rdotl = Sqrt(am) * esine / rl;
  V rvdotl = Sqrt(pl) / rl;
  V betal = Sqrt(1 - el2);
  temp = esine / (1 + betal);
  V sinu = am / rl * (sineo1 - aynl - axnl * temp);
  V cosu = am / rl * (coseo1 - axnl + aynl * temp);
  V sin2u = (cosu + cosu) * sinu;
  V cos2u = 1 - 2 * sinu * sinu;
  temp = 1 / pl;
  V temp1 = 0.5 * kSgp4J2 * temp;
  V temp2 = temp1 * temp;
  V mrt = rl * (1 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  V dsu = -0.25 * temp2 * x7thm1 * sin2u;
  V xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  V dinc = 1.5 * temp2 * cosip * sinip * cos2u;
  V mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kSgp4Xke;
  V rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kSgp4Xke;
  st.sinu = sinu, st.cosu = cosu, st.dsu = dsu, st.dinc = dinc, st.xnode = xnode, st.mrt = mrt, st.mvt = mvt;
  st.rvdot = rvdot;
}

template <class V>
OWT_BLOCK_INLINE void TSgp4Lanes::Frame(TLanesState<V>& st, const TLanesOut& out) {
  using M = typename TLaneTypes<V>::Mask;
  constexpr int kCount = kLanes<V>;
  TLaneErrors<V>& err = st.err;
  const V sinu = st.sinu, cosu = st.cosu, dsu = st.dsu, dinc = st.dinc, xnode = st.xnode, mrt = st.mrt;
  const V mvt = st.mvt, rvdot = st.rvdot, sinip = st.sinip, cosip = st.cosip, xincp = st.xincp;
  // The orbit's frame, as the one-lane form turns it.
  V norm = 1 / Sqrt(sinu * sinu + cosu * cosu);
  TSinCosLanes<V> scu{sinu * norm, cosu * norm};
  TSinCosLanes<V> scsu = SinCosAfterStepBlock(scu, dsu);
  M wideStep = ~(Abs(dsu) <= kSmallStep);
  if (__builtin_expect(AnyLane(wideStep), 0)) {
    for (int i = 0; i < kCount; ++i) {
      if (!wideStep[i]) continue;
      TSinCos sc = SinCos(std::atan2(sinu[i], cosu[i]) + dsu[i]);
      scsu.s[i] = sc.s, scsu.c[i] = sc.c;
    }
  }
  TSinCosLanes<V> scinc = TurnBlock({sinip, cosip}, xincp, dinc);
  TSinCosLanes<V> scnod = SinCosBlock(xnode);
  V sinsu = scsu.s, cossu = scsu.c, snod = scnod.s, cnod = scnod.c, sini = scinc.s, cosi = scinc.c;
  V xmx = -snod * cosi, xmy = cnod * cosi;
  V ux = xmx * sinsu + cnod * cossu, uy = xmy * sinsu + snod * cossu, uz = sini * sinsu;
  V vx = xmx * cossu - cnod * sinsu, vy = xmy * cossu - snod * sinsu, vz = sini * cossu;
  V r = mrt * kSgp4EarthRadius;
  // Lanes that failed before here keep what out held; a decayed one is
  // written, as Propagate writes it.
  const M failed = err.Failed();
  auto put = [failed](double* lane, V v) { Store(lane, Select(failed, Load<V>(lane), v)); };
  put(out.pos[0], r * ux);
  put(out.pos[1], r * uy);
  put(out.pos[2], r * uz);
  put(out.vel[0], (mvt * ux + rvdot * vx) * kSgp4KmPerSec);
  put(out.vel[1], (mvt * uy + rvdot * vy) * kSgp4KmPerSec);
  put(out.vel[2], (mvt * uz + rvdot * vz) * kSgp4KmPerSec);
  const M code = err.Codes(failed, ~(mrt >= 1));
  for (int i = 0; i < kCount; ++i) out.error[i] = static_cast<int>(code[i]);
}

namespace {

// N blocks of V's lanes: minutes and out's lanes by block, a block's
// lanes apart.
template <int N, class V = TLanes>
OWT_BLOCK_INLINE void LanesBody(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  // Each part for every block before the next part, so the processor has
  // the blocks' chains side by side within its reach.
  TLanesState<V> st[N];
  const bool deep = model.DeepSpace();
  for (int b = 0; b < N; ++b) {
    if (deep)
      TSgp4Lanes::Secular<true>(model, minutes + kLanes<V> * b, st[b]);
    else
      TSgp4Lanes::Secular<false>(model, minutes + kLanes<V> * b, st[b]);
  }
  for (int b = 0; b < N; ++b) {
    if (deep)
      TSgp4Lanes::Periodic<true>(model, st[b]);
    else
      TSgp4Lanes::Periodic<false>(model, st[b]);
  }
  TSgp4Lanes::Kepler<N>(st);
  for (int b = 0; b < N; ++b) TSgp4Lanes::ShortPeriod(st[b]);
  for (int b = 0; b < N; ++b) {
    int at = kLanes<V> * b;
    TSgp4Lanes::Frame(st[b], {{out.pos[0] + at, out.pos[1] + at, out.pos[2] + at},
                              {out.vel[0] + at, out.vel[1] + at, out.vel[2] + at},
                              out.error + at});
  }
}

}  // namespace
