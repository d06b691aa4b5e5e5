#include "orbit/sgp4batch.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_angle.h"
#include "orbit/sgp4_constants.h"
#include "orbit/sincosblock.h"

// The lane types pass only between the always-inlined functions of this
// file; the entry points take memory. The compiler still reports the ABI a
// call would have at the end of the file, so the warning is off for the
// whole file: no call here ever has that ABI.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr double kJ3OverJ2 = kSgp4J3 / kSgp4J2;
constexpr double kMaxMinutes = 200 * 365.25 * 1440;

OWT_BLOCK_INLINE TLanes Load(const double* p) { return TLanes{p[0], p[1], p[2], p[3]}; }
OWT_BLOCK_INLINE void Store(double* p, TLanes v) {
  for (int i = 0; i < kBlockLanes; ++i) p[i] = v[i];
}

// Lane by lane; the compiler makes one square-root instruction of it.
OWT_BLOCK_INLINE TLanes Sqrt(TLanes v) {
  TLanes r;
  for (int i = 0; i < kBlockLanes; ++i) r[i] = std::sqrt(v[i]);
  return r;
}

// RemTwoPi lane by lane: the same two-part product and the same fixes; a
// lane beyond its range takes the library's remainder, as RemTwoPi does.
OWT_BLOCK_INLINE TLanes RemTwoPiBlock(TLanes x) {
  constexpr double kHi = 6.2831853069365025;
  constexpr double kLo = 2.430837753308879e-10;
  TLaneMask near = Abs(x) < 1e6;
  TLanes xi = Select(near, x, Splat(0.0));
  // Truncated toward zero, as the one-lane cast; the quotient fits 32 bits.
  TLanes k = __builtin_convertvector(__builtin_convertvector(xi * (1 / kTwoPi), TLaneInts), TLanes);
  TLanes r = (xi - k * kHi) - k * kLo;
  TLaneMask up = xi >= 0;
  r = Select(up & (r < 0), r + kTwoPi, r);
  r = Select(up & (r >= kTwoPi), r - kTwoPi, r);
  r = Select(~up & (r > 0), r - kTwoPi, r);
  r = Select(~up & (r <= -kTwoPi), r + kTwoPi, r);
  if (__builtin_expect(!AllLanes(near), 0)) {
    for (int i = 0; i < kBlockLanes; ++i)
      if (!near[i]) r[i] = std::fmod(x[i], kTwoPi);
  }
  return r;
}

// Lanes still running keep their code 0; the first test a lane fails sets
// its code and takes it out.
struct TLaneErrors {
  TLaneMask live = {-1, -1, -1, -1};
  TLaneMask code = {0, 0, 0, 0};

  OWT_BLOCK_INLINE void Fail(TLaneMask failed, int error) {
    TLaneMask now = live & failed;
    code = now ? TLaneMask{error, error, error, error} : code;
    live &= ~failed;
  }
};

}  // namespace

// The kernels, with the model's constants. Deep: the model's deep-space
// form, lane by lane for its own terms.
struct TSgp4Lanes {
  template <bool Deep>
  OWT_BLOCK_INLINE static void Run(const TSgp4& s, const double* minutes, TSgp4Four& out);
};

