/*
 * Feeds ImportAmsatFile files made from lines of text and checks which satellites reach the list,
 * what the TImportResult counts say and which closing messages come of them. Set gives one
 * well-formed set, and most reading cases change a single line of it to see whether the whole set
 * is still taken. The merging and limit tests fill the list before the import, so that updating,
 * adding and dropping can be told apart. The last test reads the same satellites from an AMSAT
 * file and a two-line file and compares their elements.
 */
#include "fixture.h"

namespace {

class AmsatTest : public ImportTest {
protected:
  // Imports go into the fixture's one list, so a second call in the same test merges with what the
  // first left there.
  TImportResult Import(const std::string& file) { return ImportAmsatFile(file, list, progress); }

  TSatCollection list{200, 10};
  TScriptedProgress progress;
};

// One set in the usual layout; each number ends in column 26.
std::vector<std::string> Set(const std::string& name, const std::string& catalog = "25544") {
  // SetReading replaces or removes lines by their index here, so the order matters: 1 is the
  // catalog number, 2 the epoch, 3 the element set, 4 the inclination, 6 the eccentricity, 9 the
  // mean motion and 10 the decay rate. The checksum stays 300 whatever is altered, so these cases
  // rely on the reader not holding it against a set.
  return {"Satellite: " + name,
          "Catalog number: " + catalog,
          "Epoch time:      26045.25000000",
          "Element set:     999",
          "Inclination:       51.6416 deg",
          "RA of node:       247.4627 deg",
          "Eccentricity:    .0006703",
          "Arg of perigee:  130.5360 deg",
          "Mean anomaly:    325.0288 deg",
          "Mean motion:  15.49815308 rev/day",
          "Decay rate:      1.6717e-04 rev/day^2",
          "Epoch rev:          43215",
          "Checksum:             300"};
}

TEST_F(AmsatTest, FileImportsNamesAsWrittenAndNumbersAsRead) {
  TImportResult r = Import(Fixture("amsat.txt"));
  // The set without its element-set line is passed over; the one cut short
  // does not take the next set's first line with it.
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"AO-07", "FO-29", "Iss Zarya"}));
  // Only the complete sets count as read; the two passed over appear in the message as skipped.
  EXPECT_EQ(r.read, 3);
  EXPECT_EQ(ClosingMessages(r, "amsat.txt", TImportList::Satellites),
            (std::vector<std::vector<std::string>>{{"Import complete: 0 updated, 3 added, 2 skipped."}}));

  const TSatElements& ao = Named(list, "AO-07")->elements;
  EXPECT_EQ(ao.Catalog, "07530");
  // Epochs are days since 1970-01-01, so 19723.5 is noon on 2024-01-01.
  EXPECT_DOUBLE_EQ(ao.Epoch, 19723.5);
  // Angles are kept in radians: this one is 101.9876 degrees.
  EXPECT_DOUBLE_EQ(ao.Inclination, 1.780019416206969);
  EXPECT_DOUBLE_EQ(ao.Eccentricity, 0.0012345);
  EXPECT_DOUBLE_EQ(ao.MeanMotion, 12.53612345);
  EXPECT_DOUBLE_EQ(ao.Decay, -3.1e-07);
  EXPECT_DOUBLE_EQ(ao.Revolution, 12345);

  // Lower-case keywords, blanks around the name, a letter in the catalog
  // number, a blank inside the epoch, digits past column 26, a "+" sign.
  const TSatElements& iss = Named(list, "Iss Zarya")->elements;
  EXPECT_EQ(iss.Catalog, "25544");
  // Day 45.25 of 2026, which is 6:00 on February 14.
  EXPECT_DOUBLE_EQ(iss.Epoch, 20498.25);
  EXPECT_DOUBLE_EQ(iss.Inclination, 0.9013159509979036);
  EXPECT_DOUBLE_EQ(iss.Eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(iss.Decay, 0.00016717);
  EXPECT_DOUBLE_EQ(iss.AscNode, 4.319038890874972);
}

