// The catalog: sets by catalog number, newer over older, catalog.dat whole
// or refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "store/catalog.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/catalogorbit.h"
#include "tests/support/catalog_sets.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

// Ties references to the members and copies nothing, so the tuple is good only while s lives. Two
// sets compare equal when every member listed here matches; a member left out of the list would go
// unchecked in the round trip test.
auto Fields(const TOmmSet& s) {
  return std::tie(s.OBJECT_NAME, s.OBJECT_ID, s.CENTER_NAME, s.REF_FRAME, s.TIME_SYSTEM, s.MEAN_ELEMENT_THEORY,
                  s.EPOCH, s.epochMicros, s.MEAN_MOTION, s.ECCENTRICITY, s.INCLINATION, s.RA_OF_ASC_NODE,
                  s.ARG_OF_PERICENTER, s.MEAN_ANOMALY, s.EPHEMERIS_TYPE, s.CLASSIFICATION_TYPE, s.NORAD_CAT_ID,
                  s.ELEMENT_SET_NO, s.REV_AT_EPOCH, s.BSTAR, s.MEAN_MOTION_DOT, s.MEAN_MOTION_DDOT, s.DECAY_DATE);
}

// Starts from a generated set and overrides what the tests depend on. The decay date is cleared
// and the orbit set to 15.5 revolutions a day and nearly circular, so an entry counts as decayed
// only when a test makes it so. The EPOCH text stays that of the generated set: the tests move
// epochMicros alone, and that is what Merge orders by.
TOmmSet Set(long number, const std::string& name, std::int64_t epoch, long setNo = 999) {
  TOmmSet s = owttest::MakeCatalogSets(1).front();
  s.NORAD_CAT_ID = number;
  s.OBJECT_NAME = name;
  s.epochMicros = epoch;
  s.ELEMENT_SET_NO = setNo;
  s.DECAY_DATE.clear();
  s.MEAN_MOTION = 15.5;
  s.ECCENTRICITY = 0.001;
  return s;
}

// In microseconds, the unit of epochMicros. The product, 86,400,000,000, does not fit in 32 bits,
// hence the LL.
constexpr std::int64_t kDay = 86400LL * 1000000;

TEST(Catalog, HundredThousandSetsGoThroughTheFileUnchanged) {
  owttest::TScratchDir dir("owt_catalog");
  const std::vector<TOmmSet> sets = owttest::MakeCatalogSets(100000);
  TCatalog catalog;
  // Every third set, from index 0, comes from "weather" and the others from "active". The download
  // time is different for each entry (index 5 gets 1005), so entries swapped or shifted on the way
  // through the file would show.
  for (std::size_t i = 0; i < sets.size(); ++i)
    ASSERT_EQ(catalog.Merge(sets[i], i % 3 ? "active" : "weather", 1000 + static_cast<std::int64_t>(i)),
              TCatalogMerge::Added);
  // The same set from another group is Kept: the entry gains the group but holds on to its first
  // source and time. The loop below still expects "active" and 1005 at index 5, while its groups
  // number two.
  ASSERT_EQ(catalog.Merge(sets[5], "amateur", 1), TCatalogMerge::Kept);
  ASSERT_EQ(WriteCatalogFile(kCatalogFileName, catalog), 0);

  TCatalog back;
  ASSERT_EQ(ReadCatalogFile(kCatalogFileName, back), 0);
  ASSERT_EQ(back.Count(), sets.size());
  EXPECT_EQ(back.Sources(), catalog.Sources());
  // Filling the catalog from a file does not count as a change to be saved.
  EXPECT_FALSE(back.Modified());
  int decayed = 0;
  // Entries are compared by position, so the file has to keep their order as well as their
  // contents.
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const TCatalogEntry& e = back.At(i);
    ASSERT_EQ(Fields(e.set), Fields(sets[i])) << i;
    EXPECT_EQ(back.Sources()[e.source], i % 3 ? "active" : "weather");
    EXPECT_EQ(e.downloaded, 1000 + static_cast<std::int64_t>(i));
    EXPECT_EQ(e.decayed, catalog.At(i).decayed);
    EXPECT_EQ(e.groups, catalog.At(i).groups);
    decayed += e.decayed;
  }
  // Makes sure the sample holds plenty of decayed objects; otherwise the comparison of the marks
  // above would prove little.
  EXPECT_GT(decayed, 1000);
  EXPECT_EQ(back.At(5).groups.size(), 2u);
  EXPECT_GT(sets.back().NORAD_CAT_ID, 99999) << "numbers past five digits are part of the round trip";
  EXPECT_EQ(back.FindNumber(static_cast<std::uint32_t>(sets.back().NORAD_CAT_ID)), 99999);
}

