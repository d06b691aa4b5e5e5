// The room an installation script needs at its fullest.
#include <gtest/gtest.h>

#include <map>

#include "tools/mkdist/peakspace.h"

namespace {

// Checks the peak disk space worked out from the lines of an installation script, and the writing
// of that figure into the script's space lines. The fixture stands in for a distribution with two
// lookups, one for file sizes and one for archive contents, both answered from maps. Sizes are
// chosen around whole blocks, so that rounding up shows in the sums.
constexpr std::uint64_t kBlock = kDiskBlock;

class PeakSpaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    dist.fileSize = [this](const std::string& name, std::uint64_t& size) {
      auto it = sizes.find(name);
      if (it == sizes.end()) return false;
      size = it->second;
      return true;
    };
    dist.archiveFiles = [this](const std::string& name, std::vector<TDistFile>& out) {
      auto it = archives.find(name);
      if (it == archives.end()) return false;
      out = it->second;
      return true;
    };
  }
  // For scripts that must succeed; a failure is reported with its error text.
  std::uint64_t Peak(const std::vector<std::string>& lines) {
    std::uint64_t peak = 0;
    std::string error;
    EXPECT_TRUE(PeakSpace(lines, dist, peak, error)) << error;
    return peak;
  }
  // README's single byte still takes a whole block. PROG.EXE takes 10 blocks and unpacks to 8 + 1,
  // MAPS.EXE takes 20 and unpacks to 15 + 4.
  std::map<std::string, std::uint64_t> sizes = {{"PROG.EXE", 10 * kBlock}, {"MAPS.EXE", 20 * kBlock}, {"README", 1}};
  std::map<std::string, std::vector<TDistFile>> archives = {
      {"PROG.EXE", {{"OWT3", 8 * kBlock}, {"TLE.TXT", 100}}},
      {"MAPS.EXE", {{"MAPS\\world.smw", 15 * kBlock}, {"MAPS\\GLB1.MPS", 3 * kBlock + 1}}}};
  TDistribution dist;
};

TEST_F(PeakSpaceTest, AnArchiveCountsBesideItsFilesAndTheFilesBeforeIt) {
  // Fullest while the maps archive stands beside the program and the maps.
  EXPECT_EQ(Peak({"SP 3", "CP PROG.EXE", "EP PROG.EXE", "RP PROG.EXE", "CP MAPS.EXE", "EP MAPS.EXE",
                  "RP MAPS.EXE", "CP README"}),
            (8 + 1) * kBlock + 20 * kBlock + (15 + 4) * kBlock);
  // Without the removals everything stays.
  EXPECT_EQ(Peak({"CP PROG.EXE", "EP PROG.EXE", "CP MAPS.EXE", "EP MAPS.EXE"}), (10 + 9 + 20 + 19) * kBlock);
  // Comments, other parts' lines and unknown commands take nothing.
  EXPECT_EQ(Peak({"# CP MAPS.EXE", "CD README", "XX PROG.EXE", "cp README"}), kBlock);
}

TEST_F(PeakSpaceTest, AppendingGrowsAFileAndMissingFilesAreNamed) {
  EXPECT_EQ(Peak({"CP README", "AP README NOTES"}), 2 * kBlock);
  std::uint64_t peak = 0;
  std::string error;
  EXPECT_FALSE(PeakSpace({"CP GONE.EXE"}, dist, peak, error));
  EXPECT_EQ(error, "GONE.EXE is not in the distribution");
  // README has a size but no archive entry, so it can be copied but not unpacked.
  EXPECT_FALSE(PeakSpace({"EP README"}, dist, peak, error));
  EXPECT_EQ(error, "README is no archive of the distribution");
}

TEST(SpaceFigure, EverySpaceLineGetsThePeakInTenthsOfMegabytesRoundedUp) {
  // One byte over 3.9 million already gives 4.0, while exactly 3900000 stays 3.9. The command
  // keeps its case, and other lines pass through unchanged.
  const std::string script = WithSpaceFigure({"# room", "SP 3", "CP A", "sp 1"}, 3900001);
  EXPECT_EQ(script, "# room\nSP 4.0\nCP A\nsp 4.0\n");
  EXPECT_EQ(WithSpaceFigure({"SP 9"}, 3900000), "SP 3.9\n");
}

}  // namespace
