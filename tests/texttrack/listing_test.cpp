// The ephemeris listing: its heading, its step blocks by print mode, pages,
// and the bytes the window prints to a file.

#include <sstream>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "orbit/observer.h"
#include "platform/tv/keys.h"
#include "tests/support/memory_printer.h"
#include "tests/texttrack/track_fixture.h"
#include "texttrack/ephemeris.h"

namespace tracktest {
namespace {

// Checks the printed ephemeris at three levels: the line lists built from a tracker, the bytes a
// print job sends to an in-memory printer, and the pass.txt left by the running window. The first
// two step a tracker by hand and format its current state. The window tests queue keystrokes on
// the screen's idle hook first and then enter ExecTextTrack, which runs the script until Esc
// closes it. Sites, tracking parameters, the print output factory and environment variables are
// shared state, so they have to be set before the tracker, job or window that uses them starts.
// Times are in days, hence a second as 1/86400.
constexpr double kSecond = 1.0 / 86400;

// Splits at CR LF pairs, so "A\r\nB\r\n" gives two entries with no empty one after the last pair,
// and empty input gives none. A lone line feed or a form feed stays inside its entry, where a
// comparison will see it.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      // The marker makes a missing final line end fail the comparison instead of passing as a
      // normal line.
      lines.push_back(bytes.substr(at) + "<no line end>");
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The rule of 76 dashes matches the width of a site line. These four lines follow six heading
// lines, so they sit at indexes 6 to 9 and the heading is 10 lines long.
const std::vector<std::string> kKmColumns = {
    "SATELLITE            DATE     TIME       LAT     LON    ALT[km]      PHASE",
    "PRIMARY SITE           AZ       EL RANGE[km]    RATE    FREQ 1      FREQ 2",
    "SECONDARY SITE         AZ       EL RANGE[km]    RATE    FREQ 1      FREQ 2",
    std::string(76, '-'),
};

class ListingTest : public TrackTest {
protected:
  // The lead carries its own padding: "Primary Site  : " and "Secondary Site: " are both 16
  // characters, so the names line up. The name is padded to 16 here but not shortened, so pass
  // names of at most 15 characters.
  std::string SiteHeading(const char* lead, const char* name, double lat, double lon) const {
    return std::string(lead) + PadRight(name, 16) + "  Lat: " + FormatReal(lat, 5, 1) + "  Lon: " + FormatReal(lon, 6, 1);
  }
};

TEST_F(ListingTest, HeadingNamesBothSitesAndTheUnits) {
  TTextTracker tracker(*Satellite(), MasterSiteList->FindName("NEAR SITE"), MasterSiteList->FindName("FAR SITE"), kT0,
                       kSecond);
  std::vector<std::string> expected = {"", "Ephemeris Listing", "",
                                       SiteHeading("Primary Site  : ", "NEAR SITE", nearLat, nearLon),
                                       SiteHeading("Secondary Site: ", "FAR SITE", farLat, farLon), ""};
  expected.insert(expected.end(), kKmColumns.begin(), kKmColumns.end());
  EXPECT_EQ(ListingHeadingLines(tracker, {true, true, 0}), expected);

  // Clearing the first flag turns the distance units from kilometres to miles; the column widths
  // stay the same.
  const std::vector<std::string> miles = ListingHeadingLines(tracker, {false, true, 0});
  EXPECT_EQ(miles[6], "SATELLITE            DATE     TIME       LAT     LON    ALT[mi]      PHASE");
  EXPECT_EQ(miles[7], "PRIMARY SITE           AZ       EL RANGE[mi]    RATE    FREQ 1      FREQ 2");
  EXPECT_EQ(miles[8], "SECONDARY SITE         AZ       EL RANGE[mi]    RATE    FREQ 1      FREQ 2");
}

// Names longer than 15 characters are cut to 15, so at least one blank still separates them from
// the next column.
TEST_F(ListingTest, MissingPrimaryAndLongNames) {
  TSite* far = MasterSiteList->FindName("FAR SITE");
  far->Name = "A VERY LONG SITE NAME";
  TSatellite* sat = Satellite();
  sat->elements.Name = "A VERY LONG SATELLITE";
  TTextTracker tracker(*sat, nullptr, far, kT0, kSecond);
  const std::vector<std::string> h = ListingHeadingLines(tracker, {true, true, 0});
  EXPECT_EQ(h[3], "Primary Site: ");
  // 39 characters are 16 of label, 16 of name field and 7 of "  Lat: ". The name fills 15 of its
  // field, which leaves three blanks before "Lat:".
  EXPECT_EQ(h[4].substr(0, 39), "Secondary Site: A VERY LONG SIT   Lat: ");
  ASSERT_TRUE(tracker.Step(false));
  const std::vector<std::string> lines = ListingStepLines(tracker, {true, true, 0}, kContinuous);
  ASSERT_EQ(lines.size(), 3u);  // satellite, secondary site, blank
  // Column 0 holds the sunlight marker, so the name is compared from column 1.
  EXPECT_EQ(lines[0].substr(1, 16), "A VERY LONG SAT ");
  EXPECT_EQ(lines[1].substr(1, 17), "A VERY LONG SIT  ");
  EXPECT_EQ(lines[2], "");
}

// Covers three visibility cases at the same instant: both sites, neither site, and the secondary
// alone. A full block is the satellite line, a line for each site that sees it, and a blank line.
TEST_F(ListingTest, StepBlocksByPrintMode) {
  TSite* near = MasterSiteList->FindName("NEAR SITE");
  TSite* far = MasterSiteList->FindName("FAR SITE");
  TTextTracker tracker(*Satellite(), near, far, kT0, kSecond);
  ASSERT_TRUE(tracker.Step(false));
  const TListingUnits units{true, true, 0};
  EXPECT_EQ(ListingStepLines(tracker, units, kPrinterOff).size(), 0u);
  EXPECT_EQ(ListingStepLines(tracker, units, kVisibleOnly).size(), 4u);
  EXPECT_EQ(ListingStepLines(tracker, units, kContinuous).size(), 4u);
  // Seen from neither site: CONTINUOUS prints the satellite line alone.
  near->MinElevation = far->MinElevation = 89.9 * hand::kRad;
  // Step moves the time on after computing, so it is set back to repeat the same instant. Without
  // this the line checked below would read 06:00:18 instead of 06:00:17.
  tracker.time = kT0;
  ASSERT_TRUE(tracker.Step(false));
  EXPECT_EQ(ListingStepLines(tracker, units, kVisibleOnly).size(), 0u);
  const std::vector<std::string> alone = ListingStepLines(tracker, units, kContinuous);
  // With no site line there is no closing blank line either, hence one line and not two.
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].substr(1, 33), "TESTSAT-1       01/01/24 06:00:17");
  // Seen from the secondary only.
  far->MinElevation = 0;
  tracker.time = kT0;
  ASSERT_TRUE(tracker.Step(false));
  const std::vector<std::string> one = ListingStepLines(tracker, units, kVisibleOnly);
  // The near site still has its 89.9 degree limit, so the block is satellite, FAR SITE and blank.
  ASSERT_EQ(one.size(), 3u);
  EXPECT_EQ(one[1].substr(1, 17), PadRight("FAR SITE", 17));
}

