/*
 * Checks the import of two-line satellite element sets, from single number fields up to the merged
 * list and its closing message boxes. The fixture writes small files with Put or takes stored ones
 * from Fixture, then either reads them set by set with ReadAll or runs the whole import into its
 * list with Import. Tests compare the counts in the result, the names and elements in the list,
 * and the texts ClosingMessages makes from the result. Several tests import more than once into
 * the same list, so the order of their steps matters.
 */
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "fixture.h"

namespace {

// GoogleTest builds this fixture anew for each test, so list and progress start fresh every time.
// ReadAll never touches the list: use it for what the reader accepts, and Import for how accepted
// sets are merged.
class TwoLineTest : public ImportTest {
protected:
  TImportResult Import(const std::string& file) { return ImportTwoLineFile(file, list, progress); }

  // Every set ReadTwoLineSet finds in the lines, as the run would read them.
  std::vector<TSatElements> ReadAll(const std::vector<std::string>& lines) {
    // The same file name is written again on each call, so a test can call this in a loop and see
    // only the sets of the case in hand.
    Put("sets.txt", Text(lines));
    TLineSource in;
    EXPECT_EQ(in.Open("sets.txt"), 0);
    std::vector<TSatElements> sets;
    // A false return means that a set was given up, not that the file has ended, so only Eof stops
    // the loop. The test stands at the bottom because the last good set may be the one that
    // reaches the end of the file, and it must still be stored.
    do {
      TSatElements e;
      if (ReadTwoLineSet(in, e)) sets.push_back(e);
    } while (!in.Eof());
    return sets;
  }

  // Elements not passed in stay as NewSatElements gives them, among them the mean motion of 14.0
  // by which a later test recognises an entry no import has touched. The list holds this very
  // object, so a test may keep the pointer and look at the satellite through it after an import.
  TSatellite* Add(const std::string& name, const std::string& catalog, double freq1 = 0, double freq2 = 0,
                  bool active = false) {
    TSatElements e = NewSatElements();
    e.Name = name;
    e.Catalog = catalog;
    auto* sat = new TSatellite(e, freq1, freq2, active);
    EXPECT_TRUE(list.Insert(sat));
    return sat;
  }

