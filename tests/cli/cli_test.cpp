// The command line on a data folder seeded as on a first start, against the
// scan window's own scan and printout on the same data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/first_start.h"
#include "cli/arguments.h"
#include "cli/cli.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "print/printerdef.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "tests/support/quiet_prompts.h"
#include "scan/pass.h"
#include "scan/printouts.h"
#include "scan/runscan.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/satellite.h"
#include "store/sitedb.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrom = 20811;  // 2026-12-24 00:00 UTC, the samples' epoch
constexpr const char* kFromText = "2026-12-24T00:00:00Z";

// Stands in for the scan window. Escape is never reported, so a scan can run to its end, and
// warnings and information are gathered in one list.
class TRecordDisplay : public TScanDisplay {
public:
  void ShowProgress(const std::string&) override {}
  bool EscPressed() override { return false; }
  void ListChanged(int, int) override {}
  void Warning(const std::vector<std::string>& l) override { messages.insert(messages.end(), l.begin(), l.end()); }
  void Information(const std::vector<std::string>& l) override { Warning(l); }
  std::vector<std::string> messages;
};

struct TRun {
  int status;
  std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With no offset, local time and UTC agree, and the results do not depend on the zone of the
    // machine.
    dos::ZoneOffset = 0;
    // If seeding fails, gtest skips the test body, which would have no data to work on.
    ASSERT_TRUE(SeedDataFolder(OWT_SOURCE_DIR "/data/samples", "").ok);
    // The global keeps a pointer to a member of this fixture, so TearDown has to clear it before
    // the fixture is destroyed.
    SetPrintPrompts(&prompts_);
    CurrentPrinterDef() = TPrinterDef{};
  }
  void TearDown() override {
    SetPrintPrompts(nullptr);
    // Both the commands and ScanWindowPrintout can change the model, which would otherwise stay
    // set for later tests.
    OrbitModels.SetModel(TOrbitModel::Classic);
    ExtSettings.reset();
  }

  // Runs the command inside the test process with its two streams captured. The program name is
  // passed apart from the arguments and comes back as the "owt3: " in front of error messages.
  static TRun Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunCliCommand(args, "owt3", out, err);
    return {status, out.str(), err.str()};
  }

  // What the scan window finds and prints to a file over the span, with the
  // program's own loading, scan job and summary printout, under the stored
  // model or the one given.
  static std::string ScanWindowPrintout(double start, double days, const char* primary, const char* secondary,
                                        std::optional<TOrbitModel> model = std::nullopt) {
    ExtSettings.reset();
    ReadExtSettings();
    ApplyStoredOrbitModel();
    if (model) OrbitModels.SetModel(*model);
    LoadSatellites();
    LoadSites();
    NewParams(Params);
    EXPECT_TRUE(ReadParamFile(Params, kDefaultParamFile));
    RegisterPassType();
    TScanSites sites{MasterSiteList->FindName(primary), secondary ? MasterSiteList->FindName(secondary) : nullptr};
    TPassList passes;
    std::vector<std::int64_t> offsets;
    TScanJob job;
    SetScanSatellites(job, *MasterSatList, ActiveSatellites(*MasterSatList, ActiveSatNames));
    job.sites = sites;
    job.span = {start, start + days, 60.0 / 86400};
    job.style = {Params.TimeUtc != 0, Params.DateFormat};
    job.list = &passes;
    job.offsets = &offsets;
    TRecordDisplay display;
    EXPECT_EQ(RunScan(job, display).end, TScanEnd::Completed);
    std::unique_ptr<TPrintJob>& printJob = PrintJob();
    printJob = OpenPrintJob(kPrintToFile, "visscan.txt", false);
    BeginPrintJob(*printJob);
    PrintPassSummary(*printJob, passes, sites, nullptr);
    ClosePrintJob(printJob);
    std::string text = owttest::ReadFile("visscan.txt");
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    fs::remove("visscan.txt");
    fs::remove(kOrbitsFile);
    return text;
  }

  // Maps each name in the working directory to its size and time of last write, so a file
  // rewritten with the same length still shows up as changed.
  static std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing() {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::directory_iterator(".")) files[e.path().filename()] = {e.file_size(), e.last_write_time()};
    return files;
  }

  owttest::TScratchDir dir_{"owt-cli"};
  owttest::TQuietPrompts prompts_;
};

