// The catalog's pass list: a million passes in the screen program, and a
// scan over catalog objects that fills it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/statuswindow.h"
#include "orbit/numeric.h"
#include "platform/dos/clock.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "platform/tv/program.h"
#include "scan/catalogscan.h"
#include "scan/ui/catalogpasswindow.h"
#include "store/params.h"
#include "store/sitedb.h"
#include "tests/dialogs/ui_script.h"
#include "tests/support/catalog_sets.h"
#include "tests/support/scratch_dir.h"

namespace {

// Drives the catalog's pass list and its windows on a headless 80 by 25 screen. A list is filled
// in a fixed order, Create, then Add for the passes, then Finish, and only then are its lines
// counted, read or shown. The window tests queue their key presses in a TUiScript first, because
// the call that opens the window returns only once the script has closed it. The parameters and
// the site list are globals, which SetUp makes anew for each test.
class CatalogPassesTest : public ::testing::Test {
protected:
  void SetUp() override {
    screen = tv::THeadlessScreen::Install(80, 25);
    ResetStatusWindows();
    app = std::make_unique<tv::TApplication>();
    NewParams(Params);
    MasterSiteList = std::make_unique<TSiteCollection>(200, 10);
  }
  void TearDown() override {
    // The test's local script is gone by now, so no idle callback may stay on the screen while the
    // application is taken down.
    screen->OnIdle(nullptr);
    app.reset();
    ResetStatusWindows();
    tv::TScreen::Close();
    MasterSiteList.reset();
  }
  // Seven digits with leading zeros keep the numbers the same width, so a search of the screen for
  // one pass cannot match part of another's number.
  static std::string Line(int i) {
    char t[80];
    std::snprintf(t, sizeof t, "    PASS %07d      12/24/26 ...", i);
    return t;
  }