  // Room for 200 satellites: ListFullAddsNoMoreButKeepsUpdating depends on this number when it
  // adds 199 entries and imports one more.
  TSatCollection list{200, 10};
  TScriptedProgress progress;
};

// Sets written in the standard columns (checksums computed).
const std::string kIssName = "ISS (ZARYA)";
const std::string kIss1 = "1 25544U 98067A   24001.50000000  .00016717  00000-0  10000-3 0  9998";
// The mean motion runs into the revolution number without a blank: the last 17 characters are
// 15.49815308, then 43215, then the checksum digit 8.
const std::string kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.49815308432158";
const std::string kNoaa1 = "1 33591U 09005A   26045.25000000 -.00000123  00000-0  10000-3 0  9990";
const std::string kNoaa2 = "2 33591  99.1912  60.1234 0013876 178.4321 181.6890 14.12876543954328";

// Line 1 of the ISS set with the epoch (columns 19-32) replaced.
std::string IssLine1WithEpoch(const std::string& epoch) { return kIss1.substr(0, 18) + epoch + kIss1.substr(32); }

// Follows one file through the whole run: counts, closing box, list order, then each element
// against the value worked out from its columns. SatNames gives the list's order, which is by name
// and need not be the file's.
TEST_F(TwoLineTest, CurrentFileImportsEveryFieldAsWritten) {
  TImportResult r = Import(Fixture("tle_current.txt"));
  EXPECT_EQ(r.read, 4);
  EXPECT_EQ(r.added, 4);
  EXPECT_EQ(ClosingMessages(r, "tle_current.txt", TImportList::Satellites),
            (std::vector<std::vector<std::string>>{{"Import complete: 0 updated, 4 added, 0 skipped."}}));
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"ISS (ZARYA)", "NOAA 19", "OSCAR 7 (AO-7)",
                                                      "STARLINK-1007 WITH A VERY LONG"}));

  const TSatellite* iss = Named(list, "ISS (ZARYA)");
  ASSERT_NE(iss, nullptr);
  const TSatElements& e = iss->elements;
  EXPECT_EQ(e.Catalog, "25544");
  EXPECT_DOUBLE_EQ(e.Epoch, 19723.5);  // 2024-01-01 12:00
  // Angles are degrees in the file and radians in the elements: 51.6416 * pi / 180 = 0.90131596.
  EXPECT_DOUBLE_EQ(e.Inclination, 0.9013159509979036);
  EXPECT_DOUBLE_EQ(e.AscNode, 4.319038890874972);
  // The field holds 0006703 with no decimal point; one is assumed in front of the first digit.
  EXPECT_DOUBLE_EQ(e.Eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(e.ArgPerigee, 2.278282992383318);
  EXPECT_DOUBLE_EQ(e.MeanAnomaly, 5.672822723806145);
  EXPECT_DOUBLE_EQ(e.MeanMotion, 15.49815308);
  EXPECT_DOUBLE_EQ(e.Decay, 0.00016717);  // not halved or doubled
  EXPECT_DOUBLE_EQ(e.Revolution, 43215);
  EXPECT_EQ(iss->Freq1, 0);
  EXPECT_EQ(iss->Freq2, 0);
  EXPECT_EQ(iss->Active, 0);

  const TSatElements& noaa = Named(list, "NOAA 19")->elements;
  // Days count from 1970-01-01 and the day of the year from 1: 1 January 2026 is day 20454, so day
  // 45.25 gives 20454 + 45.25 - 1 = 20498.25.
  EXPECT_DOUBLE_EQ(noaa.Epoch, 20498.25);  // 2026, day 45.25
  EXPECT_DOUBLE_EQ(noaa.Decay, -0.00000123);
  EXPECT_DOUBLE_EQ(noaa.Inclination, 1.7312130290041994);

  const TSatElements& ao7 = Named(list, "OSCAR 7 (AO-7)")->elements;
  EXPECT_EQ(ao7.Catalog, " 7530");         // blanks kept
  EXPECT_DOUBLE_EQ(ao7.Epoch, 10227.5);    // 1998, day 1.5
  EXPECT_DOUBLE_EQ(ao7.Eccentricity, 0.0012345);

  const TSatElements& last = Named(list, "STARLINK-1007 WITH A VERY LONG")->elements;
  // The tolerance is a tenth of the field's last digit (1e-8 day), so losing that digit would fail
  // the test.
  EXPECT_NEAR(last.Epoch, 24836.99999999, 1e-9);  // 2037, the last year the time base counts

  // Only the presence of the two progress lines is checked, not their place among the others.
  EXPECT_NE(std::find(progress.lines.begin(), progress.lines.end(), "3:Importing ISS (ZARYA)"),
            progress.lines.end());
  EXPECT_NE(std::find(progress.lines.begin(), progress.lines.end(), "4:Memory Left: 4000000"),
            progress.lines.end());
}

TEST_F(TwoLineTest, LineEndsHeadingsAndBlanksGiveTheSameSets) {
  // LF endings, a heading, a SAT ID line, trailing blanks, a form-feed
  // line, a blank line before line 1 and one between sets, Ctrl-Z.
  Import(Fixture("tle_current.txt"));
  // A second list is needed here: importing into the first would match the sets already there
  // instead of adding them, and nothing would be left to compare.
  TSatCollection other(200, 10);
  TImportResult r = ImportTwoLineFile(Fixture("tle_lf_headings.txt"), other, progress);
  EXPECT_EQ(r.read, 4);
  // Has to stop the test when the names differ, because the loop below uses one index for both
  // lists and needs them equally long and in the same order.
  ASSERT_EQ(SatNames(other), SatNames(list));
  for (int i = 0; i < list.Count(); ++i) {
    const TSatElements& a = list.SatAt(i)->elements;
    const TSatElements& b = other.SatAt(i)->elements;
    EXPECT_EQ(a.Catalog, b.Catalog);
    // Goes through the numeric elements by pointer to member and compares them exactly, not within
    // a tolerance: the same digits must give the same value whatever surrounds the lines. An
    // element added to TSatElements has to be added here by hand.
    for (auto f : {&TSatElements::Epoch, &TSatElements::Inclination, &TSatElements::AscNode,
                   &TSatElements::Eccentricity, &TSatElements::ArgPerigee, &TSatElements::MeanAnomaly,
                   &TSatElements::MeanMotion, &TSatElements::Decay, &TSatElements::Revolution})
      EXPECT_EQ(a.*f, b.*f) << a.Name.Str();
  }
}