// The names are what the list must hold after the import, so an empty vector means that the set is
// turned down whole.
struct TAmsatCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> names;
};

TEST_F(AmsatTest, SetReading) {
  // Both helpers take the lines by value and return the changed copy, so calls can be nested to
  // alter two lines of one set.
  auto with = [](std::vector<std::string> lines, std::size_t at, const std::string& line) {
    lines[at] = line;
    return lines;
  };
  auto without = [](std::vector<std::string> lines, std::size_t at) {
    lines.erase(lines.begin() + static_cast<long>(at));
    return lines;
  };
  std::vector<std::string> twoSets = Set("ONE");
  for (const auto& l : Set("TWO")) twoSets.push_back(l);
  // The two circular orbits lie on either side of the Earth's equatorial radius of about 6,378 km:
  // 17.1 rev/day gives 6,362 km, 16.9 about 6,412 km. Both stay below the limit of 20 rev/day, so
  // only the perigee check can decide between them.
  const std::vector<TAmsatCase> cases = {
      {"a standard set", Set("ONE"), {"ONE"}},
      {"name cut to 30", Set(std::string(35, 'n')), {std::string(30, 'n')}},
      {"two sets back to back", twoSets, {"ONE", "TWO"}},
      {"year 05 is 2005", with(Set("ONE"), 2, "Epoch time:      05001.00000000"), {"ONE"}},
      {"year 50 is not imported", with(Set("ONE"), 2, "Epoch time:      50001.00000000"), {}},
      {"missing catalog keyword", with(Set("ONE"), 1, "Number: 25544"), {}},
      {"missing colon", with(Set("ONE"), 4, "Inclination       51.6416 deg"), {}},
      {"colon past column 26", with(Set("ONE"), 4, "Inclination               : 51.6416"), {}},
      {"unconvertible value", with(Set("ONE"), 9, "Mean motion:  15.4981.308 rev/day"), {}},
      {"no element-set line", without(Set("ONE"), 3), {}},
      {"eccentricity of 1 makes no orbit", with(Set("ONE"), 6, "Eccentricity:    1.0000000"), {}},
      {"mean motion above 20", with(Set("ONE"), 9, "Mean motion:  20.00000001 rev/day"), {}},
      // The range the satellite editor accepts, not a narrower one.
      {"decay of 12 within the editor's range", with(Set("ONE"), 10, "Decay rate:      1.2000e+01 rev/day^2"), {"ONE"}},
      // Perigee inside the Earth: 0.9999999 at any motion, or a circle of
      // 17.1 rev/day (6,362 km from the centre).
      {"eccentricity 0.9999999 puts the perigee inside the Earth",
       with(Set("ONE"), 6, "Eccentricity:    .9999999"), {}},
      {"a circle below the surface", with(with(Set("ONE"), 6, "Eccentricity:    .0000000"), 9,
                                          "Mean motion:  17.10000000 rev/day"), {}},
      {"a circle just above it", with(with(Set("ONE"), 6, "Eccentricity:    .0000000"), 9,
                                      "Mean motion:  16.90000000 rev/day"), {"ONE"}},
      {"only the first line", {"Satellite: ALONE"}, {}},
  };
  for (const TAmsatCase& c : cases) {
    Put("a.txt", Text(c.lines));
    // A fresh list for each case, since many sets are named ONE and would otherwise merge with an
    // earlier case's satellite.
    TSatCollection fresh(200, 10);
    ImportAmsatFile("a.txt", fresh, progress);
    EXPECT_EQ(SatNames(fresh), c.names) << c.what;
  }
}