TEST(Catalog, ANewerSetReplacesAnOlderOneNeverTheOtherWayRound) {
  TCatalog catalog;
  const std::int64_t t = owttest::kCatalogReference;
  EXPECT_EQ(catalog.Merge(Set(25544, "ISS (ZARYA)", t), "stations", 1), TCatalogMerge::Added);
  // The cases run in order on one catalog, each starting from what the last one left. The epoch
  // decides first: set 1 a day later replaces set 1000, and set 5000 half a day older than the
  // held one does not. At equal epochs, set 1000 replaces 999, but the same set again is Kept.
  struct TCase {
    const char* what;
    std::int64_t epoch;
    long setNo;
    TCatalogMerge outcome;
    std::int64_t heldEpoch;
  } cases[] = {
      {"older", t - kDay, 999, TCatalogMerge::Kept, t},
      {"the same epoch, another set", t, 1000, TCatalogMerge::Replaced, t},
      {"the very same again", t, 1000, TCatalogMerge::Kept, t},
      {"newer", t + kDay, 1, TCatalogMerge::Replaced, t + kDay},
      {"older again after the newer", t + kDay / 2, 5000, TCatalogMerge::Kept, t + kDay},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(catalog.Merge(Set(25544, "ISS", c.epoch, c.setNo), "amateur", 7), c.outcome) << c.what;
    ASSERT_EQ(catalog.Count(), 1u);
    EXPECT_EQ(catalog.At(0).set.epochMicros, c.heldEpoch) << c.what;
  }
  // The newest set's source is the entry's; both groups list it.
  EXPECT_EQ(catalog.Sources()[catalog.At(0).source], "amateur");
  // Five merges from "amateur" add that group once, beside "stations".
  EXPECT_EQ(catalog.At(0).groups.size(), 2u);
  EXPECT_EQ(catalog.At(0).set.OBJECT_NAME, "ISS");
  EXPECT_EQ(catalog.NamePrefix("iss").size(), 1u) << "the name index follows the new set's name";
  // The replaced name, "ISS (ZARYA)", must be gone from the index, or a search would lead to an
  // entry that no longer bears it.
  EXPECT_EQ(catalog.NamePrefix("ISS (Z").size(), 0u);
}

TEST(Catalog, SetsWithoutAnOrbitOrNumberAreRefused) {
  TCatalog catalog;
  // Five copies of an acceptable set, each then given a single fault, so every refusal has one
  // possible cause.
  std::vector<TOmmSet> bad(5, Set(1, "X", owttest::kCatalogReference));
  bad[0].NORAD_CAT_ID = 0;
  bad[1].NORAD_CAT_ID = 1000000000;
  bad[2].ECCENTRICITY = 1;
  bad[3].MEAN_MOTION = 0;
  // NaN compares false with everything, so a plain range comparison can let it through; it needs a
  // test of its own.
  bad[4].BSTAR = std::nan("");
  for (const TOmmSet& s : bad) EXPECT_EQ(catalog.Merge(s, "f", 0), TCatalogMerge::Refused);
  EXPECT_EQ(catalog.Count(), 0u);
  EXPECT_EQ(catalog.Merge(Set(4294967, "BIG", 0), "f", 0), TCatalogMerge::Added);
}

TEST(Catalog, DecayedObjectsAreMarked) {
  // LOW has no decay date and is marked for its perigee alone; DATED has an ordinary orbit and is
  // marked for its date alone.
  TOmmSet low = Set(1, "LOW", 0);
  low.MEAN_MOTION = 16;  // perigee about 60 km
  low.ECCENTRICITY = 0.03;
  TOmmSet dated = Set(2, "DATED", 0);
  dated.DECAY_DATE = "2026-05-01";
  TOmmSet flying = Set(3, "FLYING", 0);
  TCatalog catalog;
  for (const TOmmSet& s : {low, dated, flying}) catalog.Merge(s, "f", 0);
  EXPECT_TRUE(catalog.At(0).decayed);
  EXPECT_TRUE(catalog.At(1).decayed);
  EXPECT_FALSE(catalog.At(2).decayed);
  // A newer set of a decayed object decides again.
  flying.NORAD_CAT_ID = 2;
  // Five microseconds past the held epoch of 0 is enough to be newer. The entry is replaced in
  // place, so it is still at index 1, and its mark is worked out afresh from the new set.
  flying.epochMicros = 5;
  catalog.Merge(flying, "f", 0);
  EXPECT_FALSE(catalog.At(1).decayed);
}

