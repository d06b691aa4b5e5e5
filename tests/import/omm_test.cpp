/*
 * Checks the import of OMM element messages in XML, JSON and CSV, from the raw text to the merged
 * satellite list, with the two-line import as the yardstick. A message goes in as text through
 * ImportOmmText or as a file through ImportOmmFile; both merge into a TSatCollection and return a
 * TImportResult, which ImportCompleteLine and ClosingMessages turn into the user's words. What an
 * import does depends on what the list already holds, so tests that bring in the same object
 * repeatedly take a fresh collection, while the matching tests reuse one list on purpose. Epochs
 * appear in three forms: days since 1970 in elements.Epoch, year and day of year in the published
 * set, and microseconds since 1970 from ParseOmmEpoch.
 */
#include <cmath>
#include <filesystem>

#include "fixture.h"
#include "import/ommset.h"
#include "import/satmerge.h"
#include "store/catalognumber.h"
#include "store/companion.h"
#include "store/satdb.h"

namespace {

// Googletest builds a new fixture for each test, so the list starts empty and the scratch
// directory is the test's own; within one test both carry over from import to import.
class OmmTest : public ImportTest {
protected:
  TSatCollection list{200, 10};
  // Left at its defaults it never presses Esc: the poll count rises from 1 and cannot equal -1.
  TScriptedProgress progress;
};

// The tolerance is relative to the larger magnitude, so it suits a B* near 1e-5 as well as an
// angle in the hundreds. Two zeros pass, a zero against any other value fails, and so does a NaN,
// because its comparison is false.
void ExpectClose(double a, double b, const char* what) {
  EXPECT_LE(std::fabs(a - b), 1e-12 * std::max(std::fabs(a), std::fabs(b))) << what << ": " << a << " vs " << b;
}

// Compares the stored elements first and the published set after them. Angles and rates may differ
// by rounding only; names and catalog fields must be equal.
void ExpectSameSatellite(const TSatellite& a, const TSatellite& b) {
  SCOPED_TRACE(a.elements.Name.Str());
  EXPECT_EQ(a.elements.Name.Str(), b.elements.Name.Str());
  EXPECT_EQ(a.elements.Catalog.Str(), b.elements.Catalog.Str());
  // Days times 86400e6 gives microseconds, so the epochs may lie 1 microsecond apart. The relative
  // test would be too loose here: 1e-12 of day 19723 is about 1.7 milliseconds.
  EXPECT_LE(std::fabs(a.elements.Epoch - b.elements.Epoch) * 86400e6, 1.0);
  const TSatElements& x = a.elements;
  const TSatElements& y = b.elements;
  ExpectClose(x.Inclination, y.Inclination, "inclination");
  ExpectClose(x.AscNode, y.AscNode, "node");
  ExpectClose(x.Eccentricity, y.Eccentricity, "eccentricity");
  ExpectClose(x.ArgPerigee, y.ArgPerigee, "perigee");
  ExpectClose(x.MeanAnomaly, y.MeanAnomaly, "anomaly");
  ExpectClose(x.MeanMotion, y.MeanMotion, "mean motion");
  ExpectClose(x.Decay, y.Decay, "decay");
  ExpectClose(x.Revolution, y.Revolution, "revolution");
  const TPublishedSet* x1 = a.Published();
  const TPublishedSet* x2 = b.Published();
  // Guards the dereferences below. A failure leaves only this helper; the calling test goes on.
  ASSERT_TRUE(x1 != nullptr && x2 != nullptr);
  EXPECT_EQ(x1->catalogNumber, x2->catalogNumber);
  EXPECT_EQ(x1->epochYear, x2->epochYear);
  EXPECT_LE(std::fabs(x1->epochDay - x2->epochDay) * 86400e6, 1.0);
  ExpectClose(x1->bstar, x2->bstar, "B*");
  ExpectClose(x1->meanMotionDot, x2->meanMotionDot, "first derivative");
  ExpectClose(x1->meanMotionDdot, x2->meanMotionDdot, "second derivative");
}

// Reads the two-line file once as the reference, then each encoding into its own list, comparing
// satellite by satellite and finally the database bytes.
TEST_F(OmmTest, TheThreeEncodingsAndTheTwoLineFormGiveTheSameSatellites) {
  TSatCollection twoLine(200, 10);
  TImportResult r = ImportTwoLineFile(Fixture("omm_sets.tle"), twoLine, progress);
  ASSERT_EQ(r.added, 3);
  TSatellite* object = Named(twoLine, "OBJECT C");
  ASSERT_NE(object, nullptr);
  // The two-line field has five columns, so 123456 is written in Alpha-5: C stands for 12, giving
  // 12 * 10000 + 3456.
  EXPECT_EQ(object->elements.Catalog.Str(), "C3456");
  ASSERT_NE(object->Published(), nullptr);
  EXPECT_EQ(object->Published()->catalogNumber, 123456u);
  // 2024-02-29 06:00:00.864 UTC.
  EXPECT_EQ(object->Published()->epochYear, 2024);
  // Day of year counts from 1: 29 February is day 60, six hours add 0.25 and 0.864 seconds add
  // 0.00001.
  EXPECT_DOUBLE_EQ(object->Published()->epochDay, 60.25001);
  EXPECT_DOUBLE_EQ(object->Published()->bstar, -0.12e-4);

  std::vector<std::string> databases;
  for (const char* file : {"omm_sets.xml", "omm_sets.json", "omm_sets.csv"}) {
    SCOPED_TRACE(file);
    // WriteSatFile is given a file name and no list, so the sets must be imported into the global
    // list to be written. Replacing it on each pass also makes all three sets count as added
    // again.
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    TSatCollection& omm = *MasterSatList;
    r = ImportOmmFile(Fixture(file), omm, progress);
    EXPECT_EQ(r.openError, 0);
    ASSERT_EQ(r.added, 3);
    ASSERT_EQ(omm.Count(), twoLine.Count());
    // Pairs the satellites by index, so both imports must also leave them in the same order.
    for (int i = 0; i < omm.Count(); ++i) ExpectSameSatellite(*omm.SatAt(i), *twoLine.SatAt(i));
    ASSERT_EQ(WriteSatFile(kSatFileName), 0);
    // Every pass writes under the same file names, so the bytes are taken now, before the next
    // pass replaces them.
    databases.push_back(owttest::ReadFile(kSatFileName) + owttest::ReadFile(CompanionFileName(kSatFileName)));
  }
  MasterSatList.reset();
  // The three encodings carry the same decimal texts: the same bytes, in
  // msats.dat and in its companion file.
  EXPECT_EQ(databases[1], databases[0]);
  // Only the encodings are held to equal bytes; the two-line form is not, since its epoch may
  // differ by the microsecond allowed above.
  EXPECT_EQ(databases[2], databases[0]);
}

// Each copy carries a misleading extension: XML as .json, CSV as .xml, JSON as .txt.
TEST_F(OmmTest, TheEncodingIsToldFromTheContentNotTheName) {
  std::filesystem::copy_file(Fixture("omm_sets.xml"), "sets.json");
  std::filesystem::copy_file(Fixture("omm_sets.csv"), "sets.xml");
  std::filesystem::copy_file(Fixture("omm_sets.json"), "sets.txt");
  for (const char* file : {"sets.json", "sets.xml", "sets.txt"}) {
    SCOPED_TRACE(file);
    // A list shared between the passes would already hold these satellites, and the later files
    // would not report three added.
    TSatCollection sats(200, 10);
    EXPECT_EQ(ImportOmmFile(file, sats, progress).added, 3);
  }
}

// Covers empty text, web pages, messages cut short, well-formed XML and JSON without a set, a CSV
// header that lacks needed columns, and a two-line set line.
TEST_F(OmmTest, TextsThatAreNoMessageMergeNothing) {
  const char* texts[] = {
      "",
      "<!DOCTYPE html><html><body>Not found</body></html>",
      "<html><head><title>502 Bad Gateway</title></head></html>",
      // A document type could declare entities: refused whatever it declares.
      "<?xml version=\"1.0\"?><!DOCTYPE ndm [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<ndm><omm><OBJECT_NAME>&x;</OBJECT_NAME></omm></ndm>",
      "<ndm><omm><OBJECT_NAME>CUT",
      "<rss><channel/></rss>",
      "[{\"OBJECT_NAME\": \"ISS\", \"NORAD_CAT_ID\": 25",
      "{\"error\": true",
      "42",
      "OBJECT_NAME,EPOCH\nISS,2024-01-01T00:00:00\n",
      "1 25544U 98067A   24001.50000000  .00016717  00000-0  10000-3 0  9998\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::vector<TOmmSet> sets;
    EXPECT_FALSE(ReadOmmText(text, sets));
    EXPECT_TRUE(sets.empty());
    // Starts as true so that the false expected below can only come from the import itself.
    bool isMessage = true;
    EXPECT_EQ(ImportOmmText(text, list, progress, &isMessage).read, 0);
    EXPECT_FALSE(isMessage);
  }
  EXPECT_EQ(list.Count(), 0);
}

// Unlike a text that is no message at all, a message with faulty sets is still taken: the good row
// is merged and each bad one is counted.
TEST_F(OmmTest, SetsThatLackAFieldOrMakeNoOrbitArePassedOver) {
  std::string good =
      "\"GOOD\",2024-01-01T00:00:00,15.5,0.001,51.6,10,20,30,25544,100,0.0001,0.00001,0";
  const std::string header =
      "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
      "NORAD_CAT_ID,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";
  // Each row is spoiled in one way, such as 30 February, an eccentricity of 1.2 or a negative
  // catalog number. A quoted CSV cell may run across line ends, so the row with the unclosed quote
  // stands last, where it has no later row to swallow.
  const char* bad[] = {
      "NO EPOCH,,15.5,0.001,51.6,10,20,30,1,1,0,0,0",
      "BAD EPOCH,2024-02-30T00:00:00,15.5,0.001,51.6,10,20,30,2,1,0,0,0",
      "BEFORE 1970,1969-12-31T23:59:59,15.5,0.001,51.6,10,20,30,3,1,0,0,0",
      "HYPERBOLIC,2024-01-01T00:00:00,15.5,1.2,51.6,10,20,30,4,1,0,0,0",
      "NOT A NUMBER,2024-01-01T00:00:00,fast,0.001,51.6,10,20,30,5,1,0,0,0",
      "NEGATIVE CATALOG,2024-01-01T00:00:00,15.5,0.001,51.6,10,20,30,-6,1,0,0,0",
      "TOO FEW CELLS,2024-01-01T00:00:00,15.5",
      "\"UNCLOSED,2024-01-01T00:00:00,15.5,0.001,51.6,10,20,30,7,1,0,0,0",
  };
  std::string text = header + good + "\n";
  for (const char* row : bad) text += std::string(row) + "\n";
  TImportResult r = ImportOmmText(text, list, progress);
  EXPECT_EQ(r.added, 1);
  // The unreadable sets are what the closing line reports as skipped, here 8.
  EXPECT_EQ(r.unreadable, static_cast<int>(std::size(bad)));
  EXPECT_EQ(ImportCompleteLine(r), "Import complete: 0 updated, 1 added, 8 skipped.");
  EXPECT_EQ(SatNames(list), std::vector<std::string>{"GOOD"});
}

TEST_F(OmmTest, ExtraFieldsAndNamesAsPublishedAreTaken) {
  // Lower case names are upper-cased as two-line names are; long ones cut.
  const char* json =
      "{\"OBJECT_NAME\":\"starlink-1234 with a very long name indeed\",\"EPOCH\":\"2024-001T00:00:00Z\","
      "\"MEAN_MOTION\":\"15.06\",\"ECCENTRICITY\":1e-4,\"INCLINATION\":53,\"RA_OF_ASC_NODE\":0,"
      "\"ARG_OF_PERICENTER\":0,\"MEAN_ANOMALY\":0,\"NORAD_CAT_ID\":\"44714\",\"DECAY_DATE\":null,"
      "\"COMMENT\":\"kept out\",\"BSTAR\":\"\"}";
  // The message mixes numbers with numbers in quotes, gives the epoch as a day of year, and holds
  // a null and an unrelated field; none of these may cost the set.
  ASSERT_EQ(ImportOmmText(json, list, progress).added, 1);
  const TSatellite& s = *list.SatAt(0);
  // The name is cut to 30 characters, which here ends it after LONG.
  EXPECT_EQ(s.elements.Name.Str(), "STARLINK-1234 WITH A VERY LONG");
  EXPECT_EQ(s.elements.Catalog.Str(), "44714");
  ASSERT_NE(s.Published(), nullptr);
  // An empty BSTAR text counts as 0 and does not make the set unreadable.
  EXPECT_EQ(s.Published()->bstar, 0);
  EXPECT_EQ(s.Published()->epochYear, 2024);
  EXPECT_EQ(s.Published()->epochDay, 1.0);
}

// Accepts calendar dates and day-of-year dates, with or without a fraction and a final Z. Digits
// beyond the sixth decimal are rounded to the nearest microsecond.
TEST(OmmEpoch, TextsToMicroseconds) {
  struct TCase {
    const char* text;
    std::int64_t micros;
  };
  // The LL keeps the product in 64 bits; 86,400,000,000 does not fit in 32. Day 19723 is
  // 2024-01-01, so 15 January is 19737 and 31 December, day 366 of a leap year, is 20088.
  const std::int64_t day = 86400LL * 1000000;
  const TCase good[] = {
      {"1970-01-01T00:00:00", 0},
      {"2024-01-15T12:00:00.000000", 19737 * day + day / 2},
      {"2024-01-15T12:00:00.5Z", 19737 * day + day / 2 + 500000},
      {"2024-12-31T23:59:59.999999", 20088 * day + day - 1},
      {"2024-366T00:00:00", 20088 * day},
      {"2024-01-01T00:00:00.0000004", 19723 * day},   // rounds down
      {"2024-01-01T00:00:00.0000005", 19723 * day + 1},  // rounds up
  };
  for (const TCase& c : good) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseOmmEpoch(c.text), c.micros);
  }
  // Refused are missing parts, dates the calendar lacks (2023 has neither 29 February nor day
  // 366), hour 24, a point without digits, a space for the T, and trailing letters.
  for (const char* text : {"", "2024-01-15", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2023-366T00:00:00",
                           "2024-01-15T24:00:00", "2024-01-15T12:00", "2024-01-15T12:00:00.", "2024-01-15 12:00:00",
                           "2024-01-15T12:00:00.12x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseOmmEpoch(text));
  }
}

