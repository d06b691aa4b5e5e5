// The pass summary and the pass listing, on a file and on paper.
#include "common/text/text.h"
#include "print/printerdef.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "scan/printouts.h"
#include "scanfixture.h"
#include "tests/support/memory_printer.h"

namespace scantest {
namespace {

// Noon UTC, half a day after the elements' epoch. The date 03/01/24 in the expected listing
// heading follows from it.
const double kT0 = kEpoch + 0.5;

// Answers the print prompts without a user, so a job runs through unattended, and keeps each
// status text for the tests to compare.
class TQuietPrompts : public TPrintPrompts {
public:
  bool AskOverwrite() override { return true; }
  // Canceling ends a job whose output fails; a retry answer could keep asking forever.
  int AskRetry(int, bool) override { return kJobCanceled; }
  void OpenStatus(const std::string&) override {}
  void SetStatus(const std::string& text) override { status.push_back(text); }
  void CloseStatus() override {}
  void Spooled(const std::string&, bool) override {}
  std::vector<std::string> status;
};

// Prompts, printer definition and output factory are program-wide, so SetUp installs known ones
// and TearDown puts them back for the next test.
class Printouts : public TScanDirTest {
protected:
  void SetUp() override {
    TScanDirTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // for here.
    if (HasFatalFailure()) return;
    SetPrintPrompts(&prompts);
    saved = CurrentPrinterDef();
    CurrentPrinterDef() = TPrinterDef{};
    // A stationary satellite over the primary for eleven steps; the
    // secondary farther west.
    sat = MixedSatellites()[2];
    pri = SiteUnder("HOME BASE STATION ONE", sat, kT0, 0);
    TVector g = FixedToGeodetic(pri.FixedPos);
    // The offsets are radians: about 5.7 degrees north and 17.2 degrees west of the primary.
    sec = TSite("WEST", {g.x + 0.1, g.y - 0.3, 0.2}, 0, false);
    sites = {&pri, &sec};
    // The span ends half a step after the eleventh sample, so rounding can neither add nor drop
    // one.
    found = ReferenceScan({sat}, sites, {kT0, kT0 + 10.5 * kMinute, kMinute}, TTimeStyle{});
  }
  void TearDown() override {
    SetPrintPrompts(nullptr);
    // The paper test's factory is a local of its body and is gone by now; the pointer to it must
    // not outlive the test.
    SetPrintOutputFactory(nullptr);
    CurrentPrinterDef() = saved;
    TScanDirTest::TearDown();
  }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
  }
  // Built from the sites' positions rather than with the functions under test. Names are cut to 15
  // characters and padded to 16, so the primary reads "HOME BASE STATI" and a blank.
  std::string SiteLines() {
    auto line = [](const char* head, const TSite& s) {
      TVector g = FixedToGeodetic(s.FixedPos);
      return head + PadRight(s.Name.Str().substr(0, 15), 16) + "  Lat: " + FormatReal(g.x * kRadToDeg, 5, 1) +
             "  Lon: " + FormatReal(g.y * kRadToDeg, 6, 1);
    };
    return Lines({line("Primary Site  : ", pri), line("Secondary Site: ", sec)});
  }