// Arguments left out are tested through their defaults: without --days the output must match a
// scan of one day, and without --sites one for London and Washington DC. The lower case "london"
// must find London.
TEST_F(CliTest, PassesPrintTheScanWindowsPassSummaryLineForLine) {
  struct {
    std::vector<std::string> args;
    double days;
    const char* primary;
    const char* secondary;
    int passes;  // at least
    std::optional<TOrbitModel> model;
  } cases[] = {
      // The first start chose SGP4/SDP4 for the sample sets.
      {{"passes", "--from", kFromText, "--days", "3"}, 3, "London", "Washington DC", 1, std::nullopt},
      {{"passes", "--from", kFromText, "--sites", "london"}, 1, "London", nullptr, 10, std::nullopt},
      {{"passes", "--from", kFromText, "--sites", "london", "--model", "classic"}, 1, "London", nullptr, 10,
       TOrbitModel::Classic},
  };
  for (const auto& c : cases) {
    const std::string screen = ScanWindowPrintout(kFrom, c.days, c.primary, c.secondary, c.model);
    TRun r = Run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, screen);
    // Eight heading lines, then one per pass.
    EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 8 + c.passes) << r.out;
  }
}

TEST_F(CliTest, PassesAsCsvAndJsonCarryTheValuesOfTheLines) {
  TRun text = Run({"passes", "--from", kFromText, "--sites", "London"});
  TRun csv = Run({"passes", "--from", kFromText, "--sites", "London", "--format", "csv"});
  TRun json = Run({"passes", "--from", kFromText, "--sites", "London", "--format", "json"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  ASSERT_EQ(json.status, 0) << json.err;
  std::istringstream lines(csv.out);
  std::string heading, row;
  std::getline(lines, heading);
  // The names scripts know first; the angles again under names with their unit.
  EXPECT_EQ(heading,
            "satellite,direction,aos,los,duration_s,primary_max_elevation,secondary_max_elevation,seen_in_dark,"
            "aos_exact,tca,los_exact,max_elevation_exact,aos_azimuth,tca_azimuth,los_azimuth,"
            "primary_max_elevation_deg,secondary_max_elevation_deg,max_elevation_exact_deg,aos_azimuth_deg,"
            "tca_azimuth_deg,los_azimuth_deg");
  int rows = 0;
  while (std::getline(lines, row)) {
    // A refined pass between two steps has no grid values.
    if (row.find(",,,,,,,,") != std::string::npos) continue;
    ++rows;
    // The AOS time of each row stands in a summary line of the same satellite.
    std::string name = row.substr(0, row.find(','));
    size_t aosAt = row.find(",20") + 12;
    std::string aosTime = row.substr(aosAt, 8);
    bool found = false;
    std::istringstream t(text.out);
    for (std::string l; std::getline(t, l);)
      found = found || (l.find(name.substr(0, 14)) == 4 && l.find(aosTime) == 30);
    EXPECT_TRUE(found) << row << "\n" << text.out;
  }
  EXPECT_GT(rows, 3);
  EXPECT_GE(std::count(json.out.begin(), json.out.end(), '{'), rows + 1) << json.out;
  EXPECT_NE(json.out.find("\"primary_site\": \"London\""), std::string::npos) << json.out;
}

namespace {

// The cells of one CSV line without quoted commas.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) rows.push_back(Cells(line));
  return rows;
}

}  // namespace

// The refined values lie between the steps around the grid's, and a mask
// in orbwatch.ini moves them while the grid's list stays as it was.
TEST_F(CliTest, PassesCarryRefinedValuesBesideTheGridAndFollowTheMask) {
  const std::vector<std::string> args = {"passes", "--from", kFromText, "--days", "2", "--sites", "London"};
  auto csvArgs = args;
  csvArgs.insert(csvArgs.end(), {"--format", "csv"});
  TRun text = Run(args), csv = Run(csvArgs);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const double step = 60.0 / 86400, ms = 0.001 / 86400;
  int gridRows = 0, joined = 0;
  for (const std::vector<std::string>& c : CsvRows(csv.out)) {
    ASSERT_EQ(c.size(), 21u);  // with the six unit-named columns
    if (c[2].empty()) {
      // A pass between the steps: short, and refined.
      ASSERT_FALSE(c[8].empty());
      EXPECT_LT(ParseIsoTime(c[10], "t") - ParseIsoTime(c[8], "t"), step);
      continue;
    }
    ++gridRows;
    if (c[9].empty()) {
      ADD_FAILURE() << "not refined: " << c[0] << " " << c[2];
      continue;
    }
    ++joined;
    const double aos = ParseIsoTime(c[2], "t"), los = ParseIsoTime(c[3], "t");
    // Up all the time followed: no AOS or LOS to give.
    if (c[8].empty() || c[10].empty()) {
      EXPECT_TRUE(c[8].empty() ? aos == kFrom : true) << c[0] << " " << c[2];
      EXPECT_TRUE(c[10].empty() ? los == kFrom + 2 : true) << c[0] << " " << c[3];
      continue;
    }
    const double aosExact = ParseIsoTime(c[8], "t"), tca = ParseIsoTime(c[9], "t"), losExact = ParseIsoTime(c[10], "t");
    EXPECT_LE(aosExact, aos + ms) << c[0] << " " << c[2];
    if (aos > kFrom) {
      EXPECT_GT(aosExact, aos - step) << c[0] << " " << c[2];
    }
    EXPECT_GE(losExact, los - ms) << c[0] << " " << c[3];
    EXPECT_LE(aosExact, tca);
    EXPECT_LE(tca, losExact);
    EXPECT_GE(std::stod(c[11]), std::stod(c[5]) - 0.01) << c[0] << " " << c[2];
    for (int i : {12, 13, 14}) {
      EXPECT_GE(std::stod(c[std::size_t(i)]), 0);
      EXPECT_LT(std::stod(c[std::size_t(i)]), 360);
    }
  }
  EXPECT_GT(gridRows, 10);
  EXPECT_EQ(joined, gridRows);

  {
    std::ofstream ini("orbwatch.ini", std::ios::app);
    ini << "MASK London = 0:20 180:20\r\n";
  }
  ExtSettings.reset();
  TRun maskedText = Run(args), masked = Run(csvArgs);
  ASSERT_EQ(masked.status, 0) << masked.err;
  EXPECT_EQ(maskedText.out, text.out);
  int above = 0, hidden = 0;
  for (const std::vector<std::string>& c : CsvRows(masked.out)) {
    if (c[2].empty()) continue;
    if (std::stod(c[5]) < 19.9) {
      EXPECT_TRUE(c[8].empty()) << c[0] << " " << c[2] << " under the mask";
      ++hidden;
    } else if (std::stod(c[5]) > 20.1) {
      ASSERT_FALSE(c[11].empty());
      EXPECT_GE(std::stod(c[11]), 20);
      ++above;
    }
  }
  EXPECT_GT(above, 0);
  EXPECT_GT(hidden, 0);
}

// A pass longer than a record holds is stored as several; each of its rows
// carries the one refined pass.
TEST_F(CliTest, PassesJoinTheRefinedPassToEachRowOfALongPass) {
  TRun r = Run({"passes", "--from", kFromText, "--days", "1", "--step", "2", "--sites", "London", "--sats", "GOES 19",
                "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> rows = CsvRows(r.out);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_NE(rows[0][3], rows[1][3]);
  for (std::size_t i : {9u, 11u, 13u}) {
    EXPECT_FALSE(rows[0][i].empty());
    EXPECT_EQ(rows[0][i], rows[1][i]);
  }
}

TEST_F(CliTest, EphemerisTextIsTheListingAndCsvItsNumbersInFull) {
  // London sees the station a little before six.
  const std::vector<std::string> span = {"--from", "2026-12-24T05:00:00Z", "--to", "2026-12-24T07:00:00Z"};
  std::vector<std::string> args = {"ephemeris", "ISS (ZARYA)"};
  args.insert(args.end(), span.begin(), span.end());
  TRun text = Run(args);
  args.push_back("--format=csv");
  TRun csv = Run(args);
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(text.out.rfind("\nEphemeris Listing\n\nPrimary Site  : London", 0), 0u) << text.out;
  EXPECT_NE(text.out.find("\n*ISS (ZARYA)     12/24/26 05:00:00 "), std::string::npos) << text.out;
  // 121 steps, a heading line first.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 122);
  EXPECT_NE(csv.out.find("\n2026-12-24T07:00:00Z,"), std::string::npos);
  // Where the visible column says so, London's numbers are there; else 0.
  std::istringstream rows(csv.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "time,latitude,longitude,altitude_km,phase,sunlit,visible,azimuth,elevation,range_km,"
                 "range_rate_km_s,freq1,freq2,site_sunlit,fault,latitude_deg,longitude_deg,azimuth_deg,"
                 "elevation_deg,freq1_mhz,freq2_mhz");
  int visible = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> f;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
    ASSERT_EQ(f.size(), 21u) << row;
    EXPECT_EQ(f[14], "") << row;  // no fault
    // The unit-named columns hold the values of theirs.
    EXPECT_EQ((std::vector<std::string>{f[15], f[16], f[17], f[18], f[19], f[20]}),
              (std::vector<std::string>{f[1], f[2], f[7], f[8], f[11], f[12]}))
        << row;
    if (f[6] == "1") {
      ++visible;
      EXPECT_GE(std::stod(f[8]), 0) << row;  // elevation at or above the horizon
      EXPECT_GT(std::stod(f[9]), 400) << row;
    } else {
      EXPECT_EQ(f[8] + f[9], "00") << row;
    }
  }
  EXPECT_GT(visible, 0);
}

// Three runs must give two different results: the stored model and an explicit SGP4 agree, and
// classic differs. The name is accepted in capitals and reported in lower case.
TEST_F(CliTest, BothCommandsFollowTheStoredModelOrTheOneGiven) {
  struct {
    std::vector<std::string> model;
    const char* named;
  } cases[] = {{{}, "\"model\": \"sgp4\""}, {{"--model", "classic"}, "\"model\": \"classic\""},
               {{"--model", "SGP4"}, "\"model\": \"sgp4\""}};
  std::set<std::string> ephemerides, passLists;
  for (const auto& c : cases) {
    std::vector<std::string> e = {"ephemeris", "HST", "--from", kFromText, "--format", "json"};
    std::vector<std::string> p = {"passes", "--from", kFromText, "--sites", "London", "--format", "json"};
    e.insert(e.end(), c.model.begin(), c.model.end());
    p.insert(p.end(), c.model.begin(), c.model.end());
    TRun er = Run(e), pr = Run(p);
    ASSERT_EQ(er.status, 0) << er.err;
    ASSERT_EQ(pr.status, 0) << pr.err;
    EXPECT_NE(er.out.find(c.named), std::string::npos) << er.out.substr(0, 200);
    EXPECT_NE(pr.out.find(c.named), std::string::npos) << pr.out.substr(0, 200);
    // Cut off at the steps, because the part before them names the model and would make the texts
    // differ even if the numbers were the same.
    ephemerides.insert(er.out.substr(er.out.find("\"steps\"")));
    passLists.insert(pr.out.substr(pr.out.find("\"passes\"")));
  }
  // The two models give other numbers; the stored one is the one asked.
  EXPECT_EQ(ephemerides.size(), 2u);
  EXPECT_EQ(passLists.size(), 2u);
  // The stored choice itself is only read.
  EXPECT_NE(owttest::ReadFile(kExtSettingsFile).find("SGP4"), std::string::npos);
}

TEST_F(CliTest, ASatelliteWhoseOrbitFailsIsNamedOrMarked) {
  // Perigee far under the surface: down at the epoch, though away from the
  // perigee a model finds positions above the ground again.
  TSatElements down;
  down.Name = "DOWN";
  down.Catalog = "99999";
  down.Epoch = kFrom;
  down.Inclination = 51.6 * 3.141592653589793 / 180;
  down.Eccentricity = 0.5;
  down.MeanMotion = 15.5;
  ASSERT_EQ(LoadSatellites(), 0);
  MasterSatList->Insert(new TSatellite(down, 0, 0, false));
  ASSERT_EQ(WriteSatFile(kSatFileName), 0);

  for (const char* model : {"classic", "sgp4"}) {
    TRun p = Run({"passes", "--sats", "ISS (ZARYA),DOWN", "--sites", "London", "--from", kFromText, "--model",
                  model});
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.err,
              "owt3: decayed within the span: DOWN; the passes before the decay are listed\n")
        << model;
    EXPECT_NE(p.out.find("ISS (ZARYA)"), std::string::npos) << model;
    // Once down, down at every later step: half an hour, past the perigee.
    const std::vector<std::string> span = {"ephemeris", "DOWN", "--from", kFromText, "--to", "2026-12-24T00:30:00Z",
                                           "--model", model};
    std::vector<std::string> args = span;
    args.insert(args.end(), {"--format", "csv"});
    TRun e = Run(args);
    ASSERT_EQ(e.status, 0) << e.err;
    std::istringstream rows(e.out);
    std::string row;
    std::getline(rows, row);
    int steps = 0;
    while (std::getline(rows, row)) {
      ++steps;
      EXPECT_NE(row.find(",,,,,,,,,,,,,,decayed,,,,,,"), std::string::npos) << model << " " << row;
    }
    EXPECT_EQ(steps, 31) << e.out;
    TRun listing = Run(span);
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(listing.out.find("DOWN "), listing.out.rfind("DOWN ")) << model << "\n" << listing.out;
  }
}

// Listing covers names, sizes and write times, so new, removed and rewritten files are all
// noticed.
TEST_F(CliTest, CommandsWriteNothing) {
  const auto before = Listing();
  EXPECT_EQ(Run({"passes", "--from", kFromText}).status, 0);
  EXPECT_EQ(Run({"ephemeris", "HST", "--from", kFromText}).status, 0);
  EXPECT_EQ(Listing(), before);
}

TEST_F(CliTest, EachFaultIsOneLineAndStatusTwo) {
  struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"ephemeris", "NO SUCH SAT"}, "owt3: no satellite named \"NO SUCH SAT\"\n"},
      {{"passes", "--sites", "Atlantis"}, "owt3: no site named \"Atlantis\"\n"},
      {{"passes", "--from", "2026-12-32T00:00:00Z"}, "owt3: bad time for --from"},
      {{"ephemeris", "HST", "--step", "fast"}, "owt3: bad number for --step"},
      {{"passes", "--format", "xml"}, "owt3: bad format"},
      {{"passes", "--model", "kepler"}, "owt3: bad model"},
      {{"passes", "--speed", "1"}, "owt3: unknown option --speed\n"},
      // Named as unknown at the end of the line too, and with one dash.
      {{"passes", "--speed"}, "owt3: unknown option --speed\n"},
      {{"ephemeris", "HST", "-x"}, "owt3: unknown option -x\n"},
      // After "--" a word is a name, whatever it looks like.
      {{"ephemeris", "--", "--step"}, "owt3: no satellite named \"--step\"\n"},
      // A close name is proposed.
      {{"ephemeris", "ISS"}, "owt3: no satellite named \"ISS\" (did you mean \"ISS (ZARYA)\"?)\n"},
      {{"passes", "--sites", "london,Washinton DC"},
       "owt3: no site named \"Washinton DC\" (did you mean \"Washington DC\"?)\n"},
      // What was typed is quoted without its control characters.
      {{"passes", "--sats", "IS\nS"}, "owt3: no satellite named \"IS\\nS\"\n"},
      {{"ephemeris", "A\x1b[2J\x07"}, "owt3: no satellite named \"A\\x1b[2J\\x07\"\n"},
      // Bytes that are no UTF-8, and the 8-bit escape (C1 CSI) that is.
      {{"ephemeris", "\xc3\xa9" "A\xff\xc2\x9b"}, "owt3: no satellite named \"\xc3\xa9" "A\\xff\\xc2\\x9b\"\n"},
  };
  for (const auto& c : cases) {
    TRun r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "") << c.says;
  }
}

