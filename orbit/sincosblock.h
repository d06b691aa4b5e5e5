#pragma once

#include <cmath>
#include <cstdint>

#include "orbit/numeric.h"
#include "orbit/sincos.h"

// SinCos, SinCosAfterStep, the Newton step's turn and RemTwoPi over a block
// of four angles (eight in the file built for AVX-512): lane by lane the
// operations of the one-angle forms in the same order, so every lane has the
// same bits. Written with the compiler's vector types and selects instead of
// branches, so a baseline build makes pairs of two-lane instructions and a
// build for a wider set one instruction per operation. Internal to orbit;
// the caller compiles it once per instruction set it dispatches to.

// The lane types pass between functions that are always inlined: no call
// ever uses their ABI, so its warning says nothing here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

inline constexpr int kBlockLanes = 4;

using TLanes = double __attribute__((vector_size(32)));
using TLaneMask = std::int64_t __attribute__((vector_size(32)));
using TLaneInts = std::int32_t __attribute__((vector_size(16)));
// The mask and quadrant types and the number of lanes of a lane type.
template <class V>
struct TLaneTypes;
template <>
struct TLaneTypes<TLanes> {
  using Mask = TLaneMask;
  using Ints = TLaneInts;
  static constexpr int kCount = 4;
};

template <class V>
struct TSinCosLanes {
  V s, c;
};
using TSinCosBlock = TSinCosLanes<TLanes>;

#define OWT_BLOCK_INLINE [[gnu::always_inline]] inline

OWT_BLOCK_INLINE TLanes Splat(double v) { return TLanes{v, v, v, v}; }

template <class V>
OWT_BLOCK_INLINE V Abs(V v) {
  using M = typename TLaneTypes<V>::Mask;
  return reinterpret_cast<V>(reinterpret_cast<M>(v) & INT64_MAX);
}

template <class M, class V>
OWT_BLOCK_INLINE V Select(M m, V a, V b) {
  return m ? a : b;
}

// Every lane of a mask is all ones or zero.
template <class M>
OWT_BLOCK_INLINE bool AllLanes(M m) {
  auto all = m[0];
  for (int i = 1; i < static_cast<int>(sizeof(M) / sizeof(m[0])); ++i) all &= m[i];
  return all != 0;
}
template <class M>
OWT_BLOCK_INLINE bool AnyLane(M m) {
  auto any = m[0];
  for (int i = 1; i < static_cast<int>(sizeof(M) / sizeof(m[0])); ++i) any |= m[i];
  return any != 0;
}
// Four lanes by their sign bits, two at a time: one instruction for each
// half in the baseline and in AVX2 alike, where taking each lane out is
// eight.
OWT_BLOCK_INLINE int LaneBits(TLaneMask m) {
  using THalf = double __attribute__((vector_size(16)));
  THalf lo = reinterpret_cast<THalf>(__builtin_shufflevector(m, m, 0, 1));
  THalf hi = reinterpret_cast<THalf>(__builtin_shufflevector(m, m, 2, 3));
  return __builtin_ia32_movmskpd(lo) | __builtin_ia32_movmskpd(hi) << 2;
}
template <>
OWT_BLOCK_INLINE bool AllLanes<TLaneMask>(TLaneMask m) {
  return LaneBits(m) == 0xf;
}
template <>
OWT_BLOCK_INLINE bool AnyLane<TLaneMask>(TLaneMask m) {
  return LaneBits(m) != 0;
}