TEST_F(TwoLineTest, BrokenFilePassesOverEveryBadSetAndKeepsTheGoodOnesNames) {
  // Between the good sets: a year of 50, a bad decay field, a missing line
  // 2, an unreadable eccentricity, mean motions of 0 and 25, a decay that
  // stops the orbit within a day, binary garbage; an overlong line 2; a
  // truncated last set.
  TImportResult r = Import(Fixture("tle_broken.txt"));
  // The names come back sorted, not in file order. The values checked further down show that each
  // surviving name still has its own lines and not those of a broken neighbour.
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"GOOD FIVE", "GOOD SIX", "ISS (ZARYA)", "NOAA 19",
                                                      "OSCAR 7 (AO-7)", "STARLINK-1007 WITH A VERY LONG"}));
  // read counts only the sets that were accepted. Those given up appear in the closing text as
  // skipped, so 6 and 9 do not overlap.
  EXPECT_EQ(r.read, 6);
  // Nine sets were begun and given up.
  EXPECT_EQ(ClosingMessages(r, "tle_broken.txt", TImportList::Satellites)[0][0],
            "Import complete: 0 updated, 6 added, 9 skipped.");
  EXPECT_DOUBLE_EQ(Named(list, "NOAA 19")->elements.MeanMotion, 14.12876543);
  EXPECT_DOUBLE_EQ(Named(list, "GOOD SIX")->elements.Revolution, 200);
  EXPECT_DOUBLE_EQ(Named(list, "GOOD FIVE")->elements.Eccentricity, 0.1);
}

struct TReadCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> names;  // of the sets read, in file order
};

TEST_F(TwoLineTest, SetReading) {
  const std::string longLine = "long " + std::string(300, 'x');
  const std::vector<TReadCase> cases = {
      {"name upper-cased, trailing blanks dropped", {"iss (zarya)   ", kIss1, kIss2}, {"ISS (ZARYA)"}},
      {"name cut to 30", {std::string(40, 'a'), kIss1, kIss2}, {std::string(30, 'A')}},
      {"SAT ID line gives the name after '= '", {"SAT ID = AO 10", kIss1, kIss2}, {"AO 10"}},
      {"SAT ID without '=' passes the set over", {"SAT ID AO 10", kIss1, kIss2}, {}},
      {"heading passed over, next line is a name", {"NORAD Two-Line Elements", kIssName, kIss1, kIss2},
       {kIssName}},
      {"form feed line passed over", {"\fnext page", kIssName, kIss1, kIss2}, {kIssName}},
      {"one blank line before line 1", {kIssName, "", kIss1, kIss2}, {kIssName}},
      {"two blank lines before line 1", {kIssName, "", "", kIss1, kIss2}, {}},
      {"blank lines between sets", {"", "   ", kIssName, kIss1, kIss2, "", "NOAA 19", kNoaa1, kNoaa2},
       {kIssName, "NOAA 19"}},
      {"a bad line 1 takes its line 2 along", {"BAD", IssLine1WithEpoch("50001.50000000"), kIss2, "NOAA 19",
                                               kNoaa1, kNoaa2},
       {"NOAA 19"}},
      {"a set without line 2 leaves the next name", {"BAD", kIss1, "NOAA 19", kNoaa1, kNoaa2}, {"NOAA 19"}},
      {"one other line between the name and line 1 keeps the name",
       {"SAT C", "junk line", kNoaa1, kNoaa2}, {"SAT C"}},
      {"an element line after the name is no tolerated line", {"SAT C", kIss2, kNoaa1, kNoaa2}, {}},
      {"a name without its lines leaves the next name", {"ORPHAN", "", "NOAA 19", kNoaa1, kNoaa2}, {"NOAA 19"}},
      {"a name and a junk line without lines leave the next name", {"ORPHAN", "junk", "NOAA 19", kNoaa1, kNoaa2},
       {"NOAA 19"}},
      {"sets without name lines are passed over", {kIss1, kIss2, kNoaa1, kNoaa2}, {}},
      {"line 2 not beginning with 2", {kIssName, kIss1, "3" + kIss2.substr(1)}, {}},
      {"trailing blank in a field", {kIssName, kIss1, kIss2.substr(0, 15) + " " + kIss2.substr(16)}, {}},
      {"line 1 too short for its decay field", {kIssName, kIss1.substr(0, 40), kIss2}, {}},
      {"line 2 too short for its revolution", {kIssName, kIss1, kIss2.substr(0, 66)}, {}},
      {"checksum column ignored", {kIssName, kIss1.substr(0, 68) + "0", kIss2.substr(0, 68) + "X"}, {kIssName}},
      {"overlong name line: its tail is no line", {longLine, kIss1, kIss2}, {"LONG " + std::string(25, 'X')}},
      {"an element line is no name line", {kIss2, kIssName, kIss1, kIss2}, {kIssName}},
  };
  for (const TReadCase& c : cases) {
    // Names are collected in file order, so a case fails on a missing set, an extra one or a wrong
    // order alike.
    std::vector<std::string> names;
    for (const TSatElements& e : ReadAll(c.lines)) names.push_back(e.Name.Str());
    EXPECT_EQ(names, c.names) << c.what;
  }
}

