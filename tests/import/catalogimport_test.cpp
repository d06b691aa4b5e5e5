// Element files into the catalog: every form gives the same sets, and a
// set replaces the catalog's only when it is newer.
#include <cmath>
#include <filesystem>
#include <optional>

#include "fixture.h"
#include "import/catalogimport.h"
#include "import/catalogupdate.h"
#include "store/catalogfile.h"
#include "store/catalogfilter.h"
#include "tests/support/element_server.h"
#include "store/catalogorbit.h"
#include "tests/support/catalog_sets.h"
#include "tests/support/scratch_dir.h"

namespace {

// ASSERT cannot be used in a function that returns a value, so an empty file is noted as a failure
// and the test runs on with the empty text.
std::string Text(const std::string& name) {
  std::string text = owttest::ReadFile(std::string(OWT_SOURCE_DIR) + "/tests/import/data/" + name);
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

TEST(CatalogImport, TwoLineAndOmmFilesGiveTheSameSets) {
  TCatalog fromOmm, fromTle;
  // The last two arguments come back as the entry's source name and its downloaded value; 11 and
  // 12 tell the two imports apart.
  TCatalogImportResult omm = ImportIntoCatalog(Text("omm_sets.json"), fromOmm, "omm_sets.json", 11);
  TCatalogImportResult tle = ImportIntoCatalog(Text("omm_sets.tle"), fromTle, "omm_sets.tle", 12);
  EXPECT_TRUE(omm.isElementText);
  EXPECT_TRUE(tle.isElementText);
  ASSERT_EQ(tle.added, 3);
  ASSERT_EQ(fromOmm.Count(), fromTle.Count());
  for (std::size_t i = 0; i < fromTle.Count(); ++i) {
    const TOmmSet& a = fromTle.At(i).set;
    // Entries are paired by catalog number, so the two catalogs need not hold them in the same
    // order. The result is checked before the cast below, which would turn a negative one into a
    // huge index.
    const int at = fromOmm.FindNumber(fromTle.At(i).Number());
    ASSERT_GE(at, 0) << a.OBJECT_NAME;
    const TOmmSet& b = fromOmm.At(static_cast<std::size_t>(at)).set;
    SCOPED_TRACE(a.OBJECT_NAME);
    EXPECT_EQ(a.OBJECT_NAME, b.OBJECT_NAME);
    EXPECT_EQ(a.OBJECT_ID, b.OBJECT_ID);
    EXPECT_EQ(a.epochMicros, b.epochMicros);
    EXPECT_EQ(a.EPOCH, b.EPOCH);
    EXPECT_EQ(a.ELEMENT_SET_NO, b.ELEMENT_SET_NO);
    // The tolerance is relative with a small absolute floor: a mean motion of 15 may differ by
    // about 1.5e-8, while a value of zero still gets 1e-12.
    for (auto [x, y] : {std::pair{a.MEAN_MOTION, b.MEAN_MOTION}, {a.ECCENTRICITY, b.ECCENTRICITY},
                        {a.INCLINATION, b.INCLINATION}, {a.RA_OF_ASC_NODE, b.RA_OF_ASC_NODE},
                        {a.ARG_OF_PERICENTER, b.ARG_OF_PERICENTER}, {a.MEAN_ANOMALY, b.MEAN_ANOMALY},
                        {a.BSTAR, b.BSTAR}, {a.MEAN_MOTION_DOT, b.MEAN_MOTION_DOT}})
      EXPECT_NEAR(x, y, 1e-12 + 1e-9 * std::fabs(y));
    EXPECT_EQ(fromTle.Sources()[fromTle.At(i).source], "omm_sets.tle");
    EXPECT_EQ(fromTle.At(i).downloaded, 12);
  }
  // The same sets again from the other file: nothing newer, all kept, and
  // the file counted as a group of each.
  TCatalogImportResult again = ImportIntoCatalog(Text("omm_sets.tle"), fromOmm, "omm_sets.tle", 13);
  EXPECT_EQ(again.added + again.replaced, 0);
  EXPECT_EQ(again.kept, 3);
  EXPECT_EQ(fromOmm.At(0).groups.size(), 2u);
  // A kept set also keeps the stamp of the import that brought it, 11 and not 13, although its
  // groups have grown.
  EXPECT_EQ(fromOmm.At(0).downloaded, 11);
}

TEST(CatalogImport, ANewerTwoLineSetReplacesAnOlderOneNeverTheOtherWayRound) {
  const std::string name = "ISS (ZARYA)\n";
  const std::string line2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391423453\n";
  auto set = [&](const char* epoch) {
    return name + "1 25544U 98067A   " + epoch + "  .00016717  00000-0  30213-3 0  9991\n" + line2;
  };
  TCatalog catalog;
  // The epoch is a two-digit year and a day of the year with its fraction: 24015.5 is January 15,
  // 2024 at 12:00, and 24016.25 is January 16 at 06:00.
  EXPECT_EQ(ImportIntoCatalog(set("24015.50000000"), catalog, "stations", 1).added, 1);
  EXPECT_EQ(ImportIntoCatalog(set("24014.50000000"), catalog, "stations", 2).kept, 1);
  EXPECT_EQ(catalog.At(0).set.EPOCH, "2024-01-15T12:00:00.000000");
  EXPECT_EQ(ImportIntoCatalog(set("24016.25000000"), catalog, "amateur", 3).replaced, 1);
  EXPECT_EQ(catalog.At(0).set.EPOCH, "2024-01-16T06:00:00.000000");
  // A replacement brings its own source and stamp along with the elements.
  EXPECT_EQ(catalog.Sources()[catalog.At(0).source], "amateur");
  EXPECT_EQ(catalog.At(0).downloaded, 3);
}

TEST(CatalogImport, TextsThatHoldNoSets) {
  TCatalog catalog;
  for (const char* text : {"", "<html><body>Not found</body></html>", "hello\nworld\n"}) {
    TCatalogImportResult r = ImportIntoCatalog(text, catalog, "x", 0);
    EXPECT_FALSE(r.isElementText) << text;
  }
  // A line 1 without its line 2 is a set begun and given up.
  TCatalogImportResult r = ImportIntoCatalog(
      "X\n1 25544U 98067A   24015.50000000  .00016717  00000-0  30213-3 0  9991\n", catalog, "x", 0);
  EXPECT_TRUE(r.isElementText);
  EXPECT_EQ(r.unreadable, 1);
  // The same catalog went through all four texts, so this covers the earlier ones too.
  EXPECT_EQ(catalog.Count(), 0u);
}

TEST(CatalogImport, GeneratedDownloadsInEveryEncodingFillTheCatalogAlike) {
  const std::vector<TOmmSet> sets = owttest::MakeCatalogSets(2000);
  TCatalog json, csv;
  EXPECT_EQ(ImportIntoCatalog(owttest::CatalogJson(sets), json, "active", 0).added, 2000);
  EXPECT_EQ(ImportIntoCatalog(owttest::CatalogCsv(sets), csv, "active", 0).added, 2000);
  int decayed = 0;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // The checks below compare by position, so a set out of place ends the test here instead of
    // failing each of them.
    ASSERT_EQ(json.At(i).set.NORAD_CAT_ID, sets[i].NORAD_CAT_ID);
    EXPECT_EQ(csv.At(i).set.DECAY_DATE, sets[i].DECAY_DATE);
    EXPECT_EQ(json.At(i).decayed, csv.At(i).decayed);
    // A set counts as decayed if it has a decay date or if its perigee is below the limit, even
    // without a date.
    EXPECT_EQ(json.At(i).decayed, !sets[i].DECAY_DATE.empty() || PerigeeHeight(sets[i]) < kDecayedPerigeeKm);
    decayed += json.At(i).decayed;
  }
  // Without at least one decayed set the loop would have compared nothing but false with false.
  EXPECT_GT(decayed, 0);
}

}  // namespace