template <bool Deep>
OWT_BLOCK_INLINE void TSgp4Lanes::Run(const TSgp4& s, const double* minutes, TSgp4Four& out) {
  TLaneErrors err;
  TLanes t = Load(minutes);
  // A lane with a time the model cannot reach runs at the epoch instead,
  // where the deep-space integrator ends, and keeps its code.
  TLaneMask reachable = Abs(t) <= kMaxMinutes;
  err.Fail(~reachable, kSgp4BadTime);
  t = Select(reachable, t, Splat(0.0));

  // Secular gravity and drag.
  TLanes xmdf = s.mo_ + s.mdot_ * t;
  TLanes argpdf = s.argpo_ + s.argpdot_ * t;
  TLanes nodedf = s.nodeo_ + s.nodedot_ * t;
  TLanes t2 = t * t;
  TLanes argpm = argpdf;
  TLanes mm = xmdf;
  TLanes nodem = nodedf + s.nodecf_ * t2;
  TLanes tempa = 1 - s.cc1_ * t;
  TLanes tempe = s.bstar_ * s.cc4_ * t;
  TLanes templ = s.t2cof_ * t2;
  if (!s.simple_) {
    TSinCosBlock scm = SinCosBlock(xmdf);
    TLanes delomg = s.omgcof_ * t;
    TLanes delmtemp = 1 + s.eta_ * scm.c;
    TLanes delm = s.xmcof_ * (delmtemp * delmtemp * delmtemp - s.delmo_);
    TLanes temp = delomg + delm;
    mm = xmdf + temp;
    argpm = argpdf - temp;
    TLanes t3 = t2 * t, t4 = t3 * t;
    tempa = tempa - s.d2_ * t2 - s.d3_ * t3 - s.d4_ * t4;
    TLanes sinmm = TurnBlock(scm, xmdf, temp).s;
    tempe = tempe + s.bstar_ * s.cc5_ * (sinmm - s.sinmao_);
    templ = templ + s.t3cof_ * t3 + t4 * (s.t4cof_ + t * s.t5cof_);
  }
  TLanes nm = Splat(s.no_);
  TLanes em = Splat(s.ecco_);
  TLanes inclm = Splat(s.inclo_);
  if constexpr (Deep) {
    for (int i = 0; i < kBlockLanes; ++i) {
      TSgp4MeanState m{em[i], inclm[i], nodem[i], argpm[i], mm[i], nm[i]};
      s.deepTerms_.Secular(t[i], m);
      em[i] = m.em, inclm[i] = m.inclm, nodem[i] = m.nodem, argpm[i] = m.argpm, mm[i] = m.mm, nm[i] = m.nm;
    }
  }

  err.Fail(~(nm > 0), kSgp4BadMeanMotion);
  TLanes a = Splat(s.ao_);
  if (Deep && s.deepTerms_.irez != 0) {
    TLanes x = s.no_ / nm - 1;
    a = s.ao_ * (1 + x * (2.0 / 3 + x * (-1.0 / 9 + x * (4.0 / 81 + x * (-7.0 / 243 + x * (14.0 / 729))))));
    TLaneMask series = Abs(x) < 1e-3;
    if (!AllLanes(series)) {
      for (int i = 0; i < kBlockLanes; ++i) {
        if (series[i]) continue;
        double q = kSgp4Xke / nm[i];
        a[i] = std::cbrt(q * q);
      }
    }
  }
  TLanes am = a * tempa * tempa;
  nm = kSgp4Xke / (am * Sqrt(am));
  em -= tempe;
  err.Fail(~((em < 1) & (em >= -0.001)), kSgp4BadEccentricity);
  em = Select(em < 1e-6, Splat(1e-6), em);
  mm += s.no_ * templ;
  TLanes xlm = mm + argpm + nodem;
  nodem = RemTwoPiBlock(nodem);
  argpm = RemTwoPiBlock(argpm);
  xlm = RemTwoPiBlock(xlm);
  mm = RemTwoPiBlock(xlm - argpm - nodem);

  // Lunar-solar periodics.
  TLanes ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
  TLanes sinip, cosip;
  TLanes aycof, xlcof, con41, x1mth2, x7thm1;
  if constexpr (Deep) {
    for (int i = 0; i < kBlockLanes; ++i) {
      double epi = ep[i], xincpi = xincp[i], nodepi = nodep[i], argppi = argpp[i], mpi = mp[i];
      TSinCos sci = s.deepTerms_.Periodic(t[i], epi, xincpi, nodepi, argppi, mpi);
      ep[i] = epi, xincp[i] = xincpi, nodep[i] = nodepi, argpp[i] = argppi, mp[i] = mpi;
      sinip[i] = sci.s, cosip[i] = sci.c;
    }
    TLaneMask flip = xincp < 0;
    xincp = Select(flip, -xincp, xincp);
    sinip = Select(flip, -sinip, sinip);
    nodep = Select(flip, nodep + kPi, nodep);
    argpp = Select(flip, argpp - kPi, argpp);
    err.Fail(~((ep >= 0) & (ep <= 1)), kSgp4BadPerturbedEcc);
    aycof = -0.5 * kJ3OverJ2 * sinip;
    TLanes onePlusCos = Select(Abs(cosip + 1) > 1.5e-12, 1 + cosip, Splat(1.5e-12));
    xlcof = -0.25 * kJ3OverJ2 * sinip * (3 + 5 * cosip) / onePlusCos;
    TLanes cosisq = cosip * cosip;
    con41 = 3 * cosisq - 1;
    x1mth2 = 1 - cosisq;
    x7thm1 = 7 * cosisq - 1;
  } else {
    sinip = Splat(s.sinio_);
    cosip = Splat(s.cosio_);
    aycof = Splat(s.aycof_);
    xlcof = Splat(s.xlcof_);
    con41 = Splat(s.con41_);
    x1mth2 = Splat(s.x1mth2_);
    x7thm1 = Splat(s.x7thm1_);
  }

  // Long-period periodics.
  TSinCosBlock scw = SinCosBlock(argpp);
  TLanes axnl = ep * scw.c;
  TLanes temp = 1 / (am * (1 - ep * ep));
  TLanes aynl = ep * scw.s + temp * aycof;
  TLanes xl = mp + argpp + nodep + temp * xlcof * axnl;

  // Kepler's equation, each lane stopping where the one-lane loop breaks.
  TLanes u = RemTwoPiBlock(xl - nodep);
  TLanes eo1 = u;
  TSinCosBlock sce = SinCosBlock(eo1);
  TLaneMask going = {-1, -1, -1, -1};
  for (int ktr = 1;; ++ktr) {
    TLanes tem5 = 1 - sce.c * axnl - sce.s * aynl;
    tem5 = (u - aynl * sce.c + axnl * sce.s - eo1) / tem5;
    tem5 = Select(Abs(tem5) >= 0.95, Select(tem5 > 0, Splat(0.95), Splat(-0.95)), tem5);
    TLanes before = eo1;
    eo1 = Select(going, eo1 + tem5, eo1);
    TLaneMask stops = ~(Abs(tem5) >= 1e-12);
    if (ktr == 10) stops = TLaneMask{-1, -1, -1, -1};
    going &= ~stops;
    if (!AnyLane(going)) break;
    TSinCosBlock next = TurnBlock(sce, before, tem5);
    sce = {Select(going, next.s, sce.s), Select(going, next.c, sce.c)};
  }
  TLanes sineo1 = sce.s, coseo1 = sce.c;

  // Short-period periodics.
  TLanes ecose = axnl * coseo1 + aynl * sineo1;
  TLanes esine = axnl * sineo1 - aynl * coseo1;
  TLanes el2 = axnl * axnl + aynl * aynl;
  TLanes pl = am * (1 - el2);
  err.Fail(~(pl >= 0), kSgp4BadSemiLatus);
  TLanes rl = am * (1 - ecose);
  TLanes rdotl = Sqrt(am) * esine / rl;
  TLanes rvdotl = Sqrt(pl) / rl;
  TLanes betal = Sqrt(1 - el2);
  temp = esine / (1 + betal);
  TLanes sinu = am / rl * (sineo1 - aynl - axnl * temp);
  TLanes cosu = am / rl * (coseo1 - axnl + aynl * temp);
  TLanes sin2u = (cosu + cosu) * sinu;
  TLanes cos2u = 1 - 2 * sinu * sinu;
  temp = 1 / pl;
  TLanes temp1 = 0.5 * kSgp4J2 * temp;
  TLanes temp2 = temp1 * temp;
  TLanes mrt = rl * (1 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  TLanes dsu = -0.25 * temp2 * x7thm1 * sin2u;
  TLanes xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  TLanes dinc = 1.5 * temp2 * cosip * sinip * cos2u;
  TLanes mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kSgp4Xke;
  TLanes rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kSgp4Xke;

  // The orbit's frame, as the one-lane form turns it.
  TLanes norm = 1 / Sqrt(sinu * sinu + cosu * cosu);
  TSinCosBlock scu{sinu * norm, cosu * norm};
  TSinCosBlock scsu = SinCosAfterStepBlock(scu, dsu);
  TLaneMask wideStep = ~(Abs(dsu) <= kSmallStep);
  if (__builtin_expect(AnyLane(wideStep), 0)) {
    for (int i = 0; i < kBlockLanes; ++i) {
      if (!wideStep[i]) continue;
      TSinCos sc = SinCos(std::atan2(sinu[i], cosu[i]) + dsu[i]);
      scsu.s[i] = sc.s, scsu.c[i] = sc.c;
    }
  }
  TSinCosBlock scinc = TurnBlock({sinip, cosip}, xincp, dinc);
  TSinCosBlock scnod = SinCosBlock(xnode);
  TLanes sinsu = scsu.s, cossu = scsu.c, snod = scnod.s, cnod = scnod.c, sini = scinc.s, cosi = scinc.c;
  TLanes xmx = -snod * cosi, xmy = cnod * cosi;
  TLanes ux = xmx * sinsu + cnod * cossu, uy = xmy * sinsu + snod * cossu, uz = sini * sinsu;
  TLanes vx = xmx * cossu - cnod * sinsu, vy = xmy * cossu - snod * sinsu, vz = sini * cossu;
  TLanes r = mrt * kSgp4EarthRadius;
  // Lanes that failed before here keep what out held; a decayed one is
  // written, as Propagate writes it.
  TLaneMask written = err.live;
  auto put = [written](double* lane, TLanes v) { Store(lane, Select(written, v, Load(lane))); };
  put(out.pos[0], r * ux);
  put(out.pos[1], r * uy);
  put(out.pos[2], r * uz);
  put(out.vel[0], (mvt * ux + rvdot * vx) * kSgp4KmPerSec);
  put(out.vel[1], (mvt * uy + rvdot * vy) * kSgp4KmPerSec);
  put(out.vel[2], (mvt * uz + rvdot * vz) * kSgp4KmPerSec);
  err.Fail(~(mrt >= 1), kSgp4Decayed);
  for (int i = 0; i < kBlockLanes; ++i) out.error[i] = static_cast<int>(err.code[i]);
}

namespace {

OWT_BLOCK_INLINE void FourBody(const TSgp4& model, const double* minutes, TSgp4Four& out) {
  if (model.DeepSpace())
    TSgp4Lanes::Run<true>(model, minutes, out);
  else
    TSgp4Lanes::Run<false>(model, minutes, out);
}

void FourBaseline(const TSgp4& model, const double* minutes, TSgp4Four& out) { FourBody(model, minutes, out); }
__attribute__((target("avx2"))) void FourWide(const TSgp4& model, const double* minutes, TSgp4Four& out) {
  FourBody(model, minutes, out);
}

bool Wide(TStepBuild build) { return build == TStepBuild::Wide || (build == TStepBuild::Best && WideStepBlocks()); }

}  // namespace

void PropagateFour(const TSgp4& model, const double* minutes, TSgp4Four& out, TStepBuild build) {
  if (model.Error() != kSgp4Ok) {
    // As Propagate: zero vectors and the initialisation's code.
    for (int i = 0; i < kStepLanes; ++i) {
      for (int axis = 0; axis < 3; ++axis) out.pos[axis][i] = out.vel[axis][i] = 0;
      out.error[i] = model.Error();
    }
    return;
  }
  if (Wide(build)) {
    FourWide(model, minutes, out);
  } else {
    FourBaseline(model, minutes, out);
  }
}

void PropagateTimes(const TSgp4& model, const double* minutes, std::size_t count, TVector* pos, TVector* vel,
                    int* errors, TStepBuild build) {
  for (std::size_t at = 0; at < count; at += kStepLanes) {
    // A short last block repeats its last time; only its own lanes go out.
    std::size_t n = count - at < kStepLanes ? count - at : kStepLanes;
    double t[kStepLanes];
    TSgp4Four four;
    for (std::size_t i = 0; i < kStepLanes; ++i) {
      std::size_t from = at + (i < n ? i : n - 1);
      t[i] = minutes[from];
      four.pos[0][i] = pos[from].x, four.pos[1][i] = pos[from].y, four.pos[2][i] = pos[from].z;
      four.vel[0][i] = vel[from].x, four.vel[1][i] = vel[from].y, four.vel[2][i] = vel[from].z;
    }
    PropagateFour(model, t, four, build);
    for (std::size_t i = 0; i < n; ++i) {
      pos[at + i] = {four.pos[0][i], four.pos[1][i], four.pos[2][i]};
      vel[at + i] = {four.vel[0][i], four.vel[1][i], four.vel[2][i]};
      errors[at + i] = four.error[i];
    }
  }
}

void PropagateBatch(const TSgp4* models, std::size_t modelCount, const double* minutes, std::size_t timeCount,
                    TVector* pos, TVector* vel, int* errors, TStepBuild build) {
  for (std::size_t m = 0; m < modelCount; ++m) {
    std::size_t at = m * timeCount;
    PropagateTimes(models[m], minutes, timeCount, pos + at, vel + at, errors + at, build);
  }
}