// A single tag refuses the file, even when it comes after a complete set: in the third case the
// ISS set precedes the tag and the list must still stay empty. Angle brackets alone are no tag, as
// "<1>" and "< B >" show.
TEST_F(TwoLineTest, AWebPageIsRefusedAsAWhole) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool refused;
  } cases[] = {
      {"an HTML page around the sets",
       {"<HTML><BODY><PRE>NEWSAT ALPHA", kIss1, kIss2, "STARLINK-1007<BR>", kNoaa1, kNoaa2, "</PRE></BODY></HTML>"},
       true},
      {"an XML page", {"<?xml version=\"1.0\"?>", "<sets>", kIssName, kIss1, kIss2, "</sets>"}, true},
      {"a tag on a later name line only", {kIssName, kIss1, kIss2, "NOAA 19<br>", kNoaa1, kNoaa2}, true},
      {"angle brackets that are no tag", {"SAT <1>", kIss1, kIss2, "A < B > C", kNoaa1, kNoaa2}, false},
  };
  for (const Case& c : cases) {
    Put("page.txt", Text(c.lines));
    // A new list for each case, so that Count is what this one import added: 0 when refused,
    // otherwise both sets.
    TSatCollection fresh(200, 10);
    TImportResult r = ImportTwoLineFile("page.txt", fresh, progress);
    EXPECT_EQ(r.markupPage, c.refused) << c.what;
    EXPECT_EQ(fresh.Count(), c.refused ? 0 : 2) << c.what;
    auto boxes = ClosingMessages(r, "page.txt", TImportList::Satellites);
    if (c.refused) {
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import cancelled.", "The file is an HTML or XML page,",
                                                    "not an element file:", "page.txt"}));
    } else {
      // Read as sets: the import ends as any other does.
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import complete: 0 updated, 2 added, 0 skipped."})) << c.what;
    }
  }
}

struct TYearCase {
  // Must be 14 characters long, as it replaces that many; any other length would shift the columns
  // behind it. The checksum digit is not worked out again, which does no harm since the reader
  // ignores it.
  const char* epoch;  // columns 19-32
  // Days since 1970-01-01. The first case has 0 as a valid result, so a negative number has to
  // mark refusal.
  double dayNumber;   // -1: not imported
};