  owttest::TScratchDir scratch_{"owt_catalog_passes"};
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
};

TEST_F(CatalogPassesTest, AMillionPassesAreOneListInAOSOrder) {
  const int n = 1000000;
  TCatalogPassList passes;
  ASSERT_EQ(passes.Create(), 0);
  // Found latest first: the list puts them in AOS order.
  for (int i = 0; i < n; ++i) ASSERT_TRUE(passes.Add(20000.0 + (n - i) * 1e-4, Line(i)));
  ASSERT_EQ(passes.Finish(), 0);
  // Index k must hold Line(n - 1 - k): the last one added has the earliest AOS, 20000.0001, and
  // index 500000 holds Line(499999).
  ASSERT_EQ(passes.Count(), static_cast<std::size_t>(n));
  EXPECT_EQ(passes.Line(0), Line(n - 1));
  EXPECT_EQ(passes.Line(n - 1), Line(0));
  EXPECT_EQ(passes.Line(n / 2), Line(n / 2 - 1));
  // The file is nothing but records of one fixed size, one per pass, with no header.
  EXPECT_EQ(std::filesystem::file_size(kCatalogPassFile), static_cast<std::uintmax_t>(n) * kCatalogPassRecord);

  TUiScript s(screen);
  s.When("1000000 passes", [](tv::THeadlessScreen& sc) {
     EXPECT_TRUE(sc.Contains("PASS 0999999")) << sc.Snapshot();
     sc.FeedKey(tv::kbCtrlPgDn);
   })
      .When("PASS 0000000", [](tv::THeadlessScreen& sc) {
        // PASS 0000080 stands 80 lines above the last, more than 25 rows can show, so it comes
        // into view only if the paging really moved the list.
        for (int i = 0; i < 5; ++i) sc.FeedKey(tv::kbPgUp);
      })
      .When("PASS 0000080", [](tv::THeadlessScreen& sc) { sc.FeedKey(tv::kbEsc); });
  ShowCatalogPasses(passes);
  EXPECT_TRUE(s.Finished()) << s.Waiting();
}

TEST_F(CatalogPassesTest, AFileAtTheNameIsNeverTheListAndNoCopyTakesAnothersList) {
  // Left by a killed scan: none of it is read.
  std::ofstream(kCatalogPassFile, std::ios::binary) << std::string(3 * kCatalogPassRecord, 'X');
  // Held by pointer so that it can be destroyed in mid-test, while the second list is still open.
  auto first = std::make_unique<TCatalogPassList>();
  ASSERT_EQ(first->Create(), 0);
  // Create alone empties the leftover file, before any pass is added.
  EXPECT_EQ(std::filesystem::file_size(kCatalogPassFile), 0u);
  ASSERT_TRUE(first->Add(20000.5, Line(1)));
  ASSERT_EQ(first->Finish(), 0);
  EXPECT_EQ(first->Count(), 1u);
  // A second copy in the folder scans while the first one's list is open.
  TCatalogPassList second;
  ASSERT_EQ(second.Create(), 0);
  ASSERT_TRUE(second.Add(20001.5, Line(2)));
  ASSERT_EQ(second.Finish(), 0);
  // Both lists used the same file name, yet each must still read its own pass.
  EXPECT_EQ(first->Line(0), Line(1));
  EXPECT_EQ(second.Line(0), Line(2));
  // The first one done leaves the second one's file.
  first.reset();
  ASSERT_TRUE(std::filesystem::exists(kCatalogPassFile));
  EXPECT_EQ(std::filesystem::file_size(kCatalogPassFile), kCatalogPassRecord);
  EXPECT_EQ(second.Line(0), Line(2));
}

TEST_F(CatalogPassesTest, ABadSpanIsAskedForAgain) {
  MasterSiteList->Insert(new TSite("VIENNA", {48.2 * kDegToRad, 16.4 * kDegToRad, 0.2}, 0, false));
  Params.PrimarySiteName = "VIENNA";
  TCatalog catalog;
  for (const TOmmSet& set : owttest::MakeCatalogSets(5)) catalog.Merge(set, "active", 0);
  // The reference is in microseconds; divided by a million it gives the clock's seconds, which the
  // dialog shows as 2027-01-01 00:00.
  dos::TFixedClock clock(owttest::kCatalogReference / 1000000);
  dos::TScopedClock scoped(clock);
  Params.PredictStart = Params.PredictStop = 0;
  TUiScript s(screen);
  // No span of the scan window yet: now, for twelve hours.
  s.When("Catalog Scan", [](tv::THeadlessScreen& sc) {
     EXPECT_TRUE(sc.Contains("2027-01-01 00:00")) << sc.Snapshot();
     EXPECT_TRUE(sc.Contains(" 12 ")) << sc.Snapshot();
     sc.FeedKey(tv::kbCtrlY);
     // Well formed but no real date, as February has no 30th; Ctrl+Y has emptied the field first.
     sc.FeedText("2027-02-30 10:00");
     sc.FeedKey(tv::kbEnter);
   })
      .Keys("Give a start", {tv::kbEnter})
      .Keys("Catalog Scan", {tv::kbEsc});
  ScanCatalogPasses(catalog, {0, 1, 2});
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  EXPECT_FALSE(screen->Contains("passes"));
}

TEST_F(CatalogPassesTest, TheScanKeepsEveryPassTheCoreFinds) {
  TCatalog catalog;
  for (const TOmmSet& set : owttest::MakeCatalogSets(300)) catalog.Merge(set, "active", 0);
  std::vector<std::uint32_t> entries;
  for (std::uint32_t i = 0; i < catalog.Count(); ++i)
    if (!catalog.At(i).decayed) entries.push_back(i);
  MasterSiteList->Insert(new TSite("VIENNA", {48.2 * kDegToRad, 16.4 * kDegToRad, 0.2}, 0, false));
  Params.PrimarySiteName = "VIENNA";
  // Microseconds to seconds, then to the day numbers the parameters use; the resolution below is
  // 60 s as a fraction of a day.
  Params.PredictStart = static_cast<double>(owttest::kCatalogReference / 1000000) / 86400;
  Params.PredictStop = Params.PredictStart + 1;
  Params.PredictResolution = 60.0 / 86400;

  // What the core finds, counted.
  class TCount : public TCatalogPassSink {
  public:
    // Counts and returns true in one expression, so the sink never refuses a pass.
    bool Pass(std::uint32_t, const TPass&, const std::string&) override { return ++n > 0; }
    std::int64_t n = 0;
  } counted;
  TScanSites sites{MasterSiteList->FindName("VIENNA"), nullptr};
  // Site, span and step must be those the window will scan with, since the script waits for this
  // exact count in the window's text.
  RunCatalogScan(catalog, entries, sites, {Params.PredictStart, Params.PredictStop, Params.PredictResolution}, {}, 0,
                 counted);
  ASSERT_GT(counted.n, 300);

  // The span asked for starts as the scan window's last one.
  std::string firstLine;
  TUiScript s(screen);
  s.When("Catalog Scan", [](tv::THeadlessScreen& sc) {
     EXPECT_TRUE(sc.Contains("2027-01-01 00:00")) << sc.Snapshot();
     sc.FeedKey(tv::kbEnter);
   })
      .When(std::to_string(counted.n) + " passes", [&](tv::THeadlessScreen& sc) {
        // The first pass's points, made again for it.
        firstLine = sc.Row(3);
        sc.FeedKey(tv::kbEnter);
      })
      .When("Pass Points For", [&](tv::THeadlessScreen& sc) {
        // Eleven characters of the first list row, from column 6, must appear again in the heading
        // row of the points window, which shows that Enter opened that very pass.
        EXPECT_NE(sc.Row(1).find(firstLine.substr(6, 11)), std::string::npos) << firstLine << "\n" << sc.Snapshot();
        sc.FeedKey(tv::kbEsc);
      })
      .Keys(std::to_string(counted.n) + " passes", {tv::kbEsc});
  ScanCatalogPasses(catalog, entries);
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  EXPECT_FALSE(std::filesystem::exists(kCatalogPassFile)) << "the pass file goes with the window";
}

}  // namespace
