#include "orbit/sgp4batch.h"

// The lane types pass only between the always-inlined functions of the
// kernels; the entry points take memory. The compiler still reports the ABI a
// call would have at the end of the file, so the warning is off for the
// whole file: no call here ever has that ABI.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "orbit/sgp4lanes.h"

namespace {

void FourBaseline(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<1>(model, minutes, out);
}
__attribute__((target("avx2"))) void FourWide(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<1>(model, minutes, out);
}
void TwelveBaseline(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<3>(model, minutes, out);
}
__attribute__((target("avx2"))) void TwelveWide(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<3>(model, minutes, out);
}

bool Wide(TStepBuild build) {
  return build == TStepBuild::Wide || build == TStepBuild::Widest || (build == TStepBuild::Best && WideStepBlocks());
}
bool Widest(TStepBuild build) {
  return build == TStepBuild::Widest || (build == TStepBuild::Best && WidestSgp4Blocks());
}

// pos, vel and error of lanes lanes, by axis then lane.
template <int N>
struct TLanesBuffer {
  double pos[3][N];
  double vel[3][N];
  int error[N];
  TLanesOut Out() { return {{pos[0], pos[1], pos[2]}, {vel[0], vel[1], vel[2]}, error}; }
};

// As Propagate does for a model whose initialisation failed.
template <int N>
void Refused(const TSgp4& model, const TLanesOut& out) {
  for (int i = 0; i < N; ++i) {
    for (int axis = 0; axis < 3; ++axis) out.pos[axis][i] = out.vel[axis][i] = 0;
    out.error[i] = model.Error();
  }
}

// Blocks of N times; a short last block repeats its last time, and only
// its own lanes go out. A lane's pos and vel go out where Propagate writes
// them: with code 0 or 6, or zeros for a model that failed its
// initialisation; the others keep the caller's.
template <int N>
void TimesInBlocks(const TSgp4& model, const double* minutes, std::size_t count, TVector* pos, TVector* vel,
                   int* errors, void (*kernel)(const TSgp4&, const double*, const TLanesOut&)) {
  TLanesBuffer<N> buffer{};
  TLanesOut out = buffer.Out();
  const bool refused = model.Error() != kSgp4Ok;
  for (std::size_t at = 0; at < count; at += N) {
    std::size_t n = count - at < N ? count - at : N;
    double t[N];
    for (std::size_t i = 0; i < N; ++i) t[i] = minutes[at + (i < n ? i : n - 1)];
    if (refused)
      Refused<N>(model, out);
    else
      kernel(model, t, out);
    for (std::size_t i = 0; i < n; ++i) {
      int code = buffer.error[i];
      errors[at + i] = code;
      if (!refused && code != kSgp4Ok && code != kSgp4Decayed) continue;
      pos[at + i] = {buffer.pos[0][i], buffer.pos[1][i], buffer.pos[2][i]};
      vel[at + i] = {buffer.vel[0][i], buffer.vel[1][i], buffer.vel[2][i]};
    }
  }
}

}  // namespace

bool WidestSgp4Blocks() {
  // Checked here, in code built for any x86-64, never in the AVX-512 file.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  return has;
}

void PropagateFour(const TSgp4& model, const double* minutes, TSgp4Four& out, TStepBuild build) {
  TLanesOut lanes{{out.pos[0], out.pos[1], out.pos[2]}, {out.vel[0], out.vel[1], out.vel[2]}, out.error};
  if (model.Error() != kSgp4Ok) {
    Refused<kStepLanes>(model, lanes);
  } else if (Wide(build)) {
    FourWide(model, minutes, lanes);
  } else {
    FourBaseline(model, minutes, lanes);
  }
}

void PropagateTimes(const TSgp4& model, const double* minutes, std::size_t count, TVector* pos, TVector* vel,
                    int* errors, TStepBuild build) {
  if (Widest(build))
    TimesInBlocks<24>(model, minutes, count, pos, vel, errors, Sgp4LanesWidest);
  else if (Wide(build))
    TimesInBlocks<12>(model, minutes, count, pos, vel, errors, TwelveWide);
  else
    TimesInBlocks<12>(model, minutes, count, pos, vel, errors, TwelveBaseline);
}

void PropagateBatch(const TSgp4* models, std::size_t modelCount, const double* minutes, std::size_t timeCount,
                    TVector* pos, TVector* vel, int* errors, TStepBuild build) {
  for (std::size_t m = 0; m < modelCount; ++m) {
    std::size_t at = m * timeCount;
    PropagateTimes(models[m], minutes, timeCount, pos + at, vel + at, errors + at, build);
  }
}