// Tries both edges of the accepted years: 70 to 99 belong to the 1900s, 00 to 37 to the 2000s, and
// 38 and 69 are refused. For 98001.5, 28 years of 365 days plus 7 leap days make 10227, and day
// 1.5 adds 0.5. Day 367 is too high even for 2024, a leap year of 366 days. The last case ends its
// day in a letter l, not a 1.
TEST_F(TwoLineTest, TwoDigitYearsAndDays) {
  const std::vector<TYearCase> cases = {
      {"70001.00000000", 0},
      {"98001.50000000", 10227.5},
      {"99365.00000000", 10956},
      {"00001.00000000", 10957},  // 2000-01-01
      {"05001.00000000", 12784},  // 2005-01-01
      {"37001.00000000", 24472},  // 2037-01-01
      {"38001.00000000", -1},
      {"69001.00000000", -1},
      {"24000.50000000", -1},  // day 0 does not exist
      {"24367.00000000", -1},
      {" 5001.00000000", 12784},  // leading blank in the year
      {"2400l.00000000", -1},
  };
  for (const TYearCase& c : cases) {
    auto sets = ReadAll({kIssName, IssLine1WithEpoch(c.epoch), kIss2});
    if (c.dayNumber < 0) {
      EXPECT_TRUE(sets.empty()) << c.epoch;
    } else {
      ASSERT_EQ(sets.size(), 1u) << c.epoch;
      EXPECT_DOUBLE_EQ(sets[0].Epoch, c.dayNumber) << c.epoch;
    }
  }
}

TEST_F(TwoLineTest, DecayFieldSignAndPoint) {
  const std::vector<std::pair<std::string, double>> cases = {
      {" .00016717", 0.00016717}, {"-.00016717", -0.00016717}, {"+.00016717", 0.00016717}};
  for (const auto& [field, value] : cases) {
    // The field replaces 10 characters from offset 33. Its first character is the sign, so a
    // blank, a minus and a plus are each tried with the same digits.
    std::string line1 = kIss1.substr(0, 33) + field + kIss1.substr(43);
    auto sets = ReadAll({kIssName, line1, kIss2});
    ASSERT_EQ(sets.size(), 1u) << field;
    EXPECT_DOUBLE_EQ(sets[0].Decay, value) << field;
  }
}

// The names differ in case and in a blank, and the catalog numbers differ too, so only a name
// match that overlooks case and blanks can find the entry.
TEST_F(TwoLineTest, NameMatchRenamesAndKeepsFrequenciesAndActive) {
  TSatellite* old = Add("iss(zarya)", "99999", 145.8, 437.8, true);
  Add("ZZZ", "11111");
  Put("one.txt", Text({kIssName, kIss1, kIss2}));
  TImportResult r = Import("one.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(r.added, 0);
  // The file's form of the name, at its place by name.
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"ISS (ZARYA)", "ZZZ"}));
  // The same object, not a copy under the new name: pointers to a satellite survive an import that
  // renames it.
  EXPECT_EQ(list.SatAt(0), old);
  EXPECT_EQ(old->elements.Catalog, "25544");
  EXPECT_DOUBLE_EQ(old->elements.MeanMotion, 15.49815308);
  EXPECT_EQ(old->Freq1, 145.8);
  EXPECT_EQ(old->Freq2, 437.8);
  EXPECT_EQ(old->Active, 1);
}

// If the other entry were updated, it would take the file's spelling and the list would hold ISS
// (ZARYA) twice.
TEST_F(TwoLineTest, ExactNamePreferredSoNoDuplicateAppears) {
  // Both match ISS (ZARYA) by key; the byte-equal one is updated.
  Add("ISS(ZARYA)", "1");
  TSatellite* exact = Add(kIssName, "2");
  Put("one.txt", Text({kIssName, kIss1, kIss2}));
  Import("one.txt");
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"ISS (ZARYA)", "ISS(ZARYA)"}));
  EXPECT_EQ(exact->elements.Catalog, "25544");
  EXPECT_EQ(Named(list, "ISS(ZARYA)")->elements.Catalog, "1");
}

