// The SGP4/SDP4 kernels eight lanes wide, for processors with AVX-512. This
// file alone is compiled for it (orbit/CMakeLists.txt), so it holds nothing
// but the kernel, which the batch calls only where the processor has it; the
// kernel's helpers are internal to this file, so no copy of theirs made for
// AVX-512 can stand in for another file's.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "orbit/sgp4lanes.h"

using TLanes8 = double __attribute__((vector_size(64)));
using TLaneMask8 = std::int64_t __attribute__((vector_size(64)));
using TLaneInts8 = std::int32_t __attribute__((vector_size(32)));
template <>
struct TLaneTypes<TLanes8> {
  using Mask = TLaneMask8;
  using Ints = TLaneInts8;
  static constexpr int kCount = 8;
};

void Sgp4LanesWidest(const TSgp4& model, const double* minutes, const TLanesOut& out) {
  LanesBody<2, TLanes8>(model, minutes, out);
}