template <class V>
OWT_BLOCK_INLINE TSinCosLanes<V> SinCosBlock(V x) {
  using M = typename TLaneTypes<V>::Mask;
  using I = typename TLaneTypes<V>::Ints;
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kPio2Hi = 1.57079632673412561417e+00;
  constexpr double kPio2Mid = 6.07710050630396597660e-11;
  constexpr double kPio2Lo = 2.02226624871116645580e-21;
  const V zero{};
  M near = Abs(x) < 1e6;
  // A far lane is done by the library below; 0 keeps its arithmetic tame.
  V xi = Select(near, x, zero);
  V half = reinterpret_cast<V>((reinterpret_cast<M>(xi) & INT64_MIN) | reinterpret_cast<M>(zero + 0.5));
  // The quadrant as an integer, truncated toward zero; it fits 32 bits here.
  I quadrant = __builtin_convertvector(xi * kTwoOverPi + half, I);
  V k = __builtin_convertvector(quadrant, V);
  V r = ((xi - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  V r2 = r * r;
  V v4 = r2 * r2;
  V v8 = v4 * v4;
  V ps = ((-1.0 / 6 + r2 * (1.0 / 120)) + v4 * (-1.0 / 5040 + r2 * (1.0 / 362880))) +
         v8 * ((-1.0 / 39916800 + r2 * (1.0 / 6227020800)) + v4 * (-1.0 / 1307674368000));
  V pc = ((1.0 / 24 + r2 * (-1.0 / 720)) + v4 * (1.0 / 40320 + r2 * (-1.0 / 3628800))) +
         v8 * ((1.0 / 479001600 + r2 * (-1.0 / 87178291200)) + v4 * (1.0 / 20922789888000));
  V s0 = r + (r * r2) * ps;
  V c0 = (1.0 - 0.5 * r2) + v4 * pc;
  // The quadrant as the one-angle form's table of multipliers turns it, to
  // the bit: an odd quadrant swaps the two, the second bit of the quadrant
  // (of the next one, for the cosine) flips a sign, and the table's product
  // with zero added afterwards leaves every value but a negative zero, which
  // it makes positive; adding zero does just that.
  M qi = __builtin_convertvector(quadrant, M);
  M odd = (qi & 1) != 0;
  V sinPart = Select(odd, c0, s0), cosPart = Select(odd, s0, c0);
  V sinSigned = reinterpret_cast<V>(reinterpret_cast<M>(sinPart) ^ ((qi & 2) << 62));
  V cosSigned = reinterpret_cast<V>(reinterpret_cast<M>(cosPart) ^ (((qi + 1) & 2) << 62));
  TSinCosLanes<V> out{sinSigned + zero, cosSigned + zero};
  if (__builtin_expect(!AllLanes(near), 0)) {
    for (int i = 0; i < TLaneTypes<V>::kCount; ++i) {
      if (near[i]) continue;
      out.s[i] = std::sin(x[i]);
      out.c[i] = std::cos(x[i]);
    }
  }
  return out;
}

// SinCosAfterStep: the series its branch takes, both where the lanes differ.
template <class V>
OWT_BLOCK_INLINE TSinCosLanes<V> SinCosAfterStepBlock(const TSinCosLanes<V>& sc, V d) {
  using M = typename TLaneTypes<V>::Mask;
  V d2 = d * d;
  V v4 = d2 * d2;
  M small = Abs(d) <= 0.005;
  V stepS, stepC;
  if (AllLanes(small)) {
    stepS = (1.0 - d2 * (1.0 / 6)) + v4 * (1.0 / 120 - d2 * 0.0);
    stepC = (1.0 - d2 * 0.5) + v4 * (1.0 / 24 - d2 * (1.0 / 720));
  } else {
    V v8 = v4 * v4;
    V innerS = ((1.0 / 120 - d2 * (1.0 / 5040)) + v4 * (1.0 / 362880 - d2 * (1.0 / 39916800))) + v8 * 0.0;
    V innerC = ((1.0 / 24 - d2 * (1.0 / 720)) + v4 * (1.0 / 40320 - d2 * (1.0 / 3628800))) + v8 * (1.0 / 479001600);
    stepS = (1.0 - d2 * (1.0 / 6)) + v4 * innerS;
    stepC = (1.0 - d2 * 0.5) + v4 * innerC;
    if (AnyLane(small)) {
      stepS = Select(small, (1.0 - d2 * (1.0 / 6)) + v4 * (1.0 / 120 - d2 * 0.0), stepS);
      stepC = Select(small, (1.0 - d2 * 0.5) + v4 * (1.0 / 24 - d2 * (1.0 / 720)), stepC);
    }
  }
  V sd = d * stepS;
  return {sc.s * stepC + sc.c * sd, sc.c * stepC - sc.s * sd};
}

// sincos(x + d) from sc = sincos(x), lane by lane as the propagator's turn:
// the step formula for a small step, a full evaluation otherwise (worked
// out only when a lane takes it).
template <class V>
OWT_BLOCK_INLINE TSinCosLanes<V> TurnBlock(const TSinCosLanes<V>& sc, V x, V d) {
  using M = typename TLaneTypes<V>::Mask;
  TSinCosLanes<V> step = SinCosAfterStepBlock(sc, d);
  M small = Abs(d) <= kSmallStep;
  if (AllLanes(small)) return step;
  TSinCosLanes<V> full = SinCosBlock(x + d);
  return {Select(small, step.s, full.s), Select(small, step.c, full.c)};
}

// RemTwoPi lane by lane: the same two-part product and the same fixes; a
// lane beyond its range takes the library's remainder, as RemTwoPi does.
template <class V>
OWT_BLOCK_INLINE V RemTwoPiBlock(V x) {
  using M = typename TLaneTypes<V>::Mask;
  using I = typename TLaneTypes<V>::Ints;
  constexpr double kHi = 6.2831853069365025;
  constexpr double kLo = 2.430837753308879e-10;
  M near = Abs(x) < 1e6;
  V xi = Select(near, x, V{});
  // Truncated toward zero, as the one-lane cast; the quotient fits 32 bits.
  V k = __builtin_convertvector(__builtin_convertvector(xi * (1 / kTwoPi), I), V);
  V r = (xi - k * kHi) - k * kLo;
  // The fixes of either sign as those of a positive x: with x's sign taken
  // off r and put back after, they give RemTwoPi's bits for a negative x
  // too (negation is exact and rounding symmetric), and a zero x's zero r
  // (negative or not) is touched by neither.
  M sign = reinterpret_cast<M>(xi) & INT64_MIN;
  V y = reinterpret_cast<V>(reinterpret_cast<M>(r) ^ sign);
  y = Select(y < 0, y + kTwoPi, y);
  y = Select(y >= kTwoPi, y - kTwoPi, y);
  r = reinterpret_cast<V>(reinterpret_cast<M>(y) ^ sign);
  if (__builtin_expect(!AllLanes(near), 0)) {
    for (int i = 0; i < TLaneTypes<V>::kCount; ++i)
      if (!near[i]) r[i] = std::fmod(x[i], kTwoPi);
  }
  return r;
}

#pragma GCC diagnostic pop