TEST(Catalog, NamesNumbersAndDesignatorsFindTheirObject) {
  TCatalog catalog;
  const std::vector<TOmmSet> sets = owttest::MakeCatalogSets(5000);
  for (const TOmmSet& s : sets) catalog.Merge(s, "active", 0);
  TOmmSet iss = Set(99999999, "Iss (Zarya)", 0);
  iss.OBJECT_ID = "1998-067A";
  catalog.Merge(iss, "stations", 0);
  // A new number is appended, so the set just merged is the last entry. The lookups return such
  // positions, or -1 when nothing matches.
  const int at = static_cast<int>(catalog.Count() - 1);
  EXPECT_EQ(catalog.FindNumber(99999999), at);
  EXPECT_EQ(catalog.FindNumber(99999998), -1);
  for (const char* id : {"1998-067A", "98067A", " 98067a  "}) EXPECT_EQ(catalog.FindDesignator(id), at) << id;
  EXPECT_EQ(catalog.FindDesignator("1998-067B"), -1);
  auto found = catalog.NamePrefix("ISS");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], static_cast<std::uint32_t>(at));

  int starlinks = 0;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The count is taken from the sets themselves, independently of the index it checks.
  for (const TOmmSet& s : sets) starlinks += s.OBJECT_NAME.rfind("STARLINK-", 0) == 0;
  auto prefix = catalog.NamePrefix("starlink-");
  EXPECT_EQ(static_cast<int>(prefix.size()), starlinks);
  for (std::uint32_t i : prefix) EXPECT_EQ(catalog.At(i).set.OBJECT_NAME.rfind("STARLINK-", 0), 0u);

  // Removal has to reach the number and name indexes too. The entry removed was the last one, so
  // earlier entries keep their positions.
  ASSERT_TRUE(catalog.Remove(99999999));
  EXPECT_EQ(catalog.FindNumber(99999999), -1);
  EXPECT_EQ(catalog.NamePrefix("ISS").size(), 0u);
  EXPECT_EQ(catalog.FindNumber(static_cast<std::uint32_t>(sets[10].NORAD_CAT_ID)), 10);
}