TEST_F(CliTest, HelpIsAskedWithDashHOrDashDashHelpAnywhere) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"passes", "--help"}, {"ephemeris", "-h"}, {"ephemeris", "HST", "--format", "csv", "--help"}}) {
    TRun r = Run(args);
    EXPECT_EQ(r.status, 0) << args.back();
    EXPECT_EQ(r.err, "") << args.back();
    EXPECT_EQ(r.out.rfind("Usage: owt3 ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  --sats NAME,..."), std::string::npos) << r.out;
  }
}

// Each satellite of --sats once, however often it is named.
TEST_F(CliTest, ASatelliteNamedOftenIsScannedOnce) {
  std::string many;
  for (int i = 0; i < 500; ++i) many += i % 2 ? "ISS (ZARYA)," : "iss(zarya),";
  TRun once = Run({"passes", "--sats", "ISS (ZARYA)", "--sites", "London", "--from", kFromText, "--format", "csv"});
  TRun often = Run(
      {"passes", "--sats", many + "HST,ISS (ZARYA)", "--sites", "London", "--from", kFromText, "--format", "csv"});
  TRun both = Run({"passes", "--sats", "ISS (ZARYA),HST", "--sites", "London", "--from", kFromText, "--format", "csv"});
  ASSERT_EQ(often.status, 0) << often.err;
  EXPECT_GT(std::count(once.out.begin(), once.out.end(), '\n'), 2) << once.out;
  EXPECT_EQ(often.out, both.out);
}

