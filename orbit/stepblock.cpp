#include "orbit/stepblock.h"

#include "orbit/keplerblock.h"
#include "orbit/observer.h"
#include "orbit/sightblock.h"

// GCC warns at every function that takes or returns the 32-byte lane types
// in a baseline build, as a call to it would pass them differently there
// than in an AVX build. The helpers below never make such a call: each is
// inlined into the baseline and the AVX2 entry points, which take memory
// only. The silence is file-wide because GCC reports the warning at the end
// of the file, where a push/pop around the helpers no longer holds.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

OWT_BLOCK_INLINE TLanes Load(const double* p) { return TLanes{p[0], p[1], p[2], p[3]}; }
OWT_BLOCK_INLINE void Store(double* p, TLanes v) {
  for (int i = 0; i < kBlockLanes; ++i) p[i] = v[i];
}

// The job and result arrays are sized by kStepLanes, while Store counts to kBlockLanes; were they
// to differ, it could run past an array's end.
static_assert(kStepLanes == kBlockLanes);

// The moving elements as the one-step path advances them, then the position.
OWT_BLOCK_INLINE void LocateBody(const TStepBlockJob& job, TStepBlockOut& out) {
  TLanes dt = Load(job.t) - job.epoch;
  TLanes n = Splat(job.meanMotion), decay = Splat(job.decay);
  Store(out.meanMotion, n + decay * dt);
  TPositionInputs in;
  // The node's rate is subtracted and the perigee's added, so a positive nodeRate lowers the node
  // after the epoch.
  in.node = job.node - dt * job.nodeRate;
  in.perigee = job.perigee + dt * job.perigeeRate;
  // The bracket counts turns, the anomaly radians. At 15 turns a day with no decay, 0.1 day gives
  // 1.5 turns, or 9.42 radians, before the epoch's anomaly is added.
  in.M = NormAngleBlock(kTwoPi * (n * dt + decay * dt * dt) + job.anomaly);
  in.e = Splat(job.e);
  in.sinI = Splat(job.sinI);
  in.cosI = Splat(job.cosI);
  in.a = Load(job.a);
  in.rootQ = Splat(job.rootQ);
  in.thetaS = Load(job.thetaS);
  in.thetaC = Load(job.thetaC);
  TPositionBlock p;
  SolvePositionBlock(in, p);
  Store(out.pos[0], p.px), Store(out.pos[1], p.py), Store(out.pos[2], p.pz);
  Store(out.fixed[0], p.fx), Store(out.fixed[1], p.fy), Store(out.fixed[2], p.fz);
  Store(out.P[0], p.Px), Store(out.P[1], p.Py), Store(out.P[2], p.Pz);
  Store(out.Q[0], p.Qx), Store(out.Q[1], p.Qy), Store(out.Q[2], p.Qz);
  Store(out.sinE, p.ec.s), Store(out.cosE, p.ec.c), Store(out.D, p.D);
  Store(out.ellipsoid, (p.fx * p.fx + p.fy * p.fy) * kInvEquator2 + p.fz * p.fz * kInvPole2);
}

OWT_BLOCK_INLINE void SeesBody(const TSightSite& site, const double* x, const double* y, const double* z, bool* seen) {
  TLaneMask m = SeesBlock({site.frame, site.pos, site.minElevation, site.sinMinElevation}, Load(x), Load(y), Load(z));
  for (int i = 0; i < kBlockLanes; ++i) seen[i] = m[i] != 0;
}

// The positions were just stored one by one: loaded one by one into the
// lanes, each load is served by its store, where one wide load would wait
// for all four to reach the cache.
OWT_BLOCK_INLINE void SeesStatesBody(const TSightSite& site, const TSatState* st, bool* seen) {
  TLanes x = {st[0].FixedPos.x, st[1].FixedPos.x, st[2].FixedPos.x, st[3].FixedPos.x};
  TLanes y = {st[0].FixedPos.y, st[1].FixedPos.y, st[2].FixedPos.y, st[3].FixedPos.y};
  TLanes z = {st[0].FixedPos.z, st[1].FixedPos.z, st[2].FixedPos.z, st[3].FixedPos.z};
  TLaneMask m = SeesBlock({site.frame, site.pos, site.minElevation, site.sinMinElevation}, x, y, z);
  for (int i = 0; i < kBlockLanes; ++i) seen[i] = m[i] != 0;
}

bool HasWide() { return __builtin_cpu_supports("avx2"); }

void LocateStepBlockBaseline(const TStepBlockJob& job, TStepBlockOut& out) { LocateBody(job, out); }
// The target names avx2 without fma: a fused multiply-add rounds once where two operations round
// twice, and the builds would stop agreeing bit for bit.
__attribute__((target("avx2"))) void LocateStepBlockWide(const TStepBlockJob& job, TStepBlockOut& out) {
  LocateBody(job, out);
}
void SeesStepBlockBaseline(const TSightSite& site, const double* x, const double* y, const double* z, bool* seen) {
  SeesBody(site, x, y, z, seen);
}
__attribute__((target("avx2"))) void SeesStepBlockWide(const TSightSite& site, const double* x, const double* y,
                                                       const double* z, bool* seen) {
  SeesBody(site, x, y, z, seen);
}

void SeesStatesBaseline(const TSightSite& site, const TSatState* states, bool* seen) {
  SeesStatesBody(site, states, seen);
}
__attribute__((target("avx2"))) void SeesStatesWide(const TSightSite& site, const TSatState* states, bool* seen) {
  SeesStatesBody(site, states, seen);
}

bool Wide(TStepBuild build) {
  return build == TStepBuild::Wide || build == TStepBuild::Widest || (build == TStepBuild::Best && WideStepBlocks());
}

}  // namespace

bool WideStepBlocks() {
  // A function's static is set on the first call, even with several threads arriving together.
  static const bool wide = HasWide();
  return wide;
}

void LocateStepBlock(const TStepBlockJob& job, TStepBlockOut& out, TStepBuild build) {
  if (Wide(build)) {
    LocateStepBlockWide(job, out);
  } else {
    LocateStepBlockBaseline(job, out);
  }
}

void SeesStepBlock(const TSightSite& site, const double* x, const double* y, const double* z, bool* seen,
                   TStepBuild build) {
  if (Wide(build)) {
    SeesStepBlockWide(site, x, y, z, seen);
  } else {
    SeesStepBlockBaseline(site, x, y, z, seen);
  }
}

// Reads states[0] to states[3] and writes seen[0] to seen[3], so both arrays need four entries
// even when fewer answers matter.
void SeesStepBlock(const TSightSite& site, const TSatState* states, bool* seen, TStepBuild build) {
  if (Wide(build)) {
    SeesStatesWide(site, states, seen);
  } else {
    SeesStatesBaseline(site, states, seen);
  }
}