// Formats one tracker state twice, so any difference comes from the unit flag alone. Altitude,
// range and range rate must scale by 0.62137 miles per kilometre.
TEST_F(ListingTest, EnglishDistancesKeepTheFrequencies) {
  TTextTracker tracker(*Satellite(), MasterSiteList->FindName("NEAR SITE"), nullptr, kT0, kSecond);
  ASSERT_TRUE(tracker.Step(false));
  const std::vector<std::string> km = ListingStepLines(tracker, {true, true, 0}, kContinuous);
  const std::vector<std::string> mi = ListingStepLines(tracker, {false, true, 0}, kContinuous);
  ASSERT_EQ(km.size(), 3u);
  ASSERT_EQ(mi.size(), 3u);
  EXPECT_NEAR(std::stod(mi[0].substr(52, 11)), std::stod(km[0].substr(52, 11)) * 0.62137, 0.006);
  EXPECT_NEAR(std::stod(mi[1].substr(34, 10)), std::stod(km[1].substr(34, 10)) * 0.62137, 0.06);
  EXPECT_NEAR(std::stod(mi[1].substr(44, 8)), std::stod(km[1].substr(44, 8)) * 0.62137, 0.006);
  // From column 52 on there are just the two frequencies. They must match to the character, since
  // the Doppler shift may not be worked out from a rate already converted to miles.
  EXPECT_EQ(mi[1].substr(52), km[1].substr(52));
}

using owttest::TMemoryPrinter;

