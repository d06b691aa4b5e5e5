#include <sys/wait.h>

#include <cstdlib>

#include "fixture.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/store.h"

namespace {

class SeedTest : public ImportTest {
protected:
  static int Lines(const std::string& sample) {
    std::ifstream in(std::string(OWT_SOURCE_DIR) + "/data/samples/" + sample);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line != "\r") ++n;
    return n;
  }
};

TEST_F(SeedTest, SamplesBecomeADatabaseAndSettings) {
  std::string tool = std::string(OWT_BINARY_DIR) + "/tools/owtseed/owtseed";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "owtseed not built";
  std::string command = "'" + tool + "' '" + std::string(OWT_SOURCE_DIR) + "/data/samples' >/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // What the program reads at start-up.
  ASSERT_EQ(LoadSatellites(), 0);
  ASSERT_EQ(LoadSites(), 0);
  // Every sample set and site is taken.
  EXPECT_EQ(MasterSatList->Count(), Lines("tle.txt") / 3);
  EXPECT_EQ(MasterSiteList->Count(), Lines("sites.txt"));
  ASSERT_NE(MasterSatList->FindName("ISS (ZARYA)"), nullptr);
  // Current element files have years after 1999.
  EXPECT_GT(MasterSatList->FindName("ISS (ZARYA)")->elements.Epoch, 20000);
  NewParams(Params);
  ASSERT_TRUE(ReadParamFile(Params, "DEFAULT.PRM"));
  EXPECT_EQ(ActiveSatNames.Count(), 6);
  // The sample sets are NORAD mean sets: their drag terms come along, and
  // the first start runs the model they were made for.
  const TPublishedSet* iss = MasterSatList->FindName("ISS (ZARYA)")->Published();
  ASSERT_NE(iss, nullptr);
  EXPECT_NE(iss->bstar, 0);
  EXPECT_EQ(iss->catalogNumber, 25544u);
  ExtSettings.reset();
  ReadExtSettings();
  ApplyStoredOrbitModel();
  EXPECT_EQ(OrbitModels.Model(), TOrbitModel::Sgp4);
  OrbitModels.SetModel(TOrbitModel::Classic);
  ExtSettings.reset();
  MasterSatList.reset();
  MasterSiteList.reset();
}

}  // namespace
