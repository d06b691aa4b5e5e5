// `passes --catalog` against `passes` on the same objects brought into the
// master list: the same pass lines, streamed in catalog order.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/first_start.h"
#include "cli/cli.h"
#include "import/catalogimport.h"
#include "import/importrun.h"
#include "import/ommfile.h"
#include "platform/dos/clock.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/satdb.h"
#include "tests/support/catalog_sets.h"
#include "tests/support/scratch_dir.h"

namespace {

struct TRun {
  int status;
  std::string out, err;
};

// Runs the command inside the test process. The catalog in memory is dropped first, so the command
// works from the file on disk and not from what SetUp or an earlier run left behind.
TRun RunCli(const std::vector<std::string>& args) {
  ResetCatalog();
  std::ostringstream out, err;
  int status = RunCliCommand(args, "owt3", out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line, so the size can be compared with row counts.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The 8 heading lines of the summary, then the pass lines sorted.
std::pair<std::vector<std::string>, std::vector<std::string>> HeadingAndPasses(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  // Output shorter than 8 lines goes wholly into the heading and leaves no passes.
  std::vector<std::string> heading(lines.begin(), lines.begin() + std::min<std::size_t>(8, lines.size()));
  std::vector<std::string> passes(lines.begin() + static_cast<long>(heading.size()), lines.end());
  // Sorted because the catalog run lists object by object, an order the master list's run need not
  // share.
  std::sort(passes.begin(), passes.end());
  return {heading, passes};
}

// Appended to the arguments of each run, so results that are compared cover the same day and site.
const std::vector<std::string> kSpan = {"--from", "2026-12-30T00:00:00Z", "--days", "1", "--sites", "London"};

// Each test gets a fixture and scratch folder of its own, but the catalog, orbit model and
// settings are globals of the process, which TearDown puts back for the next test.
class CatalogPassesTest : public ::testing::Test {
protected:
  void SetUp() override {
    dos::ZoneOffset = 0;
    ASSERT_TRUE(SeedDataFolder(OWT_SOURCE_DIR "/data/samples", "").ok);
    // 40 objects of the made-up catalog under names of their own, one of
    // them decayed.
    sets_ = owttest::MakeCatalogSets(60);
    // Sets that come with a decay date go first, so the one given below is the only one. Enough of
    // the 60 must remain, as resize would fill up to 40 with empty sets.
    sets_.erase(std::remove_if(sets_.begin(), sets_.end(), [](const TOmmSet& s) { return !s.DECAY_DATE.empty(); }),
                sets_.end());
    sets_.resize(40);
    for (std::size_t i = 0; i < sets_.size(); ++i) sets_[i].OBJECT_NAME = "CAT OBJECT " + std::to_string(i);
    // Before the start of kSpan, so this object is already down when the scan begins.
    sets_[3].DECAY_DATE = "2026-12-01";
    ResetCatalog();
    ASSERT_EQ(LoadCatalog(), 0);
    // Objects 0 to 19 become the group amateur and 20 to 39 weather; the group test relies on this
    // split.
    ImportIntoCatalog(owttest::CatalogJson({sets_.begin(), sets_.begin() + 20}), MasterCatalog(), "amateur", 0);
    ImportIntoCatalog(owttest::CatalogJson({sets_.begin() + 20, sets_.end()}), MasterCatalog(), "weather", 0);
    // The commands under test read the saved file, so the import has to reach the disk before the
    // catalog is dropped.
    ASSERT_EQ(SaveCatalog(), 0);
    ResetCatalog();
  }
  void TearDown() override {
    ResetCatalog();
    OrbitModels.SetModel(TOrbitModel::Classic);
    ExtSettings.reset();
  }

  // The same sets imported into the master list as a user would.
  void BringIntoMasterList(const std::vector<TOmmSet>& sets) {
    LoadSatellites();
    TQuietProgress progress;
    TImportResult r = ImportOmmText(owttest::CatalogJson(sets), *MasterSatList, progress);
    // Every set must be added as new; one merged or refused would make the later comparison
    // uneven.
    ASSERT_EQ(r.added, static_cast<int>(sets.size()));
    ASSERT_EQ(WriteSatFile(kSatFileName), 0);
  }

  // Joined with commas as --sats expects, which works because the names given in SetUp hold none.
  static std::string Names(const std::vector<TOmmSet>& sets) {
    std::string names;
    for (const TOmmSet& s : sets) names += (names.empty() ? "" : ",") + s.OBJECT_NAME;
    return names;
  }

  std::vector<TOmmSet> sets_;
  owttest::TScratchDir dir_{"owt-cli-catalog"};
};

TEST_F(CatalogPassesTest, TheSameLinesAsTheMasterListGivesForTheSameObjects) {
  std::vector<std::string> catalogArgs = {"passes", "--catalog"};
  catalogArgs.insert(catalogArgs.end(), kSpan.begin(), kSpan.end());
  TRun fromCatalog = RunCli(catalogArgs);
  ASSERT_EQ(fromCatalog.status, 0) << fromCatalog.err;
  EXPECT_EQ(fromCatalog.err, "") << "the decayed object is left out before the scan";

  std::vector<TOmmSet> inOrbit = sets_;
  // The catalog run leaves out the decayed object by itself; here it has to be taken out by hand.
  inOrbit.erase(inOrbit.begin() + 3);
  BringIntoMasterList(inOrbit);
  std::vector<std::string> masterArgs = {"passes", "--sats", Names(inOrbit)};
  masterArgs.insert(masterArgs.end(), kSpan.begin(), kSpan.end());
  TRun fromMaster = RunCli(masterArgs);
  ASSERT_EQ(fromMaster.status, 0) << fromMaster.err;

  auto [catalogHeading, catalogPasses] = HeadingAndPasses(fromCatalog.out);
  auto [masterHeading, masterPasses] = HeadingAndPasses(fromMaster.out);
  EXPECT_EQ(catalogHeading, masterHeading);
  // Keeps the comparison below from passing on two empty lists.
  EXPECT_GT(masterPasses.size(), 40u);
  EXPECT_EQ(catalogPasses, masterPasses);

  // Streamed in catalog order: each object's passes together.
  std::vector<std::string> order;
  // The name starts at column 4 and is noted only when it differs from the last one noted. Lines
  // of A, A, B give A, B, while A, B, A gives A twice. The length test comes first, so substr
  // stays in range.
  for (const std::string& l : Lines(fromCatalog.out))
    if (l.size() > 20 && l.find("CAT OBJECT ") == 4 && (order.empty() || order.back() != l.substr(4, 14)))
      order.push_back(l.substr(4, 14));
  std::vector<std::string> unique = order;
  // std::unique finds only neighbours, so the copy is sorted to bring a repeated name together.
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "an object's passes came apart";
}

TEST_F(CatalogPassesTest, GroupNameAndVisibleNarrowTheObjectsAndPasses) {
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"passes", "--catalog"};
    args.insert(args.end(), kSpan.begin(), kSpan.end());
    args.insert(args.end(), extra.begin(), extra.end());
    TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return HeadingAndPasses(r.out).second;
  };
  const std::vector<std::string> all = run({});
  const std::vector<std::string> amateur = run({"--group", "amateur"});
  const std::vector<std::string> weather = run({"--group", "weather"});
  // Each object is in exactly one group, so the two runs must add up to the whole.
  EXPECT_EQ(amateur.size() + weather.size(), all.size());
  // The number follows the 11 characters of "CAT OBJECT " from column 4, hence column 15; stoi
  // stops at the padding.
  for (const std::string& l : amateur) EXPECT_LT(std::stoi(l.substr(15, 3)), 20) << l;
  const std::vector<std::string> seven = run({"--name", "object 7"});
  ASSERT_FALSE(seven.empty());
  // The search ignores case and matches part of a name. The blank after 7 shows that the name ends
  // there.
  for (const std::string& l : seven) EXPECT_EQ(l.substr(4, 13), "CAT OBJECT 7 ") << l;
  const std::vector<std::string> visible = run({"--visible"});
  EXPECT_LT(visible.size(), all.size());
  for (const std::string& l : visible) EXPECT_EQ(l[0], '*') << l;
  // --visible must keep exactly the lines marked with an asterisk in the full list, neither
  // dropping nor adding one.
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](auto& l) { return l[0] == '*'; })),
            visible.size());

  // The other forms stream their rows too, with the object's number.
  std::vector<std::string> args = {"passes", "--catalog", "--format", "csv"};
  args.insert(args.end(), kSpan.begin(), kSpan.end());
  TRun csv = RunCli(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  // One heading line and one row per pass.
  EXPECT_EQ(Lines(csv.out).size(), all.size() + 1);
  EXPECT_NE(csv.out.find(",catalog_number,designator,primary_max_elevation_deg,secondary_max_elevation_deg\n"),
            std::string::npos);
  // Index 3 is the value of --format; the span was appended behind it.
  args[3] = "json";
  TRun json = RunCli(args);
  ASSERT_EQ(json.status, 0) << json.err;
  // One brace for each pass and one for the object around them.
  EXPECT_EQ(static_cast<std::size_t>(std::count(json.out.begin(), json.out.end(), '{')), all.size() + 1);
}

