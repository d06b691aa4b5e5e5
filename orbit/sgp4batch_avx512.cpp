// The SGP4/SDP4 kernels eight lanes wide, for processors with AVX-512. This
// file alone is compiled for it (orbit/CMakeLists.txt), so it holds nothing
// but the kernel, which the batch calls only where the processor has it; the
// kernel's helpers are internal to this file, so no copy of theirs made for
// AVX-512 can stand in for another file's.
#pragma GCC diagnostic ignored "-Wpsabi"

#include <immintrin.h>

#include "orbit/sgp4lanes.h"

// Quadrants and whole turns in 64-bit lanes: AVX-512 converts them to and
// from doubles in one instruction each, where 32-bit ones take two halves.
// The values (under 2^31) and the truncation are the same.
using TLanes8 = double __attribute__((vector_size(64)));
using TLaneMask8 = std::int64_t __attribute__((vector_size(64)));
using TLaneInts8 = std::int64_t __attribute__((vector_size(64)));
template <>
struct TLaneTypes<TLanes8> {
  using Mask = TLaneMask8;
  using Ints = TLaneInts8;
  static constexpr int kCount = 8;
};

// A lane test in the processor's mask registers: one test and a branch on
// the mask, where the generic form takes every lane out on its own. Always
// inlined, so no copy of them is made to stand in for another file's;
// nothing outside this file has eight-lane masks.
template <>
OWT_BLOCK_INLINE bool AllLanes<TLaneMask8>(TLaneMask8 m) {
  return _mm512_test_epi64_mask(reinterpret_cast<__m512i>(m), reinterpret_cast<__m512i>(m)) == 0xff;
}
template <>
OWT_BLOCK_INLINE bool AnyLane<TLaneMask8>(TLaneMask8 m) {
  return _mm512_test_epi64_mask(reinterpret_cast<__m512i>(m), reinterpret_cast<__m512i>(m)) != 0;
}

void Sgp4LanesWidest(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<3, TLanes8>(model, minutes, out);
}
