// The block forms of the angle reduction and of a site's visibility test
// against the one-lane forms, for the baseline and the AVX2 build.
#include "orbit/sightblock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/scanstep.h"

// The lane types only pass between inlined functions (see the header).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

struct TOut {
  TLanes angles;
  TLaneMask seen;
};

// Across the dispatch only memory passes: the two builds pass vector values
// differently.
#define OWT_SIGHT_BODY                                                          \
  {                                                                             \
    TLanes x, fx, fy, fz;                                                       \
    for (int i = 0; i < kBlockLanes; ++i) x[i] = in[i], fx[i] = in[4 + i], fy[i] = in[8 + i], fz[i] = in[12 + i]; \
    out.angles = NormAngleBlock(x);                                             \
    out.seen = SeesBlock(site, fx, fy, fz);                                     \
  }
void BaselineSight(const double* in, const TSightFrame& site, TOut& out) OWT_SIGHT_BODY
__attribute__((target("avx2"))) void WideSight(const double* in, const TSightFrame& site, TOut& out) OWT_SIGHT_BODY
#undef OWT_SIGHT_BODY

void ExpectLikeOneLane(void (*sight)(const double*, const TSightFrame&, TOut&)) {
  std::uint64_t seed = 0xD1B54A32D192ED03u;
  auto next = [&] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return static_cast<double>(seed >> 11) * 0x1p-53;
  };
  std::vector<double> angles{0.0, -0.0, kTwoPi, -kTwoPi, 1e-300, -1e-300, 1e10, -1e10, 6.2831853071795862,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  // Minimums of both signs and 0; sites on the equator, at mid latitudes
  // and at a pole.
  for (double minDeg : {0.0, 5.0, -3.0, 45.0, 89.0}) {
    for (double latDeg : {0.0, 48.2, -33.9, 90.0}) {
      TVector sitePos = GeodeticToFixed({latDeg * kDegToRad, 16.4 * kDegToRad, 0.3});
      TSiteSight view(sitePos, minDeg * kDegToRad);
      TSightFrame site{PlaceFrame(sitePos), sitePos, minDeg * kDegToRad, std::sin(minDeg * kDegToRad)};
      TVector up = VecScale(sitePos, 1 / VecLen(sitePos));
      for (int block = 0; block < 300; ++block) {
        double in[16];
        std::vector<TVector> sats;
        for (int i = 0; i < kBlockLanes; ++i) {
          std::size_t k = static_cast<std::size_t>(block * kBlockLanes + i);
          in[i] = k < angles.size() ? angles[k] : (next() - 0.3) * 2000;
          // Satellites anywhere, some right at the site and on its horizon.
          TVector p{(next() - 0.5) * 30000, (next() - 0.5) * 30000, (next() - 0.5) * 30000};
          if (k % 11 == 0) p = sitePos;
          if (k % 13 == 0) p = VecAdd(sitePos, TVector{up.y * 900, -up.x * 900, 0});
          sats.push_back(p);
          in[4 + i] = p.x, in[8 + i] = p.y, in[12 + i] = p.z;
        }
        TOut out;
        sight(in, site, out);
        for (int i = 0; i < kBlockLanes; ++i) {
          double want = NormAngle(in[i]);
          EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(out.angles[i])) << in[i];
          EXPECT_EQ(view.Sees(sats[static_cast<std::size_t>(i)]), out.seen[i] != 0)
              << "min " << minDeg << " lat " << latDeg;
        }
      }
    }
  }
}

TEST(SightBlock, BaselineCodeAnswersAsTheOneLaneForms) { ExpectLikeOneLane(&BaselineSight); }

TEST(SightBlock, WideCodeAnswersAsTheOneLaneForms) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 here";
  ExpectLikeOneLane(&WideSight);
}

}  // namespace
