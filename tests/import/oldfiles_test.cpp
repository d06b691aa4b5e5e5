/*
 * Checks the importers for the binary satellite and observer files, ImportOldSatFile and
 * ImportOldSiteFile. Records are built byte by byte: TOldSat and TOldSite hold plausible values, a
 * test changes the fields it cares about, and SatRecord or SiteRecord lays them out in file order.
 * The bytes go to a scratch file, the importer merges them into a list, and the test compares the
 * counts, the names and the converted values. The last test instead runs the sample writer and
 * compares its files with the shipped ones.
 */
#include "common/text/real48.h"
#include "fixture.h"
#include "orbit/observer.h"
#include "tests/support/bytes.h"

namespace {

// File bytes written out field by field, as the record tables give them;
// reals in the old six-byte form, unused room in text fields as '?'.
class TRecordBytes : public owttest::TByteWriter<TRecordBytes> {
public:
  // A value the six-byte form cannot hold fails the test here, before it can look like an importer
  // error.
  TRecordBytes& Real(double v) {
    TReal48 b{};
    EXPECT_TRUE(DoubleToReal48(v, b));
    for (auto c : b) U8(c);
    return *this;
  }
  // Hides the base method of the same name to fix the filler. Filler that is not blank would show
  // up in a name if the importer read past the text's length.
  TRecordBytes& Str(const std::string& text, std::size_t room) { return TByteWriter::Str(text, room, '?'); }
};

struct TOldSat {
  // Angles are in degrees. The year and day give an epoch of 8766 + 9.5, as 1994 begins 8766 days
  // after 1970-01-01 and day 1 is January 1.
  std::string name = "AO-13";
  double catalog = 19216;
  std::uint16_t year = 94;
  double day = 10.5;
  double decay = -1e-6, incl = 57.0, node = 120.0, ecc = 0.7, perigee = 200.0, anomaly = 30.0;
  double motion = 2.097, rev = 4000, freq = 145.825;
};

std::string SatRecord(const TOldSat& s) {
  TRecordBytes b;
  b.Str(s.name, 20).Real(s.catalog).U16(s.year).Real(s.day);
  for (double v : {s.decay, s.incl, s.node, s.ecc, s.perigee, s.anomaly, s.motion, s.rev, s.freq}) b.Real(v);
  // 21 bytes of name with its length byte, 6 for the catalog number, 2 for the year, 6 for the day
  // and nine more reals of 6 each: 21 + 6 + 2 + 6 + 54 = 89. Records follow one another with
  // nothing between, so a wrong size would shift every later one.
  EXPECT_EQ(b.str().size(), 89u);
  return b.str();
}

struct TOldSite {
  std::string name = "Dayton";
  // Longitude counts positive to the west here, and the height is in metres. The unused field
  // holds a conspicuous number, so that reading it in place of a neighbour would spoil the
  // results.
  double westLongitude = 84.5, latitude = 39.8, unused = 12345, minElevation = 10, metres = 300;
};

std::string SiteRecord(const TOldSite& s) {
  TRecordBytes b;
  b.Str(s.name, 30);
  for (double v : {s.westLongitude, s.latitude, s.unused, s.minElevation, s.metres}) b.Real(v);
  // 31 bytes of name with its length byte, then five reals of 6: 31 + 30 = 61.
  EXPECT_EQ(b.str().size(), 61u);
  return b.str();
}

class OldFilesTest : public ImportTest {
protected:
  TSatCollection sats{200, 10};
  TSiteCollection sites{200, 10};
  TScriptedProgress progress;
};

TEST_F(OldFilesTest, SatelliteRecordFields) {
  TOldSat s;
  s.year = 1994;
  // Day 32.25 written out by hand: exponent 129 + 5, mantissa 2^-7.
  TRecordBytes b;
  // The exponent byte 0x86 is 134 = 129 + 5, and the 0x01 in the last byte adds 1/128, so the
  // value is 32 * (1 + 1/128) = 32.25. Bytes written by hand check the reading without leaning on
  // DoubleToReal48.
  b.Str(s.name, 20).Real(s.catalog).U16(s.year).Raw({0x86, 0, 0, 0, 0, 0x01});
  for (double v : {s.decay, s.incl, s.node, s.ecc, s.perigee, s.anomaly, s.motion, s.rev, s.freq}) b.Real(v);
  Put("objects.dat", b.str());
  TImportResult r = ImportOldSatFile("objects.dat", sats, progress);
  EXPECT_EQ(r.added, 1);
  ASSERT_EQ(sats.Count(), 1);
  const TSatellite& sat = *sats.SatAt(0);
  EXPECT_EQ(sat.elements.Name, "AO-13");
  EXPECT_EQ(sat.elements.Catalog, "19216");
  // 8766 + 32.25 - 1. The day is exact in binary, so no tolerance is needed here, while decimal
  // fractions such as 0.7 lose digits in six bytes.
  EXPECT_DOUBLE_EQ(sat.elements.Epoch, 8797.25);  // 1994-02-01 06:00
  EXPECT_NEAR(sat.elements.Inclination, 0.9948376736367679, 1e-11);
  EXPECT_NEAR(sat.elements.Eccentricity, 0.7, 1e-11);
  EXPECT_NEAR(sat.elements.MeanMotion, 2.097, 1e-11);
  EXPECT_NEAR(sat.elements.Decay, -1e-6, 1e-17);
  EXPECT_NEAR(sat.Freq1, 145.825, 1e-9);
  EXPECT_EQ(sat.Freq2, 0);
  EXPECT_EQ(sat.Active, 0);
}

TEST_F(OldFilesTest, YearsAndCatalogNumbers) {
  struct TCase {
    std::uint16_t year;
    double catalog;
    const char* catalogText;  // nullptr: the record is skipped
    double epoch;
  };
  // Two-digit and four-digit years are both taken, with 2037 the last one accepted here. Catalog
  // numbers become five characters: short ones are filled with blanks on the left, and 123456
  // keeps its first five digits.
  const std::vector<TCase> cases = {
      {94, 5398, " 5398", 8766 + 9.5},
      {1994, 123456, "12345", 8766 + 9.5},
      {2005, 7, "    7", 12784 + 9.5},
      {105, 7, nullptr, 0},  // neither two nor four digits
      {2037, 1, "    1", 24472 + 9.5},
      {5, 1, nullptr, 0},
      {69, 1, nullptr, 0},
      {2038, 1, nullptr, 0},
  };
  for (const TCase& c : cases) {
    TOldSat s;
    s.year = c.year;
    s.catalog = c.catalog;
    Put("objects.dat", SatRecord(s));
    TSatCollection fresh(200, 10);
    ImportOldSatFile("objects.dat", fresh, progress);
    if (c.catalogText == nullptr) {
      EXPECT_EQ(fresh.Count(), 0) << c.year;
      continue;
    }
    ASSERT_EQ(fresh.Count(), 1) << c.year;
    EXPECT_EQ(fresh.SatAt(0)->elements.Catalog, c.catalogText) << c.year;
    EXPECT_DOUBLE_EQ(fresh.SatAt(0)->elements.Epoch, c.epoch) << c.year;
  }
}

TEST_F(OldFilesTest, SatelliteMergeTakesTheFilesFrequency) {
  auto* listed = new TSatellite(NewSatElements(), 435.0, 2401.0, true);
  // Matches the file's "AO-13", since case and blanks do not count in names.
  listed->elements.Name = "ao - 13";
  sats.Insert(listed);
  auto* sameCatalog = new TSatellite(NewSatElements(), 0, 0, false);
  sameCatalog->elements.Name = "ZZZ";
  sameCatalog->elements.Catalog = "22222";
  sats.Insert(sameCatalog);

  TOldSat other;
  other.name = "NEW";
  other.catalog = 22222;
  TOldSat bad;
  bad.name = "NO ORBIT";
  // No revolutions per day gives no orbit, so the record is skipped though all its bytes are
  // there.
  bad.motion = 0;
  // Two whole records, one that makes no orbit, then half a record.
  Put("objects.dat", SatRecord(TOldSat{}) + SatRecord(other) + SatRecord(bad) + SatRecord(other).substr(0, 40));
  TImportResult r = ImportOldSatFile("objects.dat", sats, progress);
  EXPECT_EQ(r.read, 2);
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(r.added, 1);
  // The 2 skipped are the record without an orbit and the 40 bytes of 89 at the end. That piece
  // carries the name "NEW" in full, yet it does not count as another update.
  EXPECT_EQ(ClosingMessages(r, "objects.dat", TImportList::Satellites),
            (std::vector<std::vector<std::string>>{{"Import complete: 1 updated, 1 added, 2 skipped."}}));
  EXPECT_EQ(SatNames(sats), (std::vector<std::string>{"AO-13", "NEW", "ZZZ"}));
  // Unlike an AMSAT file, this format carries a frequency, so the listed one is replaced and the
  // second is cleared. Only the active mark survives from the listed entry.
  EXPECT_NEAR(listed->Freq1, 145.825, 1e-9);
  EXPECT_EQ(listed->Freq2, 0);
  EXPECT_EQ(listed->Active, 1);
  EXPECT_DOUBLE_EQ(sameCatalog->elements.MeanMotion, 14.0);
}

TEST_F(OldFilesTest, SiteRecordFields) {
  Put("observer.dat", SiteRecord(TOldSite{}));
  TImportResult r = ImportOldSiteFile("observer.dat", sites, progress);
  EXPECT_EQ(r.added, 1);
  ASSERT_EQ(sites.Count(), 1);
  const TSite& site = *sites.SiteAt(0);
  EXPECT_EQ(site.Name, "Dayton");
  // The site is stored as an earth-fixed position; converting back gives latitude and longitude in
  // radians, east positive, and the height in kilometres.
  TVector g = FixedToGeodetic(site.FixedPos);
  EXPECT_NEAR(g.x, 0.6946410422937431, 1e-9);   // 39.8 degrees north
  EXPECT_NEAR(g.y, -1.4748032179352084, 1e-9);  // 84.5 degrees west
  EXPECT_NEAR(g.z, 0.3, 1e-6);                  // 300 metres
  EXPECT_NEAR(site.MinElevation, 0.17453292519943295, 1e-11);
  EXPECT_EQ(site.Active, 0);
}

TEST_F(OldFilesTest, SiteMergeKeepsActiveAndTheListKeepsItsLimit) {
  auto* listed = new TSite("DAYTON", TVector{0, 0, 0}, 0, true);
  sites.Insert(listed);
  // With "DAYTON" this makes 200, the list's limit.
  for (int i = 0; i < 199; ++i) sites.Insert(new TSite(Numbered("S", 100 + i), TVector{0, 0, 0}, 0, false));
  TOldSite far;
  far.name = "Elsewhere";
  TOldSite beyond;
  beyond.name = "Beyond";
  // The number fits the six-byte form, but the importer does not accept such a height; the record
  // is missing from the 2 read below.
  beyond.metres = 1e12;
  // The record that finds no room comes first, so the update of Dayton shows that the run goes on
  // after a drop.
  Put("observer.dat", SiteRecord(far) + SiteRecord(TOldSite{}) + SiteRecord(beyond));
  TImportResult r = ImportOldSiteFile("observer.dat", sites, progress);
  EXPECT_EQ(r.read, 2);
  EXPECT_EQ(r.updated, 1);
  EXPECT_EQ(r.dropped, 1);
  EXPECT_EQ(sites.Count(), 200);
  EXPECT_EQ(listed->Name, "Dayton");
  EXPECT_EQ(listed->Active, 1);
  EXPECT_NEAR(FixedToGeodetic(listed->FixedPos).z, 0.3, 1e-6);
  auto boxes = ClosingMessages(r, "observer.dat", TImportList::Sites);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (std::vector<std::string>{"Import Terminated.", "Site Database Full"}));
}

