// The incremental scan step against the step worked out from scratch.
#include <random>

#include "orbit/propagator.h"
#include "orbit/scanstep.h"
#include "scanfixture.h"

namespace scantest {
namespace {

TEST(StepPropagator, EveryStepEqualsUpdateSolveHeadingFromScratch) {
  // Ninety days at 37 s: decay, high eccentricity, a near-circular
  // stationary orbit and a polar orbit without decay.
  for (const TSatElements& e : MixedSatellites()) {
    SCOPED_TRACE(e.Name.Str());
    std::unique_ptr<TPropagator> made = TPropagatorFactory(TOrbitModel::Classic).Make(e);
    TPropagator& prop = *made;
    double t = e.Epoch - 20;
    const double step = 37.0 / 86400;
    for (int k = 0; k < 210000; ++k) {
      TSatState got;
      prop.Locate(t, EarthTurn(t), got);
      TSatState want = StateAt(e, t);
      ASSERT_TRUE(SameBits(want.FixedPos, got.FixedPos)) << "step " << k;
      ASSERT_TRUE(SameBits(want.Pos, got.Pos)) << "step " << k;
      ASSERT_TRUE(SameBits(want.Time, got.Time)) << "step " << k;
      if (k % 7 == 0) {
        prop.Complete(got);
        ASSERT_TRUE(SameBits(want, got)) << "step " << k;
      }
      t += step;
    }
  }
}

TEST(SiteSight, LookAndSeesEqualLookVectorAndLookAngles) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), minEl(-5, 30), unit(-1, 1);
  std::vector<TVector> sites;
  for (int i = 0; i < 40; ++i) sites.push_back(GeodeticToFixed({lat(rng) * kDegToRad, lon(rng) * kDegToRad, 0.3}));
  sites.push_back({0, 0, 6356.8});     // a pole
  sites.push_back({0, 6378.145, 0});   // on the y axis
  for (const TVector& s : sites) {
    for (double me : {0.0, -0.0, minEl(rng) * kDegToRad, 10 * kDegToRad, -2 * kDegToRad}) {
      TSiteSight view(s, me);
      for (int k = 0; k < 400; ++k) {
        // Around the site, from just over it to far out, on both sides of
        // its horizon.
        double scale = k < 100 ? 1e-6 * k : 9000 * unit(rng);
        TVector sat{s.x + scale * unit(rng) * 3, s.y + scale * unit(rng) * 3, s.z + scale * unit(rng) * 3};
        TVector want = LookVector(s, sat);
        ASSERT_TRUE(SameBits(want, view.Look(sat)));
        ASSERT_EQ(LookAngles(want).elevation >= me, view.Sees(sat));
      }
      // Straight over the site and exactly on it.
      ASSERT_EQ(LookAngles(LookVector(s, VecScale(s, 1.1))).elevation >= me, view.Sees(VecScale(s, 1.1)));
      ASSERT_EQ(LookAngles(LookVector(s, s)).elevation >= me, view.Sees(s));
    }
  }
}

TEST(ScanCore, LongScanStoresTheRecordsOfTheStepByStepScan) {
  // Thirty days at 45 s for four satellites and two sites a few hundred km
  // apart: the passes, their element blocks, points and lines.
  std::vector<TSatElements> sats = MixedSatellites();
  TSite pri = SiteAt("VIENNA", 48.2, 16.4, 0);
  TSite sec = SiteAt("GRAZ", 47.1, 15.4, 5);
  TScanSites sites{&pri, &sec};
  TScanSpan span{kEpoch + 1, kEpoch + 31, 45.0 / 86400};
  TTimeStyle style{true, 0};
  std::vector<TFoundPass> want = ReferenceScan(sats, sites, span, style);
  ASSERT_GT(want.size(), 50u);
  TCollect got;
  TScanOutcome outcome = RunScanCore(sats, sites, span, style, TScanOptions{}, got);
  EXPECT_EQ(TScanEnd::Completed, outcome.end);
  ExpectSamePasses(want, got.found);
}

}  // namespace
}  // namespace scantest
