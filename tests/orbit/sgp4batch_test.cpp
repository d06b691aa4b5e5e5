// The SGP4/SDP4 kernels against one call at a time, bit for bit and code
// for code, in the baseline, the AVX2 and the eight-lane AVX-512 build, on
// a table of orbits: low with drag, low enough for the simple drag, decaying to the
// fault, eccentric up to 0.99, deep space with either resonance and
// without, near the equator both ways, and elements no orbit has; times
// before and after the epoch, past the resonance integrator's table, far
// enough for every lane-by-lane library fallback (the remainder of huge
// angles, the cube root of a drifted resonance, the arc tangents), and ones
// the model refuses, mixed within a block.
#include "orbit/sgp4batch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "orbit/sgp4.h"
#include "tests/support/sgp4_set.h"

namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool Same(const TVector& a, const TVector& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

struct TOrbitCase {
  const char* what;
  TSgp4Elements el;
};

std::vector<TOrbitCase> Orbits() {
  auto set = [](double n, double e, double incl, double bstar, double perigee = 4.5) {
    return owttest::Sgp4Set(
        {.meanMotion = n, .eccentricity = e, .inclinationDeg = incl, .bstar = bstar, .perigee = perigee});
  };
  TSgp4Elements nanNode = set(15.5, 0.0007, 51.6, 1e-4);
  nanNode.ascNode = std::numeric_limits<double>::quiet_NaN();
  return {
      {"low with drag", set(15.5, 0.0007, 51.6, 3e-5)},
      {"low, circular", set(15.2, 0, 97.8, 2e-4)},
      {"low perigee, simple drag", set(16.3, 0.004, 28.5, 5e-4)},
      {"decaying to the fault", set(16.2, 0.0005, 51.6, 0.02)},
      {"drag that ruins the eccentricity", set(15.9, 0.002, 72, 0.8)},
      {"eccentric near earth", set(6.5, 0.4, 30, 1e-5, 0.5)},
      {"retrograde equatorial", set(14.8, 0.001, 180, 1e-5)},
      {"half-day resonance", set(2.006, 0.72, 63.4, 1e-4, 4.7)},
      {"half-day resonance, drifting far over months", set(2.006, 0.8, 63.4, 0)},
      {"one-day resonance, near the equator", set(1.0027, 0.0002, 0.05, 1e-4)},
      {"one-day resonance, inclined", set(1.0, 0.01, 12, 0)},
      {"deep, no resonance", set(2.0056, 0.01, 55, 0)},
      {"eccentric 0.99, deep", set(0.5, 0.99, 20, 0)},
      {"eccentric 0.999, deep: the periodics take it past 1", set(1.5, 0.999, 5, 0)},
      {"eccentric 0.9, high drag, deep", set(2.3, 0.9, 40, 0.05)},
      {"eccentricity 1", set(15.5, 1, 51.6, 1e-4)},
      {"negative mean motion", set(-15.5, 0.0007, 51.6, 1e-4)},
      {"node not a number", nanNode},
      {"perigee under the earth", set(8, 0.99, 51.6, 1e-4)},
  };
}

std::vector<double> Times() {
  std::vector<double> t;
  // Minutes, in an order that mixes far and near lanes in a block.
  for (int i = 0; i < 600; ++i) t.push_back(-2880 + 17.3 * i);
  for (int i = 0; i < 60; ++i) t.push_back(i % 2 ? 40 * 1440.0 + 1000 * i : -30 * 1440.0 - 700 * i);
  // Refused ones, and ones far enough for the angles' library fallbacks.
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(), 1e12, 0, 1.0, -1e9, 7e6, 1e-300, -0.0, 1e8, -9e7, 1.7e5, 4e5, 8.6e5};
  for (double x : odd) t.push_back(x);
  for (int i = 0; i < 9; ++i) t.push_back(14.0 * i);  // a short last block
  return t;
}

void ExpectBatchLikeOneByOne(TStepBuild build) {
  const std::vector<double> times = Times();
  std::set<int> codes;
  for (const TOrbitCase& c : Orbits()) {
    SCOPED_TRACE(c.what);
    TSgp4 model;
    model.Init(c.el);
    std::vector<TVector> pos(times.size()), vel(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) pos[i] = {1.0 * i, 2, 3}, vel[i] = {4, 5.0 * i, 6};
    std::vector<TVector> wantPos = pos, wantVel = vel;
    std::vector<int> got(times.size(), -1);
    PropagateTimes(model, times.data(), times.size(), pos.data(), vel.data(), got.data(), build);
    for (std::size_t i = 0; i < times.size(); ++i) {
      int want = model.Propagate(times[i], wantPos[i], wantVel[i]);
      codes.insert(want);
      ASSERT_EQ(got[i], want) << "at " << times[i] << " min";
      ASSERT_TRUE(Same(pos[i], wantPos[i]) && Same(vel[i], wantVel[i])) << "at " << times[i] << " min";
    }
  }
  // The table reaches every code the model has.
  EXPECT_EQ(codes, (std::set<int>{kSgp4Ok, kSgp4BadEccentricity, kSgp4BadMeanMotion, kSgp4BadPerturbedEcc,
                                  kSgp4BadSemiLatus, kSgp4Decayed, kSgp4BadTime}));
}

TEST(Sgp4Batch, BaselineCodeGivesTheBitsOfOneCall) { ExpectBatchLikeOneByOne(TStepBuild::Baseline); }

TEST(Sgp4Batch, WideCodeGivesTheBitsOfOneCall) {
  if (!WideStepBlocks()) GTEST_SKIP() << "no AVX2 here";
  ExpectBatchLikeOneByOne(TStepBuild::Wide);
}

TEST(Sgp4Batch, EightLaneCodeGivesTheBitsOfOneCall) {
  if (!WidestSgp4Blocks()) GTEST_SKIP() << "no AVX-512 here";
  ExpectBatchLikeOneByOne(TStepBuild::Widest);
}

// Many models at the same times land model by model.
TEST(Sgp4Batch, ManyModelsLandInTheirOwnRows) {
  std::vector<TSgp4> models(3);
  models[0].Init(owttest::Sgp4Set({.meanMotion = 15.5}));
  models[1].Init(owttest::Sgp4Set({.meanMotion = 2.006, .eccentricity = 0.72, .inclinationDeg = 63.4}));
  models[2].Init(owttest::Sgp4Set({.meanMotion = 14.1, .eccentricity = 0.01}));
  const double times[] = {0, 10, 20, 30, 40, 50};
  constexpr std::size_t kTimes = std::size(times);
  std::vector<TVector> pos(models.size() * kTimes), vel(pos.size());
  std::vector<int> codes(pos.size(), -1);
  PropagateBatch(models.data(), models.size(), times, kTimes, pos.data(), vel.data(), codes.data());
  for (std::size_t m = 0; m < models.size(); ++m) {
    for (std::size_t i = 0; i < kTimes; ++i) {
      TVector r, v;
      ASSERT_EQ(models[m].Propagate(times[i], r, v), codes[m * kTimes + i]);
      EXPECT_TRUE(Same(r, pos[m * kTimes + i]) && Same(v, vel[m * kTimes + i])) << m << " " << i;
    }
  }
}

}  // namespace