namespace {

// Downloads into the catalog from a server of our own on 127.0.0.1.
class CatalogUpdateTest : public ::testing::Test {
protected:
  // The files are written under relative names and served from the scratch directory's path, so
  // both must mean the same place. This counts on scratch_, built before this body runs, being the
  // working directory.
  CatalogUpdateTest() {
    const std::string data = std::string(OWT_SOURCE_DIR) + "/tests/import/data/";
    std::filesystem::copy_file(data + "omm_sets.csv", "sets.csv");
    std::filesystem::copy_file(data + "omm_sets.tle", "sets.tle");
    owttest::WriteFile("words.txt", "These are not element sets.\r\n");
    server_.emplace(scratch_.Path().string());
    // Short limits, so that a reply that never completes does not hold up the tests for long.
    options_.connectTimeoutSeconds = 2;
    options_.timeoutSeconds = 2;
  }
  // Each source is declared as Omm, even the one that serves a two-line file, so the import has to
  // tell the form from the reply itself. The 77 is the stamp the entries must carry afterwards.
  TCatalogUpdateOutcome Update(const std::string& name, const std::string& path) {
    return UpdateCatalogFromSource({name, server_->Url(path), TSourceFormat::Omm}, catalog_, progress_, options_, 77);
  }

  // Members are destroyed in reverse order, so the server goes before the directory it serves. It
  // is optional because it starts only once the files are in place.
  owttest::TScratchDir scratch_{"owt_catalog_update"};
  std::optional<owttest::TElementServer> server_;
  net::TDownloadOptions options_;
  TQuietProgress progress_;
  TCatalog catalog_;
};

TEST_F(CatalogUpdateTest, EachGoodReplyFillsItsGroup) {
  TCatalogUpdateOutcome a = Update("Amateur", "/files/sets.csv");
  ASSERT_TRUE(a.update.Imported()) << UpdateFailureCause(a.update);
  EXPECT_EQ(a.result.added, 3);
  TCatalogUpdateOutcome b = Update("Stations", "/files/sets.tle");
  ASSERT_TRUE(b.update.Imported()) << UpdateFailureCause(b.update);
  // The same three sets are not newer, so nothing is replaced, yet they must join the second group
  // as well.
  EXPECT_EQ(b.result.kept, 3);
  ASSERT_EQ(catalog_.Count(), 3u);
  TCatalogFilter stations;
  // The source was named "Stations", so groups are matched without regard to case.
  stations.group = "stations";
  EXPECT_EQ(SelectCatalog(catalog_, stations, 0).size(), 3u);
  EXPECT_EQ(catalog_.At(0).downloaded, 77);
}

TEST_F(CatalogUpdateTest, ABadReplyLeavesTheCatalogAsItWas) {
  ASSERT_TRUE(Update("Amateur", "/files/sets.csv").update.Imported());
  // Comparing the written files byte for byte catches a change in whatever the catalog file
  // stores, not just in the number of sets. The lambda is called at once so that the result can be
  // const.
  const std::string before = [&] {
    EXPECT_EQ(WriteCatalogFile("before.dat", catalog_), 0);
    return owttest::ReadFile("before.dat");
  }();
  // Each path fails at its own stage: two while downloading, the others on what the reply
  // contains. A file cut short must count as a failed download and add none of its sets.
  const std::pair<const char*, TUpdateStep> cases[] = {
      {"/html", TUpdateStep::WebPage},      {"/empty", TUpdateStep::Empty},
      {"/files/words.txt", TUpdateStep::NoSets}, {"/status/404", TUpdateStep::Download},
      {"/cut/sets.csv", TUpdateStep::Download},
  };
  for (auto [path, step] : cases) {
    TCatalogUpdateOutcome o = Update("Weather", path);
    EXPECT_EQ(o.update.step, step) << path;
    EXPECT_EQ(WriteCatalogFile("after.dat", catalog_), 0);
    EXPECT_EQ(owttest::ReadFile("after.dat"), before) << path;
  }
  // A failed update must not leave its name behind among the sources either.
  EXPECT_EQ(catalog_.FindSource("Weather"), -1);
}

}  // namespace