// No listed name matches NEW NAME, so the catalog number decides. Unlike a name match, this keeps
// the name already in the list.
TEST_F(TwoLineTest, CatalogMatchKeepsTheListedName) {
  Add("AAA", "33591");
  TSatellite* first = Add("ALPHA", "25544", 10, 20, true);
  Add("BETA", "25544");
  Put("one.txt", Text({"NEW NAME", kIss1, kIss2}));
  TImportResult r = Import("one.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"AAA", "ALPHA", "BETA"}));
  // The first in list order with that catalog number.
  EXPECT_DOUBLE_EQ(first->elements.MeanMotion, 15.49815308);
  EXPECT_EQ(first->Freq1, 10);
  EXPECT_EQ(first->Active, 1);
  // Still the 14.0 from Add: only one of two entries sharing a catalog number is updated.
  EXPECT_DOUBLE_EQ(Named(list, "BETA")->elements.MeanMotion, 14.0);
  // Same digits with a blank are another catalog number.
  Put("two.txt", Text({"OTHER", "1  2554" + kIss1.substr(7), kIss2}));
  EXPECT_EQ(Import("two.txt").added, 1);
}

// The second file holds the same sets in another layout. Sets whose values equal the listed ones
// count as current, not as updated.
TEST_F(TwoLineTest, ReimportingAFileChangesNothingButElements) {
  Import(Fixture("tle_current.txt"));
  auto before = SatNames(list);
  TImportResult r = Import(Fixture("tle_lf_headings.txt"));
  EXPECT_EQ(r.updated, 0);
  EXPECT_EQ(r.current, 4);  // the same sets: no update
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(SatNames(list), before);
}

TEST_F(TwoLineTest, ListFullAddsNoMoreButKeepsUpdating) {
  // Names run from SAT 1000 to SAT 1198 and catalog numbers from 10000 to 10198, so neither can
  // match the ISS or NOAA sets imported below. That leaves exactly one free place.
  for (int i = 0; i < 199; ++i) Add("SAT " + std::to_string(1000 + i), std::to_string(10000 + i));
  Put("two.txt", Text({kIssName, kIss1, kIss2, "NOAA 19", kNoaa1, kNoaa2}));
  TImportResult r = Import("two.txt");
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.dropped, 1);
  EXPECT_EQ(list.Count(), 200);
  EXPECT_NE(Named(list, kIssName), nullptr);
  EXPECT_EQ(Named(list, "NOAA 19"), nullptr);
  auto boxes = ClosingMessages(r, "two.txt", TImportList::Satellites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import Terminated.", "Satellite Database Full"}));

  // Full: a new set is dropped, and sets after it still update.
  std::string noaaAsSat1000 = "SAT 1000";
  // The order matters: BRAND NEW must come before SAT 1000, which takes over catalog number 33591
  // from the same two lines. After that, BRAND NEW would match by catalog number and not be
  // dropped.
  Put("three.txt", Text({"BRAND NEW", kNoaa1, kNoaa2, noaaAsSat1000, kNoaa1, kNoaa2, kIssName, kIss1, kIss2}));
  r = Import("three.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(r.current, 1);
  EXPECT_EQ(r.dropped, 1);
  EXPECT_DOUBLE_EQ(Named(list, "SAT 1000")->elements.MeanMotion, 14.12876543);
  EXPECT_EQ(ClosingMessages(r, "three.txt", TImportList::Satellites).size(), 1u);

  // A full list only updated: nothing was left out, the run ended normally.
  Put("four.txt", Text({kIssName, kIss1, kIss2, "SAT 1001", kNoaa1, kNoaa2}));
  r = Import("four.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(ClosingMessages(r, "four.txt", TImportList::Satellites),
            (std::vector<std::vector<std::string>>{
                {"Import complete: 1 updated, 0 added, 0 skipped, 1 already current."}}));
}

TEST_F(TwoLineTest, LowMemoryEndsTheRun) {
  Add("NOAA 19", "33591");
  // The limit lies between this value and the 30001 used below: at 30000 the run ends after one
  // set, at 30001 it goes on and adds the ISS.
  progress.memory = 30000;
  Put("two.txt", Text({"NOAA 19", kNoaa1, kNoaa2, kIssName, kIss1, kIss2}));
  TImportResult r = Import("two.txt");
  // The first set updates a listed satellite; then the run stops.
  EXPECT_EQ(r.read, 1);
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"NOAA 19"}));
  auto boxes = ClosingMessages(r, "two.txt", TImportList::Satellites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import Terminated.", "Out Of Memory"}));

  progress.memory = 30001;
  EXPECT_EQ(Import("two.txt").added, 1);
}

