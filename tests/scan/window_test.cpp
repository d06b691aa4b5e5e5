// The scan window and the points window on a headless screen.
#include <functional>

#include "common/statuswindow.h"
#include "common/text/text.h"
#include "platform/dos/clock.h"
#include "orbit/timebase.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "platform/tv/program.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "print/ui/printdialogs.h"
#include "scan/printouts.h"
#include "scan/scantimes.h"
#include "scan/ui/scanwindow.h"
#include "scanfixture.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace scantest {
namespace {

using TSteady = std::chrono::steady_clock;
const double kT0 = kEpoch + 0.5;

class ScanWindow : public TScanDirTest {
protected:
  void SetUp() override {
    TScanDirTest::SetUp();
    if (HasFatalFailure()) return;
    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(200);
    ResetStatusWindows();
    app = std::make_unique<tv::TApplication>();
    InstallPrintDialogs();  // as the program does
    NewParams(Params);
    ActiveSatNames.FreeAll();
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    MasterSiteList = std::make_unique<TSiteCollection>(200, 10);
    // A stationary satellite over the site, and its twin: one pass each
    // for any span.
    TSatElements geo = MixedSatellites()[2];
    TSatElements twin = geo;
    twin.Name = "TWIN";
    for (const TSatElements& e : {geo, twin}) MasterSatList->Insert(new TSatellite(e, 0, 0, false));
    MasterSiteList->Insert(new TSite(SiteUnder("HOME", geo, kT0, 0)));
    Params.PrimarySiteName = "HOME";
    ActiveSatNames.InsertStr("STATIONARY");
    ActiveSatNames.InsertStr("TWIN");
    Params.PredictStart = kT0;
    Params.PredictStop = kT0 + 10 * kMinute;
    Params.PredictResolution = kMinute;
  }
  void TearDown() override {
    screen->OnIdle(nullptr);
    SetPrintPrompts(nullptr);
    app.reset();
    ResetStatusWindows();
    tv::TScreen::Close();
    ActiveSatNames.FreeAll();
    MasterSatList.reset();
    MasterSiteList.reset();
    TScanDirTest::TearDown();
  }

