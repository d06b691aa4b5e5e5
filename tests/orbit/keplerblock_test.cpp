// The block position solution against the one-lane solution, bit for bit,
// for the baseline and the AVX2 build, on orbits of every kind: circular,
// low and decaying, eccentric up to 0.99 (the longest Newton runs), and
// elements no orbit has, which run to the step bound.
#include "orbit/keplerblock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/scanstep.h"

// The lane types only pass between inlined functions (see the header).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

#define OWT_SOLVE_BODY { SolvePositionBlock(in, out); }
void BaselineSolve(const TPositionInputs& in, TPositionBlock& out) OWT_SOLVE_BODY
__attribute__((target("avx2"))) void WideSolve(const TPositionInputs& in, TPositionBlock& out) OWT_SOLVE_BODY
#undef OWT_SOLVE_BODY

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::vector<TSatElements> Orbits() {
  std::vector<TSatElements> all;
  const double eccentricities[] = {0, 0.0005, 0.02, 0.3, 0.72, 0.9, 0.99, 1.0, 1.5};
  std::uint64_t seed = 0x2545F4914F6CDD1Du;
  auto next = [&] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return static_cast<double>(seed >> 11) * 0x1p-53;
  };
  for (int i = 0; i < 400; ++i) {
    TSatElements e;
    e.Epoch = 19783.0 + 30 * next();
    e.Eccentricity = eccentricities[i % 9];
    e.MeanMotion = 1 + 15 * next();
    e.Inclination = kPi * next();
    e.AscNode = kTwoPi * next();
    e.ArgPerigee = kTwoPi * next();
    // Anomalies at and near the ends of the turn, where the start is worst.
    e.MeanAnomaly = i % 7 == 0 ? 0.0 : (i % 7 == 1 ? kPi : (i % 7 == 2 ? 1e-9 : kTwoPi * next()));
    all.push_back(e);
  }
  return all;
}

void ExpectLikeSolveKepler(void (*solve)(const TPositionInputs&, TPositionBlock&)) {
  std::vector<TSatElements> orbits = Orbits();
  for (std::size_t at = 0; at + kBlockLanes <= orbits.size(); at += kBlockLanes) {
    TPositionInputs in;
    for (int i = 0; i < kBlockLanes; ++i) {
      const TSatElements& el = orbits[at + i];
      TSinCos incl = SinCos(el.Inclination);
      TEarthTurn turn = EarthTurn(el.Epoch);
      in.e[i] = el.Eccentricity;
      in.perigee[i] = el.ArgPerigee;
      in.node[i] = el.AscNode;
      in.M[i] = el.MeanAnomaly;
      in.sinI[i] = incl.s;
      in.cosI[i] = incl.c;
      // The ellipse as SolveKepler makes it.
      in.a[i] = Power(kSemiMajorFactor / (el.MeanMotion * el.MeanMotion), 1.0 / 3);
      in.rootQ[i] = std::sqrt(1 - el.Eccentricity * el.Eccentricity);
      in.thetaS[i] = turn.sinTheta;
      in.thetaC[i] = turn.cosTheta;
    }
    TPositionBlock out;
    solve(in, out);
    for (int i = 0; i < kBlockLanes; ++i) {
      const TSatElements& el = orbits[at + i];
      SCOPED_TRACE(testing::Message() << "e " << el.Eccentricity << " M " << el.MeanAnomaly);
      TSatState st = SolveKepler(el);
      EXPECT_TRUE(Same(st.Pos.x, out.px[i]) && Same(st.Pos.y, out.py[i]) && Same(st.Pos.z, out.pz[i]));
      EXPECT_TRUE(Same(st.FixedPos.x, out.fx[i]) && Same(st.FixedPos.y, out.fy[i]) &&
                  Same(st.FixedPos.z, out.fz[i]));
    }
  }
}

TEST(PositionBlock, BaselineCodeGivesTheOneLaneBits) { ExpectLikeSolveKepler(&BaselineSolve); }

TEST(PositionBlock, WideCodeGivesTheOneLaneBits) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 here";
  ExpectLikeSolveKepler(&WideSolve);
}

}  // namespace
