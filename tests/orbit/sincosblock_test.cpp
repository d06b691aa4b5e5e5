// The block forms of the sine and cosine and of the remainder of whole turns
// against the one-angle forms, bit for bit, compiled for the baseline and for the wider instruction set the scan
// may choose at run time.
#include "orbit/sincosblock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "orbit/sgp4_angle.h"

// The lane types only pass between inlined functions (see the header).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

struct TBlockResults {
  TSinCosBlock sincos, after, turn;
  TLanes rem;
};

// The same source made into each instruction set's code.
#define OWT_BLOCKS_BODY                                                   \
  {                                                                       \
    TLanes xs, ds;                                                        \
    for (int i = 0; i < kBlockLanes; ++i) xs[i] = x[i], ds[i] = d[i];     \
    r.sincos = SinCosBlock(xs);                                           \
    r.after = SinCosAfterStepBlock(r.sincos, ds);                         \
    r.turn = TurnBlock(r.sincos, xs, ds);                                 \
    r.rem = RemTwoPiBlock(xs);                                            \
  }
void BaselineBlocks(const double* x, const double* d, TBlockResults& r) OWT_BLOCKS_BODY
__attribute__((target("avx2"))) void WideBlocks(const double* x, const double* d, TBlockResults& r) OWT_BLOCKS_BODY
#undef OWT_BLOCKS_BODY

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Angles of every kind: quadrant edges, zeros, tiny and far ones, NaN and
// infinity, whole turns of either sign and their neighbours, where the
// remainder's quotient rounds across a whole number, and many in between; steps on both sides of both series'
// bounds.
void Cases(std::vector<double>& x, std::vector<double>& d) {
  const double pi = std::numbers::pi;
  for (double v : {0.0, -0.0, 1e-300, -1e-300, pi / 4, -pi / 4, pi / 2, -pi / 2, pi, 3 * pi / 2, 2 * pi, -2 * pi,
                   1e5, -1e5, 999999.9, 1e6, -1e6, 1e7, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()})
    x.push_back(v);
  for (int turns : {1, 2, 3, 100, 159154}) {
    for (double sign : {1.0, -1.0}) {
      double whole = sign * turns * 2 * pi;
      x.push_back(whole);
      x.push_back(std::nextafter(whole, 0.0));
      x.push_back(std::nextafter(whole, 2 * whole));
    }
  }
  for (double v : {0.0, -0.0, 1e-12, 0.005, -0.005, 0.00500001, 0.2, -0.2, 0.2000001, 0.5, -3.0, 1e-300})
    d.push_back(v);
  std::uint64_t seed = 0x9E3779B97F4A7C15u;
  auto next = [&] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return static_cast<double>(seed >> 11) * 0x1p-53;
  };
  for (int i = 0; i < 4000; ++i) {
    x.push_back((next() - 0.5) * (i % 4 == 0 ? 2e6 : 40));
    d.push_back((next() - 0.5) * (i % 3 == 0 ? 0.02 : 0.8));
  }
  while (x.size() % kBlockLanes != 0) x.push_back(1.0);
  d.resize(x.size(), 0.1);
}

void ExpectLikeOneAngleForms(void (*blocks)(const double*, const double*, TBlockResults&)) {
  std::vector<double> x, d;
  Cases(x, d);
  for (std::size_t at = 0; at < x.size(); at += kBlockLanes) {
    TBlockResults r;
    blocks(&x[at], &d[at], r);
    for (int i = 0; i < kBlockLanes; ++i) {
      double xi = x[at + i], di = d[at + i];
      SCOPED_TRACE(testing::Message() << "x " << xi << " d " << di);
      TSinCos one = SinCos(xi);
      ASSERT_TRUE(Same(one.s, r.sincos.s[i]) && Same(one.c, r.sincos.c[i]));
      TSinCos after = SinCosAfterStep(one, di);
      ASSERT_TRUE(Same(after.s, r.after.s[i]) && Same(after.c, r.after.c[i]));
      TSinCos turn = std::fabs(di) <= kSmallStep ? SinCosAfterStep(one, di) : SinCos(xi + di);
      ASSERT_TRUE(Same(turn.s, r.turn.s[i]) && Same(turn.c, r.turn.c[i]));
      ASSERT_TRUE(Same(RemTwoPi(xi), r.rem[i])) << RemTwoPi(xi) << " " << r.rem[i];
    }
  }
}

TEST(SinCosBlock, BaselineCodeGivesTheOneAngleBits) { ExpectLikeOneAngleForms(&BaselineBlocks); }

TEST(SinCosBlock, WideCodeGivesTheOneAngleBits) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 here";
  ExpectLikeOneAngleForms(&WideBlocks);
}

}  // namespace
