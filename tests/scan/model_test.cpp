// The scan, its pass points and its file under each orbit model, and the
// satellites it leaves out.
#include "scanfixture.h"
#include "store/orbitmodel.h"

namespace scantest {
namespace {

// Scans a day under the classic and the SGP4 model, reads the passes back from the orbits file and
// compares them with a propagator made directly from the same elements. It also checks which
// satellites are left out and how their names are laid out in the closing message. The model is a
// global choice, so a test sets it before calling Scan, and TearDown puts the classic one back for
// the tests that follow.
class ScanModel : public TScanDirTest {
protected:
  void TearDown() override { OrbitModels.SetModel(TOrbitModel::Classic); }

  // One day at 30 s from two sites; the pass list and the file's passes.
  std::vector<std::unique_ptr<TPass>> Scan(const std::vector<TSatElements>& sats, TRecordDisplay& display) {
    master = MasterOf(sats);
    ScanActiveOf(job, master.get());
    job.sites = {&pri, &sec};
    job.span = {kEpoch + 1, kEpoch + 2, 30.0 / 86400};
    job.list = &list;
    job.offsets = &offsets;
    job.threads = 1;
    EXPECT_EQ(TScanEnd::Completed, RunScan(job, display).end);
    std::vector<std::unique_ptr<TPass>> passes;
    // The entry's sequence, not its place in the list, tells ReadPass which pass to fetch from the
    // file.
    for (int i = 0; i < list.Count(); ++i) passes.push_back(ReadPass(list.EntryAt(i)->sequence, kOrbitsFile, &offsets));
    return passes;
  }

  TSite pri = SiteAt("VIENNA", 48.2, 16.4, 0);
  TSite sec = SiteAt("GRAZ", 47.1, 15.4, 5);
  std::unique_ptr<TSatCollection> master;
  TPassList list;
  std::vector<std::int64_t> offsets;
  TScanJob job;
};

TEST_F(ScanModel, PassPointsAndElementBlocksAreTheChosenModels) {
  const TSatElements low = MixedSatellites()[0];
  std::vector<TSatState> firstPoints;
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    SCOPED_TRACE(OrbitModelValue(model));
    OrbitModels.SetModel(model);
    TRecordDisplay display;
    std::vector<std::unique_ptr<TPass>> passes = Scan({low}, display);
    ASSERT_FALSE(passes.empty());
    // Built apart from the scan, so the stored points are checked against a second calculation and
    // not against themselves.
    std::unique_ptr<TPropagator> own = TPropagatorFactory::Make(model, low);
    for (const auto& pass : passes) {
      ASSERT_NE(nullptr, pass);
      ASSERT_FALSE(pass->points.empty());
      // The stored elements are those at the pass's first point, and here the match must be exact
      // to the bit, unlike the points below.
      EXPECT_TRUE(SameBits(own->ElementsAt(pass->points.front().Time), pass->elements));
      for (const TSatState& p : pass->points) {
        TSatState want;
        TSatElements block;
        ASSERT_EQ(TOrbitFault::None, own->StateAt(p.Time, want, block));
        // The scan's steps and StateAt may part in the last bits (the
        // classic model remakes its ellipse two ways).
        ASSERT_LT(VecLen(VecSub(want.FixedPos, p.FixedPos)), 1e-8);
        ASSERT_LT(VecLen(VecSub(want.Vel, p.Vel)), 1e-11);
        ASSERT_NEAR(want.Heading, p.Heading, 1e-12);
      }
    }
    // Classic goes in first and SGP4 second; the distance between the two is measured after the
    // loop.
    firstPoints.push_back(passes.front()->points.front());
  }
  // The models see the satellite kilometres apart.
  EXPECT_GT(VecLen(VecSub(firstPoints[0].FixedPos, firstPoints[1].FixedPos)), 1.0);
}

TEST_F(ScanModel, DecayedAndInvalidSatellitesAreSkippedAndNamedAtTheEnd) {
  TSatElements low = MixedSatellites()[0];
  // Perigee 3300 km under the surface; mean motion falling to nothing.
  TSatElements down = Elements("DOWN", 0.5, 15.5, 51.6, 0, 0, 0, 0);
  TSatElements fading = Elements("FADING", 0.001, 0.5, 51.6, 0, 0, 0, -0.4);
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    SCOPED_TRACE(OrbitModelValue(model));
    OrbitModels.SetModel(model);
    // A new display for each model, so the single message expected below belongs to this scan
    // alone.
    TRecordDisplay display;
    std::vector<std::unique_ptr<TPass>> passes = Scan({low, down}, display);
    ASSERT_FALSE(passes.empty());
    // The good satellite must still give its passes with a skipped one beside it in the same scan.
    for (const auto& pass : passes) EXPECT_EQ("LOWORBIT", pass->name);
    ASSERT_EQ(1u, display.messages.size());
    EXPECT_EQ(std::string("I:") + kScanSkippedHeading + "|DOWN", display.messages[0]);
  }
  OrbitModels.SetModel(TOrbitModel::Classic);
  TRecordDisplay display;
  // Now the skipped satellite comes before the good one, and the message must name it alone.
  Scan({fading, low}, display);
  ASSERT_EQ(1u, display.messages.size());
  EXPECT_EQ(std::string("I:") + kScanSkippedHeading + "|FADING", display.messages[0]);
}

TEST(ScanSkipped, NamesWrapAndTheRestIsCounted) {
  // Two short names share one line under the heading.
  EXPECT_EQ((std::vector<std::string>{kScanSkippedHeading, "A, B"}), SkippedLines({"A", "B"}));
  std::vector<std::string> many;
  for (int i = 0; i < 20; ++i) many.push_back("SATELLITE " + std::to_string(i));
  std::vector<std::string> lines = SkippedLines(many);
  // The heading, two lines of names and the count. "SATELLITE 0, SATELLITE 1," takes 25 characters
  // and a third name with its comma would make 38, over the 36 allowed, so each line holds two
  // names; 20 less the 4 shown leaves 16.
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("SATELLITE 0, SATELLITE 1,", lines[1]);
  EXPECT_EQ("SATELLITE 2, SATELLITE 3,", lines[2]);
  EXPECT_EQ("and 16 more", lines[3]);
  for (const std::string& l : lines) EXPECT_LE(l.size(), 36u);
}

}  // namespace
}  // namespace scantest
