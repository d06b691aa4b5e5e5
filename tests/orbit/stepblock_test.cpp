// Four scan steps at once against four single steps, bit for bit, in the
// baseline and the AVX2 build, on a table of orbits: low and decaying
// (their ellipse changes every step, and one comes down), eccentric ones up
// to 0.99, circular and stationary ones, elements no orbit has, and a site's
// test of the positions.
#include "orbit/stepblock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagator.h"
#include "orbit/scanstep.h"
#include "tests/support/element_set.h"

namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool Same(const TVector& a, const TVector& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

std::vector<TSatElements> Orbits() {
  struct TOrbit {
    double ecc, meanMotion, inclDeg, decay;
  };
  const TOrbit table[] = {{0.0005, 15.5, 51.6, 2.3e-4}, {0.001, 14.2, 98.7, 0},     {0.72, 2.006, 63.4, -1e-6},
                          {0.0002, 1.0027, 0.05, 0},    {0.99, 0.5, 20, 0},         {0, 16.2, 28.5, 5e-3},
                          {0.3, 8, 45, 1e-5},           {0.02, 13.1, 82, -3e-4},
                          {0.001, 1.0, 51.6, -2.0},     {1.2, 3, 30, 0}};
  std::vector<TSatElements> all;
  int i = 0;
  for (const TOrbit& o : table) {
    all.push_back(owttest::ElementSet({.name = "SAT" + std::to_string(i), .epoch = 19783.0,
                                       .inclinationDeg = o.inclDeg, .node = 0.3 + i, .eccentricity = o.ecc,
                                       .perigee = 1.1 * i, .anomaly = 0.7 * i, .meanMotion = o.meanMotion,
                                       .decay = o.decay, .revolution = 100}));
    ++i;
  }
  return all;
}

void ExpectFourLikeOne(TStepBuild build, TOrbitModel model = TOrbitModel::Classic) {
  TVector sitePos = GeodeticToFixed({48.2 * kDegToRad, 16.4 * kDegToRad, 0.2});
  TSiteSight view(sitePos, 5 * kDegToRad);
  TSightSite site{PlaceFrame(sitePos), sitePos, 5 * kDegToRad, std::sin(5 * kDegToRad)};
  for (const TSatElements& el : Orbits()) {
    SCOPED_TRACE(el.Name.Str());
    std::unique_ptr<TPropagator> one = TPropagatorFactory::Make(model, el);
    std::unique_ptr<TPropagator> four = TPropagatorFactory::Make(model, el);
    double t = el.Epoch - 0.5;
    for (int block = 0; block < 500; ++block) {
      double ts[kStepLanes];
      TEarthTurn turns[kStepLanes];
      for (int i = 0; i < kStepLanes; ++i, t += 45.0 / 86400) ts[i] = t, turns[i] = EarthTurn(t);
      TSatState got[kStepLanes];
      TOrbitFault faults[kStepLanes];
      four->LocateFour(ts, turns, got, faults, build);
      double x[kStepLanes], y[kStepLanes], z[kStepLanes];
      for (int i = 0; i < kStepLanes; ++i) x[i] = got[i].FixedPos.x, y[i] = got[i].FixedPos.y, z[i] = got[i].FixedPos.z;
      bool seen[kStepLanes];
      SeesStepBlock(site, x, y, z, seen, build);
      bool seenInPlace[kStepLanes];
      SeesStepBlock(site, got, seenInPlace, build);
      for (int i = 0; i < kStepLanes; ++i) {
        TSatState want;
        TOrbitFault fault = one->Locate(ts[i], turns[i], want);
        one->Complete(want);
        four->CompleteLane(i, got[i]);
        ASSERT_EQ(fault, faults[i]);
        ASSERT_TRUE(Same(want.Pos, got[i].Pos) && Same(want.FixedPos, got[i].FixedPos)) << "step " << block * 4 + i;
        ASSERT_TRUE(Same(want.Vel, got[i].Vel) && Same(want.Heading, got[i].Heading)) << "step " << block * 4 + i;
        ASSERT_EQ(view.Sees(want.FixedPos), seen[i]);
        ASSERT_EQ(seen[i], seenInPlace[i]);
      }
    }
  }
}

TEST(StepBlock, BaselineCodeGivesTheSingleStepBits) { ExpectFourLikeOne(TStepBuild::Baseline); }

// SGP4 locates its four steps through its own four-lane kernel, which
// works out each one's velocity with the position and keeps it for its lane.
TEST(StepBlock, Sgp4BaselineBlocksGiveTheSingleStepBits) {
  ExpectFourLikeOne(TStepBuild::Baseline, TOrbitModel::Sgp4);
}

TEST(StepBlock, Sgp4WideBlocksGiveTheSingleStepBits) {
  if (!WideStepBlocks()) GTEST_SKIP() << "no AVX2 here";
  ExpectFourLikeOne(TStepBuild::Wide, TOrbitModel::Sgp4);
}

TEST(StepBlock, WideCodeGivesTheSingleStepBits) {
  if (!WideStepBlocks()) GTEST_SKIP() << "no AVX2 here";
  ExpectFourLikeOne(TStepBuild::Wide);
}

}  // namespace