// The page is checked for room between blocks, not between lines. After the heading 10 of 12 lines
// are used, so the first block is printed whole and ends at 14; the second then finds the page
// full.
TEST_F(ListingTest, AFullPageStartsANewOneWithTheHeadingBeforeTheNextBlock) {
  TMemoryPrinter printer;
  // The factory has to be in place before the job is opened, so that its output lands in this
  // printer.
  SetPrintOutputFactory(&printer);
  CurrentPrinterDef().page.leftMargin = 0;
  CurrentPrinterDef().page.topMargin = 0;
  CurrentPrinterDef().page.bottomMargin = 9.0;  // 66 - 54 = 12 printable lines
  TTextTracker tracker(*Satellite(), MasterSiteList->FindName("NEAR SITE"), MasterSiteList->FindName("FAR SITE"),
                       kT0, kSecond);
  const TListingUnits units{true, true, 0};
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  ASSERT_EQ(job->LinesPerPage(), 12);
  PrintListingHeading(*job, tracker, units);  // 10 lines
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tracker.Step(false));
    PrintListingStep(*job, tracker, units, kContinuous);  // 4 lines each
  }
  // The job is closed before the bytes are read, and the factory is cleared because it points to a
  // local object.
  ClosePrintJob(job);
  SetPrintOutputFactory(nullptr);
  const std::vector<std::string> lines = SplitLines(printer.bytes);
  // Heading, the first block running over to 14 lines, then a form feed,
  // the heading again and the second block.
  ASSERT_EQ(lines.size(), 10u + 4 + 1 + 10 + 4);
  EXPECT_EQ(lines[14], "\x0C");
  EXPECT_EQ(lines[16], "Ephemeris Listing");
  EXPECT_EQ(lines[25].substr(17, 17), "01/01/24 06:00:18");
}

// The window printing three steps to pass.txt, by print mode.
class PrintingTest : public ListingTest {
protected:
  struct Step {
    // An empty condition means the step runs at the next idle pass.
    std::function<bool()> ready;
    std::function<void()> act;
  };
  // Runs each step at the first idle pass where it is ready.
  void Drive(std::vector<Step> steps) {
    // The position is held by shared pointer because the idle lambda cannot change its own
    // captures, and copies of it must go on counting together.
    auto next = std::make_shared<std::size_t>(0);
    screen->OnIdle([steps = std::move(steps), next] {
      // At most one step runs per idle pass, and the position advances before the action is
      // called. A step whose condition stays false holds back the steps behind it.
      if (*next < steps.size() && (!steps[*next].ready || steps[*next].ready())) steps[(*next)++].act();
    });
  }
  std::function<bool()> Shows(const char* text) {
    // The pointer is kept, not the text, so pass a string literal or something else that outlives
    // the script.
    return [this, text] { return screen->Contains(text); };
  }
  // Chooses a print mode, takes the proposed destination, lets three steps
  // print and turns the printer off again.
  std::vector<std::string> PrintThreeSteps(std::uint16_t modeKey) {
    // Cleared because one test calls this twice, and a stale true would hide a missing message in
    // the second run.
    seenPrinterOff = false;
    Drive({{nullptr, [=, this] { screen->FeedKey(modeKey); }},
           {Shows("Output Destination"), [this] { screen->FeedKey(tv::kbEnter); }},
           {nullptr, [] {}},  // the second step
           {nullptr, [] {}},  // the third
           {nullptr, [this] { screen->FeedKey(tv::kbAltO); }},
           {Shows("Printer Off!"),
            [this] {
              seenPrinterOff = true;
              screen->FeedKey(tv::kbEnter);
            }},
           {nullptr, [this] { screen->FeedKey(tv::kbEsc); }}});
    // The script has to be queued before this call, which returns once the final Esc has closed
    // the window.
    ExecTextTrack();
    EXPECT_TRUE(seenPrinterOff);
    return SplitLines(ReadHost("pass.txt"));
  }
  bool seenPrinterOff = false;
};