TEST_F(TwoLineTest, EscEndsTheRunAfterTheSetInHand) {
  // Esc is reported at the second poll. The set being handled is still stored, so two of the four
  // sets are in the list, and they stay there after the cancel.
  progress.escAtPoll = 2;
  TImportResult r = Import(Fixture("tle_current.txt"));
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.added, 2);
  EXPECT_EQ(list.Count(), 2);
  auto boxes = ClosingMessages(r, "tle.txt", TImportList::Satellites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import cancelled."}));
  // The next run starts uncancelled.
  r = Import(Fixture("tle_current.txt"));
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(list.Count(), 4);
}

TEST_F(TwoLineTest, MissingFileIsReportedAndChangesNothing) {
  Add("KEEP", "1");
  TImportResult r = Import("nofile.txt");
  EXPECT_EQ(r.openError, 2);
  auto boxes = ClosingMessages(r, "nofile.txt", TImportList::Satellites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import cancelled.", "COULDN'T FIND THE FILE", "nofile.txt"}));
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"KEEP"}));
}

}  // namespace

namespace {

// The form has no decimal point and no E: " 10270-3" means 0.10270 * 10^-3. A point that is
// written is respected, so "-.5-1" gives -0.05.
TEST(TwoLineFields, AssumedDecimalPointAndExponent) {
  struct Case {
    const char* field;
    double value;
  } cases[] = {{" 10270-3", 0.10270e-3}, {"-11606-4", -0.11606e-4}, {" 00000-0", 0}, {" 00000+0", 0},
               {"+12345-5", 0.12345e-5}, {" 12345+1", 1.2345},      {"-.5-1", -0.05}};
  for (const Case& c : cases) {
    auto v = ParseAssumedExponent(c.field);
    ASSERT_TRUE(v.has_value()) << c.field;
    EXPECT_DOUBLE_EQ(c.value, *v) << c.field;
  }
  for (const char* bad : {"", "   ", " 1a270-3", " 10270-x", "abc"}) EXPECT_FALSE(ParseAssumedExponent(bad)) << bad;
}

// Compares bit patterns because EXPECT_DOUBLE_EQ allows a few units in the last place and takes
// -0.0 for 0.0.
TEST(TwoLineFields, AssumedDecimalsKeepEveryBit) {
  // The mantissa's digits read as a fraction, times 10 to the exponent as
  // std::pow gives it: every exponent a field can write, both signs, and
  // exponents beyond any table.
  struct Case {
    const char* field;
    const char* fraction;
    int exponent;
  } cases[] = {{" 10270-3", "0.10270", -3}, {"-11606-4", "-0.11606", -4}, {" 34567-9", "0.34567", -9},
               {" 99999+9", "0.99999", 9},  {"+12345-0", "0.12345", 0},   {" 1-12", "0.1", -12},
               {"  3+022", "0.3", 22},       {" 7-023", "0.7", -23},       {"55555-35", "0.55555", -35},
               {"123456+31", "0.123456", 31}, {"-.98765-7", "-0.98765", -7}, {" 12345678901234567-5", "0.12345678901234567", -5}};
  for (const Case& c : cases) {
    std::optional<double> got = ParseAssumedExponent(c.field);
    ASSERT_TRUE(got.has_value()) << c.field;
    std::string_view fraction = c.fraction;
    bool negative = fraction[0] == '-';
    if (negative) fraction.remove_prefix(1);
    double m = 0;
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), m);
    // Built in the same steps as the parser's result has to match: read the fraction, multiply by
    // the power, then apply the sign. A literal such as 0.7e-23 is rounded only once and could
    // differ in the last bit.
    double want = m * std::pow(10.0, static_cast<double>(c.exponent));
    if (negative) want = -want;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(want), std::bit_cast<std::uint64_t>(*got)) << c.field;
  }
  // A zero mantissa must give plus zero whatever its sign; for "-00" a simple negation would give
  // -0.0 and fail here.
  for (const char* blank : {"00000 0", " 00000-0", "-00", "+ 0"}) {
    std::optional<double> got = ParseAssumedExponent(blank);
    ASSERT_TRUE(got.has_value()) << blank;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(0.0), std::bit_cast<std::uint64_t>(*got)) << blank;
  }
  for (const char* bad : {"1-", "12-", " 1 2-3", "12-3-", "1--3", "12+ 3", "--1-1", " 1.2-3", "0 1", "12345-99999999999"})
    EXPECT_FALSE(ParseAssumedExponent(bad)) << bad;
}