  // Steps run in turn, each when its condition holds at an idle moment of
  // the program; whether the run got through all of them is kept.
  struct TStep {
    std::function<bool()> when;
    std::function<void()> keys;
  };
  void Steps(std::vector<TStep> steps) {
    auto next = std::make_shared<std::size_t>(0);
    done = false;
    screen->OnIdle([this, steps = std::move(steps), next] {
      if (*next < steps.size() && steps[*next].when()) {
        std::size_t i = (*next)++;
        if (*next == steps.size()) done = true;
        steps[i].keys();
      }
    });
  }
  std::function<bool()> Shown(std::string text) {
    return [this, text] { return screen->Contains(text); };
  }
  std::function<bool()> Always() {
    return [] { return true; };
  }
  void Key(std::uint16_t k) { screen->FeedKey(k); }
  // The screen row of a row of the scan window (its top is the desktop's).
  std::string Row(int y) { return screen->Text(0, 1 + y, 80); }
  std::string Status() { return screen->Text(36, 1 + 4, 43); }
  bool Scanned() { return Status().find_first_not_of(' ') == std::string::npos && !screen->Contains("Pass Scan]"); }

  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
  bool done = false;
};

TEST_F(ScanWindow, RefusedWithoutSitesOrActiveSatellites) {
  struct {
    const char* what;
    std::function<void()> change;
    const char* message;
  } cases[] = {
      {"no site", [] { Params.PrimarySiteName = "NOWHERE"; }, "No primary or secondary"},
      {"no active satellite", [] { ActiveSatNames.FreeAll(); }, "No active satellites"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string site = Params.PrimarySiteName;
    c.change();
    Steps({{Shown(c.message), [this] { Key(tv::kbEnter); }}});
    ExecScanWindow();
    EXPECT_TRUE(done);
    EXPECT_FALSE(screen->Contains("Mutual Visibility Pass Scan"));
    Params.PrimarySiteName = site;
  }
}

TEST_F(ScanWindow, EscKeepsWhatWasTyped) {
  Params.PredictResolution = kScanMinute + 45.0 / 86400;
  Steps({{Shown("Mutual Visibility Pass Scan"),
          [&] {
            // The hour of the start: Tab past month, day and year.
            for (int i = 0; i < 3; ++i) Key(tv::kbTab);
            screen->FeedText("15");
            Key(tv::kbEsc);
          }}});
  ExecScanWindow();
  EXPECT_TRUE(done);
  EXPECT_NEAR(kT0 + 3.0 / 24, Params.PredictStart, 1e-9);
  EXPECT_NEAR(kT0 + 10 * kMinute, Params.PredictStop, 1e-9);
  EXPECT_NEAR(kScanMinute + 45.0 / 86400, Params.PredictResolution, 1e-12);
}

TEST(ScanTimes, FieldsOfTimesAndResolutions) {
  // 2024-03-01 12:00:00 UTC, and an hour east of Greenwich.
  std::int32_t zone = dos::ZoneOffset;
  dos::ZoneOffset = -3600;
  struct {
    TTimeStyle style;
    TTimeFields fields;
  } cases[] = {{{true, 0}, {24, 3, 1, 12, 0, 0}}, {{false, 0}, {24, 3, 1, 13, 0, 0}}};
  for (const auto& c : cases) {
    TTimeFields f = TimeToFields(kT0, c.style);
    EXPECT_EQ(std::make_tuple(c.fields.year, c.fields.month, c.fields.day, c.fields.hour, c.fields.minute, c.fields.second),
              std::make_tuple(f.year, f.month, f.day, f.hour, f.minute, f.second));
    EXPECT_NEAR(kT0, FieldsToTime(f, c.style, 0), 1e-9);
  }
  dos::ZoneOffset = zone;
  // 1999 and 2037 in two digits; years outside the time base keep the old time.
  EXPECT_NEAR(10592.0, FieldsToTime({99, 1, 1, 0, 0, 0}, {}, 0), 1e-9);
  EXPECT_EQ(24490, static_cast<int>(FieldsToTime({37, 1, 19, 0, 0, 0}, {}, 0)));
  EXPECT_EQ(5.0, FieldsToTime({50, 1, 1, 0, 0, 0}, {}, 5.0));
  // Resolutions: 1:45, 2:00 whether kept with the one-minute factor or as
  // 120 seconds, and back.
  struct {
    double resolution;
    std::int32_t minutes, seconds;
  } res[] = {{kScanMinute + 45.0 / 86400, 1, 45}, {2 * kScanMinute, 2, 0}, {120.0 / 86400, 2, 0}, {0, 0, 0}};
  for (const auto& r : res) {
    TResolutionFields f = ResolutionToFields(r.resolution);
    EXPECT_EQ(r.minutes, f.minutes);
    EXPECT_EQ(r.seconds, f.seconds);
  }
  EXPECT_DOUBLE_EQ(kScanMinute + 45.0 / 86400, FieldsToResolution({1, 45}));
}

TEST_F(ScanWindow, ScanListsThePassesAndTheFileGoesWithTheWindow) {
  bool fileWhileOpen = false;
  std::string first, second;
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
         {[&] { return Scanned() && screen->Contains("TWIN"); },
          [&] {
            first = Row(6);
            second = Row(7);
            fileWhileOpen = std::filesystem::exists("orbits.tmp");
            Key(tv::kbAltD);
          }}});
  ExecScanWindow();
  ASSERT_TRUE(done);
  // Same AOS: ordered by name.
  // The list box shows each line from its second column.
  EXPECT_EQ("STATIONARY      03/01/24  12:00:00  12:10:00  00:10:00   90.0", first.substr(7, 61));
  EXPECT_EQ("TWIN            03/01/24  12:00:00  12:10:00  00:10:00   90.0", second.substr(7, 61));
  EXPECT_TRUE(fileWhileOpen);
  EXPECT_FALSE(std::filesystem::exists("orbits.tmp"));
  // The scan marks and clears the satellites.
  for (int i = 0; i < MasterSatList->Count(); ++i) EXPECT_EQ(0, MasterSatList->SatAt(i)->Active);
}