TEST_F(OldFilesTest, MissingFilesAndEsc) {
  TImportResult r = ImportOldSatFile("objects.dat", sats, progress);
  EXPECT_EQ(ClosingMessages(r, "objects.dat", TImportList::Satellites)[0],
            (std::vector<std::string>{"Import cancelled.", "COULDN'T FIND THE FILE", "objects.dat"}));
  // 2 is also what TLineSource::Open returns for a missing file.
  EXPECT_EQ(ImportOldSiteFile("observer.dat", sites, progress).openError, 2);

  std::string three;
  for (const char* name : {"A", "B", "C"}) {
    TOldSat s;
    s.name = name;
    three += SatRecord(s);
  }
  Put("objects.dat", three);
  // Polls are counted over the whole life of the progress object, so this takes effect in the next
  // run only because the two runs without a file never polled.
  progress.escAtPoll = 1;
  r = ImportOldSatFile("objects.dat", sats, progress);
  EXPECT_TRUE(r.cancelled);
  // Esc at the first poll still leaves the first record in the list.
  EXPECT_EQ(SatNames(sats), (std::vector<std::string>{"A"}));
}

}  // namespace

namespace {

// The shipped samples are what the writer makes of the sample elements and
// sites, and the importers read back what was written.
TEST_F(OldFilesTest, SampleFilesComeFromTheWriterAndReadBack) {
  const std::string samples = std::string(OWT_SOURCE_DIR) + "/data/samples";
  std::string tool = std::string(OWT_BINARY_DIR) + "/tools/oldsamples/oldsamples";
  // The writer is a separate program, so a build without it skips this test instead of failing.
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "oldsamples not built";
  // The quotes keep paths with blanks whole. The program writes into the current directory, which
  // is the scratch directory, so the shipped samples stay as they are.
  ASSERT_EQ(std::system(("'" + tool + "' '" + samples + "' >/dev/null").c_str()), 0);
  for (const char* file : {"objects.dat", "observer.dat"})
    EXPECT_EQ(owttest::ReadFile(file), owttest::ReadFile(samples + "/" + file)) << file << " differs: rerun oldsamples";

  TImportResult r = ImportOldSatFile(samples + "/objects.dat", sats, progress);
  EXPECT_EQ(r.added, 4);
  EXPECT_EQ(r.unreadable, 0);
  TSatCollection fromTle(200, 10);
  ImportTwoLineFile(samples + "/tle.txt", fromTle, progress);
  for (int i = 0; i < sats.Count(); ++i) {
    const TSatellite& sat = *sats.SatAt(i);
    const TSatellite* t = fromTle.FindName(sat.elements.Name.View());
    ASSERT_NE(t, nullptr) << sat.elements.Name.Str();
    // The number as the earlier versions kept it: no leading zeros.
    EXPECT_EQ(sat.elements.Catalog, OldCatalogText(std::stod(t->elements.Catalog.Str())));
    EXPECT_GT(sat.Freq1, 100);
    // Six-byte reals hold about twelve digits.
    for (auto f : {&TSatElements::Epoch, &TSatElements::Inclination, &TSatElements::AscNode,
                   &TSatElements::Eccentricity, &TSatElements::ArgPerigee, &TSatElements::MeanAnomaly,
                   &TSatElements::MeanMotion, &TSatElements::Decay, &TSatElements::Revolution})
      EXPECT_NEAR(sat.elements.*f, t->elements.*f, 1e-9 * (1 + std::fabs(t->elements.*f))) << sat.elements.Name.Str();
  }

  r = ImportOldSiteFile(samples + "/observer.dat", sites, progress);
  EXPECT_EQ(SiteNames(sites), (std::vector<std::string>{"Cape Town", "Dayton", "Reykjavik"}));
  TVector dayton = FixedToGeodetic(sites.FindName("Dayton")->FixedPos);
  EXPECT_NEAR(dayton.x / kRad, 39.7589, 1e-6);
  EXPECT_NEAR(dayton.y / kRad, -84.1916, 1e-6);  // written west-positive, read east-positive
  EXPECT_NEAR(dayton.z, 0.240, 1e-6);
  EXPECT_NEAR(sites.FindName("Dayton")->MinElevation / kRad, 5, 1e-9);
}

}  // namespace