TEST(Catalog, DesignatorForms) {
  // Two-digit years fall in either century: 57 and 98 become 1957 and 1998, 26 becomes 2026.
  // Letters of the piece are raised to capitals.
  const std::pair<const char*, const char*> cases[] = {
      {"1998-067A", "1998-067A"}, {"98067A", "1998-067A"}, {"57001B", "1957-001B"}, {"26123ABC", "2026-123ABC"},
      {"2026-123abc", "2026-123ABC"}, {"ISS", ""}, {"98067", ""}, {"1998-06XA", ""}, {"98067A1", ""}, {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(NormalDesignator(in), out) << in;
}

TEST(Catalog, OrbitKindsAndHeights) {
  TOmmSet s;
  s.MEAN_MOTION = 15.5;
  s.ECCENTRICITY = 0.0005;
  EXPECT_EQ(OrbitKindOf(s), TOrbitKind::Low);
  EXPECT_NEAR(PerigeeHeight(s), 415, 15);
  // 1440 minutes a day over 15.5 revolutions gives 92.9 minutes.
  EXPECT_NEAR(OrbitPeriod(s), 92.9, 0.1);
  s.MEAN_MOTION = 1.0027;
  EXPECT_EQ(OrbitKindOf(s), TOrbitKind::Stationary);
  EXPECT_NEAR(ApogeeHeight(s), 35800, 100);
  s.MEAN_MOTION = 2.005;
  EXPECT_EQ(OrbitKindOf(s), TOrbitKind::Medium);
  // The mean motion is still 2.005, so the eccentricity alone moves this orbit from Medium to
  // Eccentric.
  s.ECCENTRICITY = 0.7;
  EXPECT_EQ(OrbitKindOf(s), TOrbitKind::Eccentric);
}

// A file with one byte changed anywhere, cut short, or grown is refused
// whole, and the catalog's next save keeps it as catalog.bad; msats.dat
// and msats.ext are never touched.
TEST(Catalog, ADamagedFileIsRefusedWholeAndKept) {
  owttest::TScratchDir dir("owt_catalog");
  TCatalog catalog;
  for (const TOmmSet& s : owttest::MakeCatalogSets(300)) catalog.Merge(s, "active", 0);
  ASSERT_EQ(WriteCatalogFile(kCatalogFileName, catalog), 0);
  const std::string good = owttest::ReadFile(kCatalogFileName);
  owttest::WriteFile("msats.dat", "master list bytes");
  owttest::WriteFile("msats.ext", "companion bytes");

  std::vector<std::string> damaged;
  for (std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{20}, good.size() / 2, good.size() - 1}) {
    // Flipping one bit with XOR changes the byte whatever its value, so each of these copies
    // really differs from the good file.
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0x10);
    damaged.push_back(b);
  }
  damaged.push_back(good.substr(0, good.size() - 1));
  damaged.push_back(good.substr(0, 10));
  damaged.push_back(good + "x");
  damaged.push_back("");
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    owttest::WriteFile(kCatalogFileName, damaged[i]);
    TCatalog back;
    // Gives the catalog an entry beforehand, to show that a refused read empties it instead of
    // leaving old contents behind.
    back.Merge(Set(1, "LEFT OVER", 0), "f", 0);
    EXPECT_EQ(ReadCatalogFile(kCatalogFileName, back), kCatalogDamaged) << i;
    EXPECT_EQ(back.Count(), 0u) << i;
  }

  // Through the store's own catalog.
  ResetCatalog();
  EXPECT_EQ(LoadCatalog(), kCatalogDamaged);
  EXPECT_NE(CatalogLoadMessage(kCatalogDamaged).find("catalog.dat is damaged"), std::string::npos);
  EXPECT_EQ(MasterCatalog().Count(), 0u);
  // The save needs a change to write: an unmodified catalog is not written at all, and the damaged
  // file would then stay where it is.
  MasterCatalog().Merge(Set(7, "NEW", 0), "f", 0);
  ASSERT_EQ(SaveCatalog(), 0);
  // The loop above left its last damaged copy on disk, so that is the one the save must have set
  // aside.
  EXPECT_EQ(owttest::ReadFile(kDamagedCatalogFileName), damaged.back());
  EXPECT_EQ(owttest::ReadFile("msats.dat"), "master list bytes");
  EXPECT_EQ(owttest::ReadFile("msats.ext"), "companion bytes");
  // Drops the catalog in memory, so the entry counted next can only have come from the new file.
  ResetCatalog();
  EXPECT_EQ(LoadCatalog(), 0);
  EXPECT_EQ(MasterCatalog().Count(), 1u);
  ResetCatalog();
}

TEST(Catalog, NoFileIsAnEmptyCatalog) {
  owttest::TScratchDir dir("owt_catalog");
  ResetCatalog();
  EXPECT_EQ(LoadCatalog(), 0);
  EXPECT_EQ(MasterCatalog().Count(), 0u);
  // Having nothing to write is a success, not an error.
  EXPECT_EQ(SaveCatalog(), 0);
  EXPECT_FALSE(std::filesystem::exists(kCatalogFileName)) << "nothing changed, nothing written";
  ResetCatalog();
}

// A save that cannot finish (a full disk) leaves the last catalog whole,
// and no temporary beside it.
TEST(Catalog, AFailedSaveKeepsTheFileAsItWas) {
  owttest::TScratchDir dir("owt_catalog");
  TCatalog catalog;
  for (const TOmmSet& s : owttest::MakeCatalogSets(100)) catalog.Merge(s, "active", 0);
  ASSERT_EQ(WriteCatalogFile(kCatalogFileName, catalog), 0);
  const std::string before = owttest::ReadFile(kCatalogFileName);
  for (const TOmmSet& s : owttest::MakeCatalogSets(5000, 7)) catalog.Merge(s, "weather", 0);
  int dosError = 0;
  {
    // The limit lies 1000 bytes above the old file's size, so the write gets well under way before
    // it fails. The block ends the limit before the checks that follow.
    owttest::TFileSizeLimit limit(before.size() + 1000);
    EXPECT_NE(WriteCatalogFile(kCatalogFileName, catalog, &dosError), 0);
  }
  EXPECT_NE(dosError, 0);
  EXPECT_EQ(owttest::ReadFile(kCatalogFileName), before);
  int files = 0;
  // Each regular file adds one; the catalog itself is the one expected.
  for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "a temporary was left behind";
  TCatalog back;
  EXPECT_EQ(ReadCatalogFile(kCatalogFileName, back), 0);
  EXPECT_EQ(back.Count(), 100u);
}

}  // namespace