TEST_F(PrintingTest, VisibleOnlyAndContinuousListingsOfThreeSteps) {
  // Five-minute steps: the satellite passes out of sight of both sites.
  Params.TrackInterval = 300 * kSecond;
  struct Expected {
    double t;
    bool nearSees, farSees;
  };
  std::vector<Expected> steps;
  for (int i = 0; i < 3; ++i) {
    // The three instants are 06:00:17, 06:05:17 and 06:10:17.
    const double t = kT0 + i * 300 * kSecond;
    const hand::State s = hand::Propagate(TestElements(), t);
    steps.push_back({t, hand::LookFrom(nearLat, nearLon, s).elevation >= 0,
                     hand::LookFrom(farLat, farLon, s).elevation >= 0});
  }
  // The two print modes differ only if some step is out of sight, so the test first makes sure
  // that its data holds both kinds.
  ASSERT_TRUE(steps[0].nearSees && steps[0].farSees);
  ASSERT_FALSE(steps[2].nearSees || steps[2].farSees) << "the fixture's third step is out of sight";

  for (std::uint16_t key : {tv::kbAltC, tv::kbAltV}) {
    const bool continuous = key == tv::kbAltC;
    // The second run must start without the first run's listing, or its lines could not be told
    // apart.
    std::filesystem::remove("pass.txt");
    Params.TrackStartTime = kT0;  // the first run moved it on
    const std::vector<std::string> lines = PrintThreeSteps(key);
    std::vector<std::string> heading = {"", "Ephemeris Listing", "",
                                        SiteHeading("Primary Site  : ", "NEAR SITE", nearLat, nearLon),
                                        SiteHeading("Secondary Site: ", "FAR SITE", farLat, farLon), ""};
    heading.insert(heading.end(), kKmColumns.begin(), kKmColumns.end());
    ASSERT_GE(lines.size(), heading.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), heading);

    // A cursor over the file: each expected line moves it on by one, so a missing or extra line
    // shifts every later comparison.
    std::size_t at = 10;
    for (const Expected& e : steps) {
      const bool any = e.nearSees || e.farSees;
      if (!continuous && !any) continue;
      const hand::State s = hand::Propagate(TestElements(), e.t);
      ASSERT_LT(at, lines.size());
      const std::string& sat = lines[at++];
      std::string date, time;
      FormatDateTime(e.t, 0, date, time);
      double margin;
      const bool lit = hand::Sunlit(s.inertial, e.t, margin);
      // Marker 1, name 16, date and time with their blanks 18, latitude 9, blank 1, longitude 7,
      // altitude 11 and phase 8 make 71.
      ASSERT_EQ(sat.size(), 71u) << sat;
      // The marker is compared only when the margin is above 300, so a tiny difference at the edge
      // of the shadow cannot fail the test.
      if (margin > 300) {
        EXPECT_EQ(sat[0], lit ? '*' : ' ');
      }
      EXPECT_EQ(sat.substr(1, 34), "TESTSAT-1       " + date + " " + time + " ");
      double lat, lon, h;
      hand::SubPoint(s.fixed, lat, lon, h);
      EXPECT_NEAR(std::stod(sat.substr(35, 9)), lat, 0.011);
      EXPECT_EQ(sat[44], ' ');
      EXPECT_NEAR(std::stod(sat.substr(45, 7)), lon, 0.011);
      EXPECT_NEAR(std::stod(sat.substr(52, 11)), h, 0.011);
      EXPECT_EQ(std::stod(sat.substr(63, 8)), hand::Phase(s.meanAnomaly));
      struct {
        bool sees;
        const char* name;
        double lat, lon;
      } sites[] = {{e.nearSees, "NEAR SITE", nearLat, nearLon}, {e.farSees, "FAR SITE", farLat, farLon}};
      for (const auto& site : sites) {
        if (!site.sees) continue;
        ASSERT_LT(at, lines.size());
        const std::string& line = lines[at++];
        // Marker 1, name 17, azimuth 7, elevation 9, range 10, rate 8 and two frequencies of 12
        // make 76.
        ASSERT_EQ(line.size(), 76u) << line;
        EXPECT_EQ(line.substr(1, 17), PadRight(site.name, 17));
        const hand::Look look = hand::LookFrom(site.lat, site.lon, s);
        EXPECT_NEAR(std::stod(line.substr(18, 7)), look.azimuth, 0.011);
        EXPECT_NEAR(std::stod(line.substr(25, 9)), look.elevation, 0.011);
        EXPECT_NEAR(std::stod(line.substr(34, 10)), look.range, 0.11);
        EXPECT_NEAR(std::stod(line.substr(44, 8)), look.rate, 0.011);
        // A positive rate means the satellite recedes and lowers the frequency: at 5 km/s, 145.8
        // drops by about 0.002432 to 145.797568.
        EXPECT_NEAR(std::stod(line.substr(52, 12)), 145.8 - look.rate * 145.8 / 299792.5, 2e-6);
        EXPECT_NEAR(std::stod(line.substr(64, 12)), 437.8 - look.rate * 437.8 / 299792.5, 2e-6);
      }
      if (any) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at++], "");
      }
    }
    // Every line must be used up, so anything printed after the last expected block fails here.
    EXPECT_EQ(at, lines.size()) << (continuous ? "CONTINUOUS" : "VISIBLE ONLY");
  }
}