TEST_F(AmsatTest, MergesByNameOnly) {
  // The frequency and the active mark are not part of an element file, so they must outlast the
  // update.
  auto* listed = new TSatellite(NewSatElements(), 145.8, 0, true);
  // Differs from the file's "Iss Zarya" in case and in the blank, and still has to match it.
  listed->elements.Name = "ISSZARYA";
  listed->elements.Catalog = "99999";
  list.Insert(listed);
  auto* byCatalog = new TSatellite(NewSatElements(), 0, 0, false);
  byCatalog->elements.Name = "OTHER";
  byCatalog->elements.Catalog = "25544";
  list.Insert(byCatalog);

  std::vector<std::string> lines = Set("Iss Zarya");
  for (const auto& l : Set("NEW ONE", "25544")) lines.push_back(l);
  Put("a.txt", Text(lines));
  TImportResult r = Import("a.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(r.added, 1);
  // The listed name takes the file's form; a known catalog number does not
  // match, so a second satellite with it appears.
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"Iss Zarya", "NEW ONE", "OTHER"}));
  // The pointers from before the import are read again, so an update has to fill the listed
  // satellite in place, not put a new object in its stead.
  EXPECT_EQ(listed->elements.Catalog, "25544");
  EXPECT_EQ(listed->Freq1, 145.8);
  EXPECT_EQ(listed->Active, 1);
  // Still the mean motion of a new element set; the file's 15.49815308 would show a match by
  // catalog number.
  EXPECT_DOUBLE_EQ(byCatalog->elements.MeanMotion, 14.0);

  r = Import("a.txt");
  EXPECT_EQ(r.updated, 0);
  EXPECT_EQ(r.current, 2);  // the very same sets
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(AmsatTest, SharesTheRunsLimitsAndMessages) {
  // Fills the list to its limit with the numbers 100 to 299, among them the S100 that the file
  // updates.
  for (int i = 0; i < 200; ++i) {
    auto* sat = new TSatellite(NewSatElements(), 0, 0, false);
    sat->elements.Name = Numbered("S", 100 + i);
    list.Insert(sat);
  }
  // The new satellite comes first, so the run must go on after dropping it to reach the update of
  // S100.
  std::vector<std::string> lines = Set("NEW");
  for (const auto& l : Set("S100")) lines.push_back(l);
  Put("a.txt", Text(lines));
  TImportResult r = Import("a.txt");
  EXPECT_EQ(r.dropped, 1);
  EXPECT_EQ(r.updated, 1);
  auto boxes = ClosingMessages(r, "a.txt", TImportList::Satellites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0][1], "Satellite Database Full");

  r = Import("amsat-missing.txt");
  EXPECT_EQ(ClosingMessages(r, "amsat-missing.txt", TImportList::Satellites)[0],
            (std::vector<std::string>{"Import cancelled.", "COULDN'T FIND THE FILE", "amsat-missing.txt"}));
}

}  // namespace

namespace {

TEST_F(AmsatTest, SampleFileAgreesWithTheSampleTwoLineFile) {
  const std::string samples = std::string(OWT_SOURCE_DIR) + "/data/samples/";
  TImportResult r = Import(samples + "amsat.txt");
  EXPECT_EQ(r.read, 4);
  TSatCollection fromTle(200, 10);
  ImportTwoLineFile(samples + "tle.txt", fromTle, progress);
  // The count of 4 above keeps an empty list from passing this loop unnoticed.
  for (int i = 0; i < list.Count(); ++i) {
    const TSatElements& a = list.SatAt(i)->elements;
    const TSatellite* t = fromTle.FindName(a.Name.View());
    ASSERT_NE(t, nullptr) << a.Name.Str();
    EXPECT_EQ(a.Catalog, t->elements.Catalog);
    // Pointers to members let one check serve all eight fields; the decay rate is not compared.
    for (auto f : {&TSatElements::Epoch, &TSatElements::Inclination, &TSatElements::AscNode,
                   &TSatElements::Eccentricity, &TSatElements::ArgPerigee, &TSatElements::MeanAnomaly,
                   &TSatElements::MeanMotion, &TSatElements::Revolution})
      EXPECT_DOUBLE_EQ(a.*f, t->elements.*f) << a.Name.Str();
  }
}

}  // namespace