// Times are those of the scan's steps, to the millisecond, and durations
// are taken between the times given.
TEST_F(CliTest, JsonTimesAreTheStepsWithoutRoundingNoise) {
  TRun r = Run({"passes", "--sites", "London", "--from", kFromText, "--days", "3", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  int passes = 0;
  for (size_t at = r.out.find("\"aos\": \""); at != std::string::npos; at = r.out.find("\"aos\": \"", at + 1)) {
    ++passes;
    const std::string aos = r.out.substr(at + 8, 20), los = r.out.substr(at + 39, 20);
    EXPECT_EQ(aos.substr(16), ":00Z") << aos;
    EXPECT_EQ(los.substr(16), ":00Z") << los;
    const size_t d = r.out.find("\"duration_s\": ", at) + 14;
    const std::string duration = r.out.substr(d, r.out.find(',', d) - d);
    EXPECT_EQ(std::stol(duration) % 60, 0) << duration;
    EXPECT_EQ(duration.find('.'), std::string::npos) << duration;
  }
  EXPECT_GT(passes, 5) << r.out;
  TRun e = Run({"ephemeris", "ISS (ZARYA)", "--from", kFromText, "--to", "2026-12-27T00:00:00Z", "--step", "600",
                "--format", "csv"});
  ASSERT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(e.out.find(".999Z"), std::string::npos);
  EXPECT_NE(e.out.find("\n2026-12-26T23:50:00Z,"), std::string::npos);
}

// A stored name holding control characters and PC characters reaches no
// terminal raw: they are shown as the desktop shows them, in UTF-8.
TEST_F(CliTest, StoredNamesAreWrittenAsUtf8WithoutControlCharacters) {
  ASSERT_EQ(LoadSatellites(), 0);
  TSatellite* iss = MasterSatList->FindName("ISS (ZARYA)");
  ASSERT_NE(iss, nullptr);
  TSatElements evil = iss->elements;
  evil.Name = "EV\x1b]0;X\x07\x82";
  evil.Catalog = "99997";
  MasterSatList->Insert(new TSatellite(evil, 0, 0, false));
  ASSERT_EQ(WriteSatFile(kSatFileName), 0);
  const std::string shown = "EV\u2190]0;X\u2022\u00e9";  // as the desktop shows the codes
  auto clean = [](const std::string& s) {
    for (unsigned char c : s)
      if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
  };
  for (const char* format : {"text", "csv", "json"}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"ephemeris", evil.Name.Str(), "--from", kFromText, "--to", "2026-12-24T00:05:00Z"},
             {"passes", "--sats", evil.Name.Str(), "--sites", "London", "--from", kFromText}}) {
      std::vector<std::string> line = args;
      line.insert(line.end(), {"--format", format});
      TRun r = Run(line);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(clean(r.out) && clean(r.err)) << format << " " << args.front();
      // The ephemeris's csv rows and the pass summary name no satellite.
      if ((args.front() == "passes") == (std::string(format) == "text") && std::string(format) != "json") continue;
      EXPECT_NE(r.out.find(shown), std::string::npos) << format << " " << args.front() << "\n" << r.out;
    }
  }
  TRun suggested = Run({"ephemeris", "EV"});
  EXPECT_NE(suggested.err.find("(did you mean \"" + shown + "\"?)"), std::string::npos) << suggested.err;
  EXPECT_TRUE(clean(suggested.err.substr(0, suggested.err.size() - 1))) << suggested.err;
}

// Status 1 stands for missing data, as opposed to 2 for a faulty command line. The file is removed
// here because SetUp has just seeded it.
TEST_F(CliTest, AFolderWithoutADatabaseIsADataFault) {
  fs::remove(kSatFileName);
  TRun r = Run({"passes"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "owt3: cannot read the satellite database msats.dat\n");
}

// A pipe in the place of a data file never holds the command: it is no
// file of the program's, refused at once, and the command goes on as the
// file's absence lets it.
TEST_F(CliTest, APipeInThePlaceOfADataFileIsRefusedWithoutWaiting) {
  struct TCase {
    const char* file;
    int status;
    const char* err;
  } cases[] = {
      {kSatFileName, 1, "owt3: cannot read the satellite database msats.dat\n"},
      {kCompanionFileName, 0, ""},
      {kDefaultParamFile, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string kept = std::string(c.file) + ".kept";
    if (fs::exists(c.file)) fs::rename(c.file, kept);
    ASSERT_EQ(0, mkfifo(c.file, 0666));
    TRun r = Run({"passes", "--from", kFromText, "--sites", "London"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.err);
    fs::remove(c.file);
    if (fs::exists(kept)) fs::rename(kept, c.file);
  }
}

}  // namespace