TEST_F(ScanWindow, DeleteThenDisplayShowsTheRightPass) {
  std::string title;
  std::string afterDelete;
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
         {[&] { return Scanned() && screen->Contains("TWIN"); },
          [&] {
            Key(tv::kbAltT);  // to the list, its first entry
            Key(tv::kbHome);
            Key(tv::kbDel);
          }},
         {Shown("Are you sure you wish to delete this item?"), [&] { Key(tv::kbAltY); }},
         {[&] { return !screen->Contains("Are you sure"); },
          [&] {
            afterDelete = Row(6);
            Key(tv::kbAltI);
          }},
         {Shown("Pass Points For"),
          [&] {
            title = screen->Text(0, 1, 80);
            Key(tv::kbEsc);
          }},
         {[&] { return !screen->Contains("Pass Points For"); }, [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  ASSERT_TRUE(done);
  // The first entry went; the one left is TWIN's, the second record.
  EXPECT_NE(std::string::npos, afterDelete.find("TWIN"));
  EXPECT_EQ(std::string::npos, Row(7).find("TWIN"));
  EXPECT_NE(std::string::npos, title.find("TWIN Pass Points For 03/01/24"));
}

TEST_F(ScanWindow, DeletingTheLastEntriesAndASecondarySiteOnly) {
  Params.SecondarySiteName = "HOME";
  Params.PrimarySiteName.clear();
  std::string bottom, pointsTitle, afterBoth;
  bool displayedEmpty = false;
  Steps({{Shown("Mutual Visibility Pass Scan"),
          [&] {
            bottom = Row(19);
            Key(tv::kbAltS);
          }},
         // A finished scan opens the list on its first pass, STATIONARY,
         // not on TWIN, the last one inserted.
         {[&] { return Scanned() && screen->Contains("TWIN"); },
          [&] {
            Key(tv::kbAltT);
            Key(tv::kbDel);
          }},
         {Shown("Are you sure you wish to delete this item?"), [&] { Key(tv::kbAltY); }},
         // The focus went to the entry left: Display shows it.
         {[&] { return !screen->Contains("Are you sure"); }, [&] { Key(tv::kbAltI); }},
         {Shown("Pass Points For"),
          [&] {
            pointsTitle = screen->Text(0, 1, 80);
            Key(tv::kbEsc);
          }},
         {[&] { return !screen->Contains("Pass Points For"); }, [&] { Key(tv::kbDel); }},
         {Shown("Are you sure you wish to delete this item?"), [&] { Key(tv::kbAltY); }},
         // An empty list: Display does nothing, Delete asks nothing.
         {[&] { return !screen->Contains("Are you sure"); },
          [&] {
            afterBoth = Row(6);
            Key(tv::kbAltI);
            Key(tv::kbDel);
          }},
         {[&] {
            displayedEmpty = !screen->Contains("Pass Points For") && !screen->Contains("Are you sure");
            return true;
          },
          [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  ASSERT_TRUE(done);
  EXPECT_EQ(" Pri: " + std::string(27, ' ') + "Sec: HOME", bottom.substr(1, 42));
  EXPECT_NE(std::string::npos, pointsTitle.find("TWIN Pass Points For"));
  EXPECT_NE(std::string::npos, afterBoth.find("<empty>"));
  EXPECT_TRUE(displayedEmpty);
}

TEST_F(ScanWindow, PointsWindowShowsEachStep) {
  std::vector<std::string> rows;
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
         {[&] { return Scanned() && screen->Contains("TWIN"); }, [&] { Key(tv::kbAltI); }},
         {Shown("Pass Points For"),
          [&] {
            for (int y = 0; y < 16; ++y) rows.push_back(Row(y));
            Key(tv::kbEsc);
          }},
         {[&] { return !screen->Contains("Pass Points For"); }, [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  ASSERT_TRUE(done);
  EXPECT_EQ(std::string(35, ' ') + "HOME           ", rows[1].substr(2, 50));
  EXPECT_EQ(kPointHeading, rows[2].substr(2, 75));
  // Eleven steps, 12:00 to 12:10.
  EXPECT_EQ("12:00:00", rows[3].substr(3, 8));
  EXPECT_EQ("12:10:00", rows[13].substr(3, 8));
  EXPECT_EQ(" 90.0", rows[3].substr(3 + 38, 5));
}

TEST_F(ScanWindow, ZeroResolutionIsRefused) {
  Params.PredictResolution = 0;
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
         {Shown("more than 0 seconds!"), [&] { Key(tv::kbEnter); }},
         {[&] { return !screen->Contains("more than 0"); }, [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  EXPECT_TRUE(done);
}

TEST_F(ScanWindow, YearOutsideTheTimeBaseGetsTheYearMessage) {
  Steps({{Shown("Mutual Visibility Pass Scan"),
          [&] {
            // The start year: Tab past month and day.
            for (int i = 0; i < 2; ++i) Key(tv::kbTab);
            screen->FeedText("50");
            Key(tv::kbAltS);
          }},
         {Shown("Year must be from 00 to 37 or 70 to 99."), [&] { Key(tv::kbEnter); }},
         {[&] { return !screen->Contains("Year must be"); }, [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  EXPECT_TRUE(done);
}

TEST_F(ScanWindow, ResetPutsNowAndADayLater) {
  dos::TFixedClock clock(1709294400);  // 2024-03-01 12:00:00 UTC
  dos::TScopedClock scoped(clock);
  Params.PredictStart = kEpoch - 100;
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltR); }},
         {Always(), [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  EXPECT_TRUE(done);
  EXPECT_NEAR(kT0, Params.PredictStart, 1e-9);
  EXPECT_NEAR(kT0 + 1, Params.PredictStop, 1e-9);
}

TEST_F(ScanWindow, EscDuringTheScanStopsIt) {
  // A long scan, 2.9 million steps a satellite: a fast machine must not
  // finish it before the first Esc test.
  Params.PredictStop = kT0 + 2000;
  // Esc once the progress line shows; then whatever the scan reports, and
  // Esc again to close. Where the Esc falls decides the messages: during the
  // first satellite "Scan Terminated." and, with nothing stored yet, "No
  // Passes Found!"; during the last one neither.
  bool scanning = false, escSent = false, closed = false;
  std::vector<std::string> seen;
  screen->OnIdle([&] {
    if (closed) return;
    if (!scanning) {
      if (screen->Contains("Mutual Visibility Pass Scan")) {
        scanning = true;
        Key(tv::kbAltS);
      }
    } else if (!escSent) {
      if (Status().find_first_not_of(' ') != std::string::npos) {
        escSent = true;
        Key(tv::kbEsc);
      }
    } else if (screen->Contains("Scan Terminated.") || screen->Contains("No Passes Found!")) {
      seen.push_back(screen->Contains("Scan Terminated.") ? "Scan Terminated." : "No Passes Found!");
      Key(tv::kbEnter);
    } else if (Scanned()) {
      closed = true;
      Key(tv::kbEsc);
    }
  });
  TSteady::time_point begin = TSteady::now();
  ExecScanWindow();
  EXPECT_TRUE(closed);
  EXPECT_LT(TSteady::now() - begin, std::chrono::seconds(20));
  EXPECT_TRUE(seen.empty() || seen == std::vector<std::string>{"Scan Terminated."} ||
              seen == (std::vector<std::string>{"Scan Terminated.", "No Passes Found!"}));
}

// The printout proposes the printer where the print queue program is
// found, else a disk file under the window's own name; the points window
// proposes the same.
TEST_F(ScanWindow, OutputDestinationFollowsThePrintQueue) {
  struct TCase {
    const char* queue;
    const char* chosen;  // the radio button shown selected
  } cases[] = {{"tee printed.bin", "(\x07) Printer"}, {"/nonexistent/lp", "(\x07) Disk File"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.queue);
    setenv("OWT_PRINTER", c.queue, 1);
    std::string scanDialog, pointsDialog;
    Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
           {[&] { return Scanned() && screen->Contains("TWIN"); }, [&] { Key(tv::kbAltP); }},
           {Shown("Output Destination"),
            [&] {
              for (int y = 8; y < 18; ++y) scanDialog += screen->Text(3, y, 32) + "\n";
              Key(tv::kbEsc);
            }},
           {[&] { return !screen->Contains("Output Destination"); }, [&] { Key(tv::kbAltI); }},
           {Shown("Pass Points For"), [&] { Key(tv::kbAltP); }},
           {Shown("Output Destination"),
            [&] {
              for (int y = 8; y < 18; ++y) pointsDialog += screen->Text(3, y, 32) + "\n";
              Key(tv::kbEsc);
            }},
           {[&] { return !screen->Contains("Output Destination"); }, [&] { Key(tv::kbEsc); }},
           {[&] { return !screen->Contains("Pass Points For"); }, [&] { Key(tv::kbEsc); }}});
    ExecScanWindow();
    ASSERT_TRUE(done);
    EXPECT_NE(scanDialog.find(c.chosen), std::string::npos) << scanDialog;
    EXPECT_NE(scanDialog.find("visscan.txt"), std::string::npos) << scanDialog;
    EXPECT_NE(pointsDialog.find(c.chosen), std::string::npos) << pointsDialog;
    EXPECT_NE(pointsDialog.find("orblist.txt"), std::string::npos) << pointsDialog;
  }
  unsetenv("OWT_PRINTER");
}

TEST_F(ScanWindow, PrintsTheSummaryToAFile) {
  setenv("OWT_PRINTER", "/nonexistent/lp", 1);
  Steps({{Shown("Mutual Visibility Pass Scan"), [&] { Key(tv::kbAltS); }},
         {[&] { return Scanned() && screen->Contains("TWIN"); }, [&] { Key(tv::kbAltP); }},
         // No print queue: a disk file is proposed.
         {Shown("Output Destination"), [&] { Key(tv::kbEnter); }},
         {[&] { return !screen->Contains("Output Destination") && !screen->Contains("Printing to"); },
          [&] { Key(tv::kbEsc); }}});
  ExecScanWindow();
  ASSERT_TRUE(done);
  // Heading, then the two entries in list order; lines end in CR LF.
  const TSite* home = MasterSiteList->SiteAt(0);
  TVector g = FixedToGeodetic(home->FixedPos);
  std::vector<TFoundPass> want =
      ReferenceScan(InMasterOrder({MixedSatellites()[2], MasterSatList->SatAt(1)->elements}), {home, nullptr},
                    {Params.PredictStart, Params.PredictStop, Params.PredictResolution}, TTimeStyle{});
  ASSERT_EQ(2u, want.size());
  std::string expected;
  for (const std::string& l :
       {std::string(), std::string("                        Mutual Visible Pass Summary"), std::string(),
        "Primary Site  : HOME              Lat: " + FormatReal(g.x * kRadToDeg, 5, 1) +
            "  Lon: " + FormatReal(g.y * kRadToDeg, 6, 1),
        std::string("Secondary Site: "), std::string(), std::string(kPassHeading), std::string(74, '-'), want[0].line,
        want[1].line})
    expected += l + "\r\n";
  EXPECT_EQ(expected, Read("visscan.txt"));
  unsetenv("OWT_PRINTER");
}

}  // namespace
}  // namespace scantest