TEST_F(PrintingTest, DestinationFollowsThePrintQueue) {
  struct TCase {
    const char* queue;
    const char* chosen;  // the radio button shown selected
  } cases[] = {{"tee printed.bin", "(\x07) Printer"}, {"/nonexistent/lp", "(\x07) Disk File"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.queue);
    // Set before the window opens, as the queue decides which destination is preselected.
    setenv("OWT_PRINTER", c.queue, 1);
    std::string dialog;
    Drive({{nullptr, [this] { screen->FeedKey(tv::kbAltV); }},
           {Shows("Output Destination"),
            [this, &dialog] {
              // The screen is copied while the dialog is up, because the following Esc removes it;
              // the checks run after the window has closed.
              for (int y = 0; y < 25; ++y) dialog += screen->Row(y) + "\n";
              screen->FeedKey(tv::kbEsc);
            }},
           {nullptr, [this] { screen->FeedKey(tv::kbEsc); }}});
    ExecTextTrack();
    EXPECT_NE(dialog.find(c.chosen), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("pass.txt"), std::string::npos) << dialog;
  }
}

TEST_F(PrintingTest, CancellingTheDestinationLeavesPrinterOff) {
  bool off = false;
  Drive({{nullptr, [this] { screen->FeedKey(tv::kbAltV); }},
         {Shows("Output Destination"), [this] { screen->FeedKey(tv::kbEsc); }},
         {nullptr,
          [this, &off] {
            // The selection mark must be back on the first of the two rows and gone from the
            // second.
            off = Win(25, 18, 1) == "\x07" && Win(25, 19, 1) == " ";
            screen->FeedKey(tv::kbEsc);
          }}});
  ExecTextTrack();
  EXPECT_TRUE(off);
  EXPECT_FALSE(std::filesystem::exists("pass.txt"));
}

// A file that cannot even be looked at (access denied).
class TDeniedFile : public TMemoryPrinter {
public:
  int Test(const std::string&) override { return 5; }
};

TEST_F(PrintingTest, AJobThatCannotStartIsCanceled) {
  TDeniedFile denied;
  SetPrintOutputFactory(&denied);
  bool canceled = false, off = false;
  Drive({{nullptr, [this] { screen->FeedKey(tv::kbAltC); }},
         {Shows("Output Destination"), [this] { screen->FeedKey(tv::kbEnter); }},
         {Shows("Printing Canceled!"),
          [this, &canceled] {
            canceled = true;
            screen->FeedKey(tv::kbEnter);
          }},
         {nullptr,
          [this, &off] {
            off = Win(25, 18, 1) == "\x07";
            screen->FeedKey(tv::kbEsc);
          }}});
  ExecTextTrack();
  // The factory points to a local object, so it is cleared before that object goes.
  SetPrintOutputFactory(nullptr);
  EXPECT_TRUE(canceled);
  EXPECT_TRUE(off);
  EXPECT_FALSE(PrintJob());
  EXPECT_TRUE(denied.bytes.empty());
}

TEST_F(PrintingTest, WithoutMemoryForTheJobTheModeStaysAndTheNextTickAsksAgain) {
  // Makes the program see too little memory for a print job until the warning step removes the
  // variable again.
  setenv("OWT_MEMAVAIL", "1000", 1);
  int asked = 0;
  bool warned = false;
  Drive({{nullptr, [this] { screen->FeedKey(tv::kbAltV); }},
         {Shows("Output Destination"),
          [this, &asked] {
            ++asked;
            screen->FeedKey(tv::kbEnter);
          }},
         {Shows("Not enough memory to for this!"),
          [this, &warned] {
            warned = true;
            // Removed before Enter answers the warning, so the next attempt has the memory it
            // needs.
            unsetenv("OWT_MEMAVAIL");
            screen->FeedKey(tv::kbEnter);
          }},
         {Shows("Output Destination"),
          [this, &asked] {
            ++asked;
            screen->FeedKey(tv::kbEnter);
          }},
         {nullptr, [this] { screen->FeedKey(tv::kbEsc); }}});
  ExecTextTrack();
  unsetenv("OWT_MEMAVAIL");
  EXPECT_TRUE(warned);
  // Alt-V was sent once, so the second question shows that the print mode survived the failed
  // attempt.
  EXPECT_EQ(asked, 2);
  // The window closed with the listing still open: it is closed with it.
  EXPECT_FALSE(PrintJob());
  EXPECT_NE(ReadHost("pass.txt").find("Ephemeris Listing"), std::string::npos);
}

}  // namespace
}  // namespace tracktest