TEST_F(CatalogPassesTest, FaultsOfTheCatalogOptions) {
  // Status 2 is for options that are wrong in themselves, an unknown group included; status 1 is
  // for a valid search that finds nothing.
  struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"passes", "--group", "amateur"}, 2, "owt3: --group needs --catalog\n"},
      {{"passes", "--visible"}, 2, "owt3: --visible needs --catalog\n"},
      {{"passes", "--catalog=yes"}, 2, "owt3: --catalog takes no value\n"},
      {{"passes", "--catalog", "--sats", "HST"}, 2, "owt3: --sats and --catalog cannot be given together\n"},
      {{"passes", "--catalog", "--group", "nothing"}, 2, "owt3: no catalog group nothing\n"},
      {{"passes", "--catalog", "--name", "no such"}, 1, "owt3: no catalog object matches\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), kSpan.begin(), kSpan.end());
    TRun r = RunCli(args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_EQ(r.err, c.says);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CatalogPassesTest, ADamagedCatalogIsADataFaultAndHarmsNothing) {
  std::string bytes = owttest::ReadFile(kCatalogFileName);
  // Flips one bit and keeps the size, so the damage shows only in the contents.
  bytes[bytes.size() / 2] ^= 1;
  owttest::WriteFile(kCatalogFileName, bytes);
  const std::string sats = owttest::ReadFile(kSatFileName);
  std::vector<std::string> args = {"passes", "--catalog"};
  args.insert(args.end(), kSpan.begin(), kSpan.end());
  TRun r = RunCli(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("catalog.dat is damaged"), std::string::npos) << r.err;
  // Neither the satellite file nor the damaged catalog may be rewritten by the failed run.
  EXPECT_EQ(owttest::ReadFile(kSatFileName), sats);
  EXPECT_EQ(owttest::ReadFile(kCatalogFileName), bytes) << "the command writes nothing";
}

}  // namespace