TEST_F(TwoLineTest, LineOneGivesThePublishedSetToTheMergedSatellite) {
  const std::string drag1 = "1 25544U 98067A   24001.50000000  .00016717 -12345-9  34567-3 0  9998";
  Put("one.txt", Text({kIssName, drag1, kIss2, "NOAA 19", kNoaa1, kNoaa2}));
  ASSERT_EQ(2, Import("one.txt").read);
  const TSatellite* iss = Named(list, "ISS (ZARYA)");
  ASSERT_NE(nullptr, iss);
  const TPublishedSet* p = iss->Published();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(25544u, p->catalogNumber);
  EXPECT_DOUBLE_EQ(0.34567e-3, p->bstar);
  EXPECT_DOUBLE_EQ(0.00016717, p->meanMotionDot);
  EXPECT_DOUBLE_EQ(-0.12345e-9, p->meanMotionDdot);
  EXPECT_EQ(2024, p->epochYear);
  EXPECT_DOUBLE_EQ(1.5, p->epochDay);
  // The lambda runs a second import into the same list while the expected year is being compared.
  // The check of catalog number 7530 after it needs that import to have run.
  EXPECT_EQ(1998, [&] {
    Put("old.txt", Text({"OSCAR 7 (AO-7)", "1  7530U 74089B   98001.50000000 -.00000031  00000-0  10000-3 0  9995",
                         "2  7530 101.9876  10.1111 0012345 200.0001 159.9999 12.53612345123450"}));
    Import("old.txt");
    return Named(list, "OSCAR 7 (AO-7)")->Published()->epochYear;
  }());
  EXPECT_EQ(7530u, Named(list, "OSCAR 7 (AO-7)")->Published()->catalogNumber);
}

TEST_F(TwoLineTest, ReImportRenewsThePublishedSetAndAmsatSetsRunWithout) {
  Put("a.txt", Text({kIssName, kIss1, kIss2}));
  Import("a.txt");
  TSatellite* iss = Named(list, "ISS (ZARYA)");
  ASSERT_NE(nullptr, iss->Published());
  EXPECT_DOUBLE_EQ(1e-4, iss->Published()->bstar);
  // A hand edit, then the set again with another drag term.
  iss->elements.Inclination += 0.01;
  // No call lies between the edit and this check, so Published itself must notice that the
  // elements no longer agree with the published set.
  EXPECT_EQ(nullptr, iss->Published());
  Put("b.txt", Text({kIssName, "1 25544U 98067A   24001.50000000  .00016717  00000-0  20000-3 0  9998", kIss2}));
  Import("b.txt");
  ASSERT_NE(nullptr, iss->Published());
  EXPECT_DOUBLE_EQ(2e-4, iss->Published()->bstar);
  // The same satellite from an AMSAT file: no drag term published.
  Put("amsat.txt", Text({"Satellite: ISS (ZARYA)", "Catalog number: 25544", "Epoch time:      24002.50000000",
                         "Element set:     999", "Inclination:       51.6416 deg", "RA of node:       247.4627 deg",
                         "Eccentricity:    .0006703", "Arg of perigee:  130.5360 deg", "Mean anomaly:    325.0288 deg",
                         "Mean motion:  15.49815308 rev/day", "Decay rate:      1.6e-04 rev/day^2",
                         "Epoch rev:          43215"}));
  TImportResult r = ImportAmsatFile("amsat.txt", list, progress);
  ASSERT_EQ(1, r.read);
  // Here the stored companion itself is gone, so no drag term from the earlier file can be used
  // with the AMSAT elements.
  EXPECT_FALSE(iss->companion.has_value());
  EXPECT_EQ(nullptr, iss->Published());
}

}  // namespace
