#include <sys/wait.h>

#include <cstdlib>

#include "fixture.h"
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
  MasterSatList.reset();
  MasterSiteList.reset();
}

}  // namespace