// Builds a one-set JSON message.
std::string Message(const std::string& name, long catalog, const std::string& epoch = "2024-01-01T00:00:00") {
  // Name and epoch go in unescaped, so callers must pass no quotes or backslashes that JSON would
  // read differently.
  return "[{\"OBJECT_NAME\":\"" + name + "\",\"EPOCH\":\"" + epoch +
         "\",\"MEAN_MOTION\":15,\"ECCENTRICITY\":0.001,\"INCLINATION\":53,\"RA_OF_ASC_NODE\":0,"
         "\"ARG_OF_PERICENTER\":0,\"MEAN_ANOMALY\":0,\"NORAD_CAT_ID\":" +
         std::to_string(catalog) + "}]";
}

// Alpha-5 ends at Z9999, which is 339999, so numbers from 400001 on have no five-character form.
// Their catalog fields all hold the same marker, and only the published set tells such objects
// apart.
TEST_F(OmmTest, NumbersBeyondTheFieldAreMatchedByTheirFullNumber) {
  ASSERT_EQ(ImportOmmText(Message("OBJECT A", 400001), list, progress).added, 1);
  ASSERT_EQ(ImportOmmText(Message("OBJECT B", 400002), list, progress).added, 1);
  EXPECT_EQ(Named(list, "OBJECT A")->elements.Catalog.Str(), kCatalogMarker);
  EXPECT_EQ(Named(list, "OBJECT B")->elements.Catalog.Str(), kCatalogMarker);

  // Renamed by its publisher: found by its full number, not by the marker
  // it shares with OBJECT A; it keeps its name.
  TImportResult r = ImportOmmText(Message("NEWSAT-1", 400002, "2024-01-02T00:00:00"), list, progress);
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(SatNames(list), (std::vector<std::string>{"OBJECT A", "OBJECT B"}));
  EXPECT_NEAR(Named(list, "OBJECT B")->elements.Epoch, 19724, 1e-9);
  EXPECT_NEAR(Named(list, "OBJECT A")->elements.Epoch, 19723, 1e-9);

  // The same provisional name on another object: it must not overwrite.
  r = ImportOmmText(Message("OBJECT A", 400003, "2024-01-03T00:00:00"), list, progress);
  EXPECT_EQ(r.updated + r.added, 0);
  EXPECT_EQ(Named(list, "OBJECT A")->Published()->catalogNumber, 400001u);
  EXPECT_NEAR(Named(list, "OBJECT A")->elements.Epoch, 19723, 1e-9);

  // A marker with no full number known matches nothing.
  TSatElements e = Named(list, "OBJECT A")->elements;
  // With a new name, the marker is all this copy shares with the stored entries. The full number
  // stays behind in the published set, since only the elements are copied.
  e.Name = "UNKNOWN";
  TSatMerger merger(list, progress);
  EXPECT_EQ(merger.MergeElements(e, true), TMergeOutcome::Added);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(OmmTest, TheTwoLineImportMatchesAlphaFiveAndFiveDigitNumbersAlike) {
  // The same object under its five-digit-padded and Alpha-5 forms.
  ASSERT_EQ(ImportOmmText(Message("BIG ONE", 100000), list, progress).added, 1);
  EXPECT_EQ(list.SatAt(0)->elements.Catalog.Str(), "A0000");
  // Epoch 24002.0 is 2 January 2024, a day after the stored set, so the match leads to an update
  // and the epoch moves from 19723 to 19724.
  Put("tle.txt", Text({"RENAMED", "1 A0000U 24001A   24002.00000000  .00000000  00000-0  00000-0 0  9990",
                       "2 A0000  53.0000   0.0000 0010000   0.0000   0.0000 15.00000000    10"}));
  TImportResult r = ImportTwoLineFile("tle.txt", list, progress);
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(SatNames(list), std::vector<std::string>{"BIG ONE"});
  ASSERT_NE(list.SatAt(0)->Published(), nullptr);
  EXPECT_EQ(list.SatAt(0)->Published()->catalogNumber, 100000u);
  EXPECT_NEAR(list.SatAt(0)->elements.Epoch, 19724, 1e-9);
}

// The shipped samples hold the same twelve sets both ways: the catalog
// fields agree, "07530" for AO-07, as the two-line files write it.
TEST_F(OmmTest, TheSampleMessageGivesTheCatalogFieldsOfTheSampleTwoLineFile) {
  const std::string samples = std::string(OWT_SOURCE_DIR) + "/data/samples/";
  TSatCollection twoLine{200, 10};
  ASSERT_EQ(ImportTwoLineFile(samples + "tle.txt", twoLine, progress).added, 12);
  ASSERT_EQ(ImportOmmFile(samples + "elements.xml", list, progress).added, 12);
  for (int i = 0; i < twoLine.Count(); ++i) {
    // Looked up by name, so the two files need not list the satellites in the same order.
    const TSatellite* omm = list.FindName(twoLine.SatAt(i)->elements.Name.Str());
    ASSERT_NE(omm, nullptr) << twoLine.SatAt(i)->elements.Name.Str();
    EXPECT_EQ(omm->elements.Catalog.Str(), twoLine.SatAt(i)->elements.Catalog.Str()) << omm->elements.Name.Str();
  }
  EXPECT_EQ(list.FindName("AO-07")->elements.Catalog.Str(), "07530");
}

// A file refused whole says why, not that nothing was added.
TEST_F(OmmTest, AFileRefusedWholeSaysWhy) {
  struct TCase {
    const char* what;
    std::string text;
    std::vector<std::string> box;
  };
  const std::string message = owttest::ReadFile(std::string(OWT_SOURCE_DIR) + "/data/samples/elements.xml");
  // Cuts off the sample's own XML declaration so that a case can put another one with a document
  // type in front. The rest is the good sample, so the document type alone must cause the refusal.
  const std::string afterDeclaration = message.substr(message.find("?>") + 2);
  // Each box is the expected message line by line, with the file name last. The random bytes are
  // given with their length, 9, because they contain a zero byte at which a plain C string would
  // end after three.
  const TCase cases[] = {
      {"a document type", "<?xml version=\"1.0\"?><!DOCTYPE ndm>" + afterDeclaration,
       {"Import cancelled.", "The file declares a document type", "(DTD, entities), which is refused:", "set.xml"}},
      {"entities", "<?xml version=\"1.0\"?><!DOCTYPE ndm [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><ndm>&b;</ndm>",
       {"Import cancelled.", "The file declares a document type", "(DTD, entities), which is refused:", "set.xml"}},
      {"a web page", "<!DOCTYPE html><html><body>Not found</body></html>",
       {"Import cancelled.", "The file is an HTML or XML page,", "not an element file:", "set.xml"}},
      {"random bytes", std::string("\x89\x13\xFE\x00\x7Fzq\x01\x02", 9),
       {"Import cancelled.", "The file holds no element message", "(OMM in XML, JSON or CSV):", "set.xml"}},
      {"XML cut short", message.substr(0, message.size() / 2),
       {"Import cancelled.", "The file holds no element message", "(OMM in XML, JSON or CSV):", "set.xml"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    Put("set.xml", c.text);
    const TImportResult r = ImportOmmFile("set.xml", list, progress);
    EXPECT_EQ(ClosingMessages(r, "set.xml", TImportList::Satellites), std::vector<std::vector<std::string>>{c.box});
    EXPECT_EQ(list.Count(), 0);
  }
  // Over 64 MiB (a sparse file: nothing is written).
  Put("big.xml", "");
  // One byte over the limit is the smallest size to be refused. The file reads as zeros, which
  // hold no message either, so the expected words also show that size is reported ahead of
  // content.
  std::filesystem::resize_file("big.xml", kMaxOmmFileBytes + 1);
  const TImportResult big = ImportOmmFile("big.xml", list, progress);
  EXPECT_EQ(ClosingMessages(big, "big.xml", TImportList::Satellites),
            (std::vector<std::vector<std::string>>{{"Import cancelled.", "The file is too large to be",
                                                    "an element file:", "big.xml"}}));
}

}  // namespace

namespace {

// Names as the databases hold them (CP437 bytes, no control characters),
// whatever the message's text holds.
TEST_F(OmmTest, NamesAreTakenIntoTheDatabasesCharacterSet) {
  // Only the control bytes go, so the visible rest of a terminal sequence, such as [2J, stays in
  // the name. Valid UTF-8 is converted, with ? for what CP437 lacks; bytes that form no valid
  // character are kept one by one. Letters are upper-cased too, hence [31M.
  struct TCase {
    const char* what;
    bool json;         // else CSV, which passes any byte on as it is
    std::string name;  // OBJECT_NAME as the text holds it
    std::string stored;
  } cases[] = {
      {"escape and bell dropped", true, "ISS\\u001b[2J\\u0007 X", "ISS[2J X"},
      {"raw escape dropped", false, "ISS\x1b[31m", "ISS[31M"},
      {"a letter CP437 has", true, "CAF\xC3\xA9", "CAF\x82"},
      {"a C1 control dropped", true, "A\xC2\x85Z", "AZ"},
      {"a character CP437 lacks", true, "SAT \xE4\xB8\xAD", "SAT ?"},
      {"a byte that is no UTF-8 stays itself", false, "CAF\xE9 1", "CAF\xE9 1"},
      {"an overlong form is no character", false, "A\xC0\xAF", "A\xC0\xAF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use catalog number 44714, so in a shared list the later ones would match the first
    // entry and not be added.
    TSatCollection fresh(200, 10);
    // The CSV form leaves the name unquoted, so a name for it must hold no comma.
    const std::string text =
        c.json ? "{\"OBJECT_NAME\":\"" + c.name +
                     "\",\"EPOCH\":\"2024-001T00:00:00Z\",\"MEAN_MOTION\":15.06,\"ECCENTRICITY\":1e-4,"
                     "\"INCLINATION\":53,\"RA_OF_ASC_NODE\":0,\"ARG_OF_PERICENTER\":0,\"MEAN_ANOMALY\":0,"
                     "\"NORAD_CAT_ID\":44714}"
               : "OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
                 "MEAN_ANOMALY,NORAD_CAT_ID\n" +
                     c.name + ",2024-01-01T00:00:00,15.06,0.0001,53,0,0,0,44714\n";
    ASSERT_EQ(ImportOmmText(text, fresh, progress).added, 1);
    EXPECT_EQ(SatNames(fresh), std::vector<std::string>{c.stored});
  }
}

// A name that holds a tag refuses the whole text, as a two-line file with
// one is refused: it is a web page's, not a satellite's.
TEST_F(OmmTest, ANameWithMarkupRefusesTheText) {
  // Ends just before the catalog number, so that each set can add its own and close the object.
  const std::string set = ",\"EPOCH\":\"2024-001T00:00:00Z\",\"MEAN_MOTION\":15.06,\"ECCENTRICITY\":1e-4,"
                          "\"INCLINATION\":53,\"RA_OF_ASC_NODE\":0,\"ARG_OF_PERICENTER\":0,\"MEAN_ANOMALY\":0,"
                          "\"NORAD_CAT_ID\":";
  // The good set comes first: if sets were merged as they are read, it would already be in the
  // list when the tag turns up.
  const std::string json = "[{\"OBJECT_NAME\":\"GOOD\"" + set + "1},{\"OBJECT_NAME\":\"<B>XMARK</B>\"" + set + "2}]";
  TImportResult r = ImportOmmText(json, list, progress);
  EXPECT_TRUE(r.markupPage);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
