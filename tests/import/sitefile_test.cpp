/*
 * Imports small site files into a list and checks the entries, counts and closing messages that
 * result. The tests mostly follow one path: a file is put in place, Import runs it against the
 * fixture's list and progress, and Find or SiteNames shows what the list then holds. List and
 * progress last for a whole test, so a second import meets the sites and the poll count left by
 * the first. LongitudeReduction calls the line reader directly, and the last test also sends its
 * names through the two-line importer.
 */
#include <algorithm>

#include "fixture.h"
#include "import/twoline.h"
#include "orbit/observer.h"

namespace {

class SiteFileTest : public ImportTest {
protected:
  TImportResult Import(const std::string& file) { return ImportSiteFile(file, list, progress); }

  // Compares the whole name, leading blanks included, and gives null when no site has it. Callers
  // use the result unchecked, so a missing site crashes the test instead of failing it.
  TSite* Find(const std::string& name) {
    for (int i = 0; i < list.Count(); ++i)
      if (list.SiteAt(i)->Name == name) return list.SiteAt(i);
    return nullptr;
  }

  TSiteCollection list{200, 10};
  TScriptedProgress progress;
};

TEST_F(SiteFileTest, FileOfGoodAndBadLines) {
  TImportResult r = Import(Fixture("sites.txt"));
  EXPECT_EQ(SiteNames(list),
            (std::vector<std::string>{"  Leading Blanks", "Dayton", "North Pole Plus", "Sydney"}));
  EXPECT_EQ(r.read, 4);

  const TSite* dayton = Find("Dayton");
  TVector g = FixedToGeodetic(dayton->FixedPos);
  EXPECT_NEAR(g.x, 0.693768377667746, 1e-9);   // 39.75 north
  EXPECT_NEAR(g.y, -1.469392697254026, 1e-9);  // 84.19 west
  EXPECT_NEAR(g.z, 0, 1e-6);
  EXPECT_EQ(dayton->MinElevation, 0);
  EXPECT_EQ(dayton->Active, 0);

  // Blanks inside the numbers are ignored.
  EXPECT_EQ(Find("  Leading Blanks")->FixedPos, dayton->FixedPos);

  // Latitude limited to the pole, longitude brought into (-180, 180].
  TVector pole = FixedToGeodetic(Find("North Pole Plus")->FixedPos);
  EXPECT_NEAR(pole.x, 1.5707963267948966, 1e-9);

  // Line 4 of the status window is not used by this run.
  EXPECT_TRUE(std::none_of(progress.lines.begin(), progress.lines.end(),
                           [](const std::string& l) { return l.rfind("4:", 0) == 0; }));
  EXPECT_NE(std::find(progress.lines.begin(), progress.lines.end(), "3:Importing Sydney"), progress.lines.end());
}

TEST_F(SiteFileTest, LongitudeReduction) {
  TSiteEntry e;
  // 190 - 360 = -170 degrees, which is -2.967 radians.
  ASSERT_TRUE(ReadSiteLine("X, 0, 190", e));
  EXPECT_NEAR(e.longitude, -2.9670597283903604, 1e-12);
  // The range is open at -180, so the same meridian comes back as +180, or pi.
  ASSERT_TRUE(ReadSiteLine("X, 0, -180", e));
  EXPECT_NEAR(e.longitude, 3.141592653589793, 1e-12);
  // Names are cut to 30 characters; the line is still taken.
  ASSERT_TRUE(ReadSiteLine(std::string(40, 'n') + ", 1, 2", e));
  EXPECT_EQ(e.name, std::string(30, 'n'));
  // 1e400 is beyond the range of a double, and the line is refused rather than read as infinity.
  EXPECT_FALSE(ReadSiteLine("X, 1e400, 2", e));
}

TEST_F(SiteFileTest, ReimportResetsHeightAndMinimumElevation) {
  // The raw pointer is read again after the import, so the update must change this object in place
  // and not put a new one in the list. The name matches without regard to case and takes the
  // file's spelling; Active alone keeps its old value.
  auto* listed = new TSite("DAYTON", TVector{0.5, -1.0, 1.2}, 0.1, true);
  list.Insert(listed);
  Put("s.txt", Text({"Dayton, 39.75, -84.19"}));
  TImportResult r = Import("s.txt");
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(SiteNames(list), (std::vector<std::string>{"Dayton"}));
  EXPECT_NEAR(FixedToGeodetic(listed->FixedPos).z, 0, 1e-6);
  EXPECT_EQ(listed->MinElevation, 0);
  EXPECT_EQ(listed->Active, 1);
}

TEST_F(SiteFileTest, StopsAtTheDatabaseLimit) {
  // The database holds 200 sites; more would be lost at the next start.
  std::vector<std::string> lines;
  // 205 different names for 200 places: 1000 to 1199 go in, and 1200 to 1204 are the five dropped.
  for (int i = 0; i < 205; ++i) lines.push_back("Site " + std::to_string(1000 + i) + ", 10, 20");
  // A full list still takes updates: this name is listed, so its latitude goes from 10 to 11
  // degrees.
  lines.push_back("Site 1000, 11, 21");
  Put("s.txt", Text(lines));
  TImportResult r = Import("s.txt");
  EXPECT_EQ(list.Count(), 200);
  EXPECT_EQ(r.dropped, 5);
  EXPECT_EQ(r.updated, 1);
  EXPECT_NEAR(FixedToGeodetic(Find("Site 1000")->FixedPos).x, 11 * kRad, 1e-9);
  auto boxes = ClosingMessages(r, "s.txt", TImportList::Sites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import Terminated.", "Site Database Full"}));
}

TEST_F(SiteFileTest, LowMemoryEscAndMissingFile) {
  Put("s.txt", Text({"A, 1, 2", "B, 1, 2", "C, 1, 2"}));
  // The shortage is met after the first line is read but before its site is added, hence one read
  // and an empty list.
  progress.memory = 29999;
  TImportResult r = Import("s.txt");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(r.read, 1);
  EXPECT_EQ(ClosingMessages(r, "s.txt", TImportList::Sites)[0],
            (std::vector<std::string>{"Import Terminated.", "Out Of Memory"}));

  progress.memory = 1 << 20;
  // The poll count runs on from the import above, so the Esc is set relative to it. It arrives
  // once A and B are in and before C.
  progress.escAtPoll = progress.polls + 2;
  r = Import("s.txt");
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(SiteNames(list), (std::vector<std::string>{"A", "B"}));

  // A line that holds no site is counted as skipped; blank lines are not.
  TSiteCollection other(200, 10);
  Put("t.txt", Text({"D, 1, 2", "", "E, north, 2", "no commas", "D, 3, 4"}));
  progress.escAtPoll = -1;
  // The first D line adds the site and the last one updates it, which gives one of each.
  r = ImportSiteFile("t.txt", other, progress);
  EXPECT_EQ(ClosingMessages(r, "t.txt", TImportList::Sites),
            (std::vector<std::vector<std::string>>{{"Import complete: 1 updated, 1 added, 2 skipped."}}));

  r = Import("none.txt");
  EXPECT_EQ(ClosingMessages(r, "none.txt", TImportList::Sites)[0],
            (std::vector<std::string>{"Import cancelled.", "COULDN'T FIND THE FILE", "none.txt"}));
}

}  // namespace

namespace {

// Control characters in the names of two-line and site files are dropped:
// shown or printed they would act on the user's terminal.
using ImportedNames = ImportTest;

TEST_F(ImportedNames, ControlCharactersAreDropped) {
  // Only the control byte itself goes; the printable rest of an escape sequence stays. The byte
  // 0x82 is negative where char is signed, so a plain comparison with the blank would wrongly drop
  // it.
  struct TCase {
    const char* what;
    std::string line;
    std::string name;
  } cases[] = {
      {"escape sequence", "ISS\x1b[2J (ZARYA)", "ISS[2J (ZARYA)"},
      {"bell and tab", "\aNOAA\t19", "NOAA19"},
      {"delete", "AO\x7f-7", "AO-7"},
      {"CP437 letters stay", "CAF\x82", "CAF\x82"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSiteEntry e;
    ASSERT_TRUE(ReadSiteLine(c.line + ",10,20", e));
    EXPECT_EQ(e.name, c.name);
    Put("tle.txt", Text({c.line, "1 25544U 98067A   24001.50000000  .00016717  00000-0  10000-3 0  9998",
                         "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.49815308432158"}));
    TSatCollection sats(200, 10);
    TQuietProgress progress;
    ASSERT_EQ(ImportTwoLineFile("tle.txt", sats, progress).added, 1);
    EXPECT_EQ(SatNames(sats), std::vector<std::string>{c.name});
  }
}

}  // namespace