  TQuietPrompts prompts;
  TPrinterDef saved;
  TSatElements sat;
  TSite pri, sec;
  TScanSites sites;
  std::vector<TFoundPass> found;
};

TEST_F(Printouts, SummaryAndListingOnAFile) {
  ASSERT_EQ(1u, found.size());
  TPassList list;
  list.Insert(new TPassEntry(0, found[0].line, kT0));
  // The AOS one day later puts this line second, since the list sorts by AOS.
  list.Insert(new TPassEntry(1, "SECOND LINE", kT0 + 1));
  auto job = OpenPrintJob(kPrintToFile, "visscan.txt", true);
  ASSERT_NE(nullptr, job);
  BeginPrintJob(*job);
  PrintPassSummary(*job, list, sites, nullptr);
  ClosePrintJob(job);
  EXPECT_EQ(Lines({"", "                        Mutual Visible Pass Summary", ""}) + SiteLines() +
                Lines({"", kPassHeading, std::string(74, '-'), found[0].line, "SECOND LINE"}),
            Read("visscan.txt"));

  const TPass& pass = found[0].pass;
  job = OpenPrintJob(kPrintToFile, "orblist.txt", true);
  BeginPrintJob(*job);
  PrintPassListing(*job, pass, sites, TTimeStyle{}, true, nullptr);
  ClosePrintJob(job);
  std::string expected =
      Lines({"", "                       Mutually Visible Pass Listing",
             std::string(20, ' ') + "STATIONARY Pass Points For 03/01/24", ""}) +
      SiteLines() +
      Lines({"", std::string(35, ' ') + "HOME BASE STATI" + std::string(6, ' ') + "WEST           ",
             kListingHeading, std::string(75, '-')});
  // PointLine makes the expected lines too, so this checks which points are printed and in what
  // order, not their columns.
  for (const TSatState& p : pass.points) expected += Lines({PointLine(p, sites, TTimeStyle{}, true, 74)});
  EXPECT_EQ(expected, Read("orblist.txt"));
  ASSERT_EQ(2u, prompts.status.size());
  EXPECT_EQ("Printing Visible Passes", TrimLeft(prompts.status[0]));
  EXPECT_EQ("Printing Visible Revolution", TrimLeft(prompts.status[1]));
}

TEST_F(Printouts, PaperRepeatsTheHeadingOnEachPageAFileNever) {
  // 150 entries: nearly three pages of 57 lines.
  TPassList list;
  // Counting from 1000 keeps every entry the same width.
  for (int i = 0; i < 150; ++i) list.Insert(new TPassEntry(i, "ENTRY " + std::to_string(1000 + i), kT0 + i));
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  auto job = OpenPrintJob(kPrintToFile, "visscan.txt", false);
  BeginPrintJob(*job);
  PrintPassSummary(*job, list, sites, nullptr);
  ClosePrintJob(job);
  std::string file = Read("visscan.txt");
  EXPECT_EQ(1u, count(file, "Mutual Visible Pass Summary"));
  EXPECT_EQ(std::string::npos, file.find('\f'));
  EXPECT_EQ(150u, count(file, "ENTRY "));

  owttest::TMemoryPrinter factory;
  SetPrintOutputFactory(&factory);
  job = OpenPrintJob(kPrintToPrinter, "", false);
  BeginPrintJob(*job);
  PrintPassSummary(*job, list, sites, nullptr);
  ClosePrintJob(job);
  EXPECT_EQ(150u, count(factory.bytes, "ENTRY "));
  // The heading takes eight lines, which leaves 49 of the 57 for entries: three pages hold 147,
  // and the last three entries need a fourth.
  EXPECT_EQ(4u, count(factory.bytes, "Mutual Visible Pass Summary"));
  // Four form feeds for four pages, not just the three that would separate them.
  EXPECT_EQ(4u, count(factory.bytes, "\f"));
}

TEST_F(Printouts, EscEndsThePrintoutAndKeepsWhatWasPrinted) {
  TPassList list;
  for (int i = 0; i < 10; ++i) list.Insert(new TPassEntry(i, "ENTRY " + std::to_string(i), kT0 + i));
  int asked = 0;
  auto job = OpenPrintJob(kPrintToFile, "visscan.txt", false);
  BeginPrintJob(*job);
  // The callback is asked before each entry: three calls return false and let entries 0 to 2
  // through, the fourth returns true before ENTRY 3.
  PrintPassSummary(*job, list, sites, [&] { return ++asked > 3; });
  ClosePrintJob(job);
  std::string file = Read("visscan.txt");
  EXPECT_NE(std::string::npos, file.find("ENTRY 2\r\n"));
  EXPECT_EQ(std::string::npos, file.find("ENTRY 3"));
}

TEST_F(Printouts, MissingSiteLines) {
  EXPECT_EQ("Primary Site: ", PrimarySiteLine(nullptr));
  EXPECT_EQ("Secondary Site: ", SecondarySiteLine(nullptr));
  // A missing primary still takes its 15 blanks, so the secondary's name stays at column 56,
  // counted from 0.
  EXPECT_EQ(std::string(35 + 15 + 6, ' ') + "WEST           ", SiteNamesLine({nullptr, &sec}));
}

}  // namespace
}  // namespace scantest
