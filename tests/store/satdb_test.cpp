/*
 * Checks the satellite database: what is read from msats.dat into MasterSatList, what is written
 * back, and how the active list is drawn from it. The helpers build files byte by byte,
 * independently of the program's own writer, so a shared mistake in reading and writing can't
 * hide. Tests put such bytes in the scratch directory, read them, look at the global list and
 * often save it again. What the last read met matters to the next save: it decides whether the
 * file is backed up first, replaced or left alone.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "fixture.h"

namespace {

// The values of one record, with defaults that the reader accepts unchanged, so a test names only
// the fields it cares about.
struct TSatFields {
  std::string name;
  std::string catalog = "12345";
  double epoch = 8500.25, incl = 1.0, node = 2.0, ecc = 0.01, perigee = 3.0, anomaly = 4.0;
  double motion = 14.5, decay = 1e-5, rev = 1234;
  std::uint8_t active = 0, stateValid = 0;
  double freq1 = 145.8, freq2 = 435.1;
  int nameLength = -1;  // a length byte other than the name's own
};

// One record exactly as the table lays it out: type key 1500, then the
// 215 data bytes. The filler after each text is deliberately not zero.
TBytes SatRecord(const TSatFields& f) {
  TBytes b;
  // Each text takes a length byte and its full width, so the data adds up to 31 + 6 + 9 * 8 + 1 +
  // 88 + 1 + 16 = 215 bytes, and 217 with the key. The filler shows up a reader that goes past the
  // length byte.
  b.U16(1500).Str(f.name, 30, 'x', f.nameLength).Str(f.catalog, 5, 'y');
  for (double v : {f.epoch, f.incl, f.node, f.ecc, f.perigee, f.anomaly, f.motion, f.decay, f.rev}) b.Dbl(v);
  b.U8(f.active);
  // Eleven different values, so that a swapped field is noticed: index 8 is the velocity's z at
  // 4.0 and index 10 the time at 5.0.
  for (int i = 0; i < 11; ++i) b.Dbl(0.5 * i);  // the 88-byte state
  b.U8(f.stateValid).Dbl(f.freq1).Dbl(f.freq2);
  return b;
}

// An 8-byte header of key, count, limit and delta, then the records and one closing byte: three
// satellites make 8 + 3 * 217 + 1 = 660. A count of -1 means the true number; another value lets
// the header disagree with the records that follow.
TBytes SatFile(const std::vector<TSatFields>& sats, int count = -1, std::uint16_t limit = 200) {
  TBytes b;
  b.U16(1300).U16(static_cast<std::uint16_t>(count < 0 ? sats.size() : count)).U16(limit).U16(10);
  for (const TSatFields& f : sats) b.Raw(SatRecord(f).str());
  b.U8(0);
  return b;
}

std::vector<std::string> Names(const TSatCollection& c) {
  std::vector<std::string> n;
  for (int i = 0; i < c.Count(); ++i) n.push_back(c.SatAt(i)->elements.Name.Str());
  return n;
}

using V = std::vector<std::string>;
using SatDbTest = StoreTest;

TEST_F(SatDbTest, ThreeSatelliteFileMatchesTheLayoutBothWays) {
  TSatFields a{.name = "AO-10"}, b{.name = "FO-20", .active = 1}, c{.name = "UO-11", .stateValid = 1};
  // The names stand in byte order already. The list sorts what it takes in, so any other order
  // would be written back differently and fail the last comparison.
  TBytes file = SatFile({a, b, c});
  ASSERT_EQ(file.size(), 660u);
  Put("msats.dat", file.str());

  ASSERT_EQ(LoadSatellites(), 0);
  ASSERT_EQ(Names(*MasterSatList), (V{"AO-10", "FO-20", "UO-11"}));
  const TSatellite& s = *MasterSatList->SatAt(1);
  EXPECT_EQ(s.elements.Catalog.Str(), "12345");
  EXPECT_EQ(s.elements.Epoch, 8500.25);
  EXPECT_EQ(s.elements.Inclination, 1.0);
  EXPECT_EQ(s.elements.AscNode, 2.0);
  EXPECT_EQ(s.elements.Eccentricity, 0.01);
  EXPECT_EQ(s.elements.ArgPerigee, 3.0);
  EXPECT_EQ(s.elements.MeanAnomaly, 4.0);
  EXPECT_EQ(s.elements.MeanMotion, 14.5);
  EXPECT_EQ(s.elements.Decay, 1e-5);
  EXPECT_EQ(s.elements.Revolution, 1234);
  EXPECT_EQ(s.Active, 1);
  EXPECT_EQ(s.State.Vel.z, 4.0);
  EXPECT_EQ(s.State.Time, 5.0);
  EXPECT_EQ(s.Freq1, 145.8);
  EXPECT_EQ(s.Freq2, 435.1);
  TSatState st;
  // The state's bytes are read either way, but GetState gives them out only when the record's flag
  // says they are valid, as it does for UO-11 below.
  EXPECT_FALSE(s.GetState(st));
  EXPECT_TRUE(MasterSatList->SatAt(2)->GetState(st));
  EXPECT_EQ(MasterSatList->Limit(), 200);
  EXPECT_EQ(MasterSatList->Delta(), 10);

  // Removed first, so that the bytes compared below can only come from this write.
  std::remove("msats.dat");
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  EXPECT_EQ(Bytes("msats.dat"), file.str());
}

TEST_F(SatDbTest, ByteOrderOfNamesAndNoSecondEqualName) {
  TSatElements e = NewSatElements();
  for (const char* n : {"ao13", "ZARYA", "Zarya", "AO13"}) {
    e.Name = n;
    ASSERT_TRUE(MasterSatList->Insert(new TSatellite(e, 0, 0, false)));
  }
  e.Name = "ZARYA";
  auto* second = new TSatellite(e, 1, 2, false);
  // Insert takes no ownership of a satellite it refuses, so the test deletes it itself.
  EXPECT_FALSE(MasterSatList->Insert(second));
  delete second;
  // Upper case sorts before lower case, at the second letter as well: ZARYA comes before Zarya.
  EXPECT_EQ(Names(*MasterSatList), (V{"AO13", "ZARYA", "Zarya", "ao13"}));
  EXPECT_EQ(MasterSatList->FindName("zarya")->elements.Name.Str(), "ZARYA");  // the first in list order
}

TEST_F(SatDbTest, FindNameIgnoresSpacesAndCaseOnly) {
  struct Case {
    const char* stored;
    bool found;
  } cases[] = {{"AO13", true}, {"ao13", true}, {"A O 1 3", true}, {"AO-13", false}};
  // The dash counts as a character, unlike a space, so AO-13 is not found by AO 13.
  for (const Case& c : cases) {
    TSatCollection list(10, 10);
    TSatElements e = NewSatElements();
    e.Name = c.stored;
    list.Insert(new TSatellite(e, 0, 0, false));
    EXPECT_EQ(list.FindName("AO 13") != nullptr, c.found) << c.stored;
  }
  TSatCollection empty(10, 10);
  EXPECT_EQ(empty.FindName("AO 13"), nullptr);
}

TEST_F(SatDbTest, NewSatelliteDefaults) {
  TSatElements e = NewSatElements();
  TSatellite s(e, 0, 0, false);
  EXPECT_EQ(e.Name.Str(), "");
  EXPECT_EQ(e.Catalog.Str(), "");
  EXPECT_EQ(e.Epoch, 8500.0);
  EXPECT_EQ(e.Eccentricity, 1e-9);
  EXPECT_EQ(e.MeanMotion, 14.0);
  EXPECT_EQ(e.Revolution, 1.0);
  EXPECT_EQ(e.Inclination + e.AscNode + e.ArgPerigee + e.MeanAnomaly + e.Decay, 0.0);
  EXPECT_EQ(s.StateValid, 0);
  // A new satellite has no valid state until one is computed, and computing it sets the flag that
  // GetState looks at.
  s.ComputeState(8500.0);
  TSatState st;
  ASSERT_TRUE(s.GetState(st));
  EXPECT_EQ(st.Time, 8500.0);
  // 6378 km is about the Earth's equatorial radius: the default elements must give an orbit above
  // the surface.
  EXPECT_GT(VecLen(st.Pos), 6378.0);
}

TEST_F(SatDbTest, MissingFileGivesInitErrorAndAnEmptyList) {
  EXPECT_EQ(LoadSatellites(), tv::stInitError);
  ASSERT_TRUE(MasterSatList);
  EXPECT_EQ(MasterSatList->Count(), 0);
  EXPECT_EQ(MasterSatList->Limit(), 200);
  ASSERT_TRUE(ActiveSatList);
  // A first start writes no database.
  EXPECT_EQ(WriteSatFile("msats.dat"), 0);
  EXPECT_FALSE(Exists("msats.dat"));
}

TEST_F(SatDbTest, DamagedFilesGiveAResultAndAConsistentList) {
  TSatFields a{.name = "AAA"}, b{.name = "BBB"}, c{.name = "CCC"};
  // Offsets follow from the 8-byte header and the 217-byte records. The cut at 8 + 217 + 100 falls
  // 100 bytes into the second record, so only AAA is whole; the changed type key sits at 8 + 217,
  // with the rest of the file taken up again two bytes later.
  const std::string good = SatFile({a, b, c}).str();
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    V names;
  } cases[] = {
      {"cut inside the second record", good.substr(0, 8 + 217 + 100), tv::stReadError, V{"AAA"}},
      {"cut inside the header", good.substr(0, 5), tv::stReadError, V{}},
      {"empty file", "", tv::stReadError, V{}},
      {"Count beyond the bytes", SatFile({a, b}, 1000).str(), tv::stReadError, V{"AAA", "BBB"}},
      {"negative Count", SatFile({}, 0xFFFF).str(), tv::stReadError, V{}},
      {"unregistered collection key", TBytes().U16(4321).Raw(good.substr(2)).str(), tv::stGetError, V{}},
      {"a site list under the name", TBytes().U16(1200).U16(0).U16(10).U16(10).U8(0).str(), tv::stGetError, V{}},
      {"an item of another type", good.substr(0, 8 + 217) + TBytes().U16(1400).str() + good.substr(8 + 219),
       tv::stGetError, V{"AAA"}},
      {"out of order and repeated", SatFile({c, a, c, b}).str(), 0, V{"AAA", "BBB", "CCC"}},
      {"limit and delta of zero", SatFile({a}, -1, 0).str(), 0, V{"AAA"}},
      {"an older file's tail after the end", good + "trailing junk", 0, V{"AAA", "BBB", "CCC"}},
      {"binary garbage", std::string("\x14\x05\xff\x7f\x00\x00\x01\x02garbage", 16), tv::stReadError, V{}},
  };
  // A read error means that the bytes ran out or the count made no sense, a get error that a type
  // key was not the one expected. Either way the list exists and holds the records read before the
  // trouble. Disorder and repeated names are no error: the list sorts them and keeps one of each.
  for (const Case& each : cases) {
    Put("msats.dat", each.bytes);
    EXPECT_EQ(ReadSatFile("msats.dat"), each.result) << each.what;
    ASSERT_TRUE(MasterSatList) << each.what;
    EXPECT_EQ(Names(*MasterSatList), each.names) << each.what;
    EXPECT_GT(MasterSatList->Delta(), 0) << each.what;
    MasterSatList.reset();
  }
}

TEST_F(SatDbTest, ImpossibleValuesInARecordBecomeDefaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Finite numbers can be impossible too: an eccentricity of 1.5, a negative mean motion or an
  // angle of 1e300 is replaced just as a NaN is. Flags other than 0 count as set and become 1.
  TSatFields bad{.name = "BAD", .epoch = nan, .incl = inf, .node = -inf, .ecc = 1.5, .perigee = 1e300,
                 .anomaly = nan, .motion = -3, .decay = inf, .rev = nan, .active = 7, .stateValid = 9,
                 .freq1 = nan, .freq2 = 1e300};
  // A length byte of 200 claims more than the field's 30 characters and must be cut down to them,
  // or the text would run into the catalog field.
  TSatFields longName{.name = std::string(30, 'L'), .nameLength = 200};
  Put("msats.dat", SatFile({bad, longName}).str());
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  ASSERT_EQ(MasterSatList->Count(), 2);
  const TSatellite& s = *MasterSatList->FindName("BAD");
  const TSatElements d = NewSatElements();
  EXPECT_EQ(s.elements.Epoch, d.Epoch);
  EXPECT_EQ(s.elements.Inclination, d.Inclination);
  EXPECT_EQ(s.elements.AscNode, d.AscNode);
  EXPECT_EQ(s.elements.Eccentricity, d.Eccentricity);
  EXPECT_EQ(s.elements.ArgPerigee, d.ArgPerigee);
  EXPECT_EQ(s.elements.MeanAnomaly, d.MeanAnomaly);
  EXPECT_EQ(s.elements.MeanMotion, d.MeanMotion);
  EXPECT_EQ(s.elements.Decay, d.Decay);
  EXPECT_EQ(s.elements.Revolution, d.Revolution);
  EXPECT_EQ(s.Freq1, 0);
  EXPECT_EQ(s.Freq2, 0);
  EXPECT_EQ(s.Active, 1);
  EXPECT_EQ(s.StateValid, 1);  // the state itself is finite
  EXPECT_EQ(MasterSatList->SatAt(1)->elements.Name.Str(), std::string(30, 'L'));
  // What is written back is consistent: the length byte fits the field.
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  // Skips the header, the first record and the second one's type key to reach its name length. BAD
  // sorts before the L's, so the long name is the second record.
  EXPECT_EQ(static_cast<std::uint8_t>(Bytes("msats.dat")[8 + 217 + 2]), 30);
}

TEST_F(SatDbTest, APartialReadKeepsTheFileAsItWasUnderABackupName) {
  std::vector<TSatFields> five;
  for (const char* n : {"AAA", "BBB", "CCC", "DDD", "EEE"}) five.push_back(TSatFields{.name = n});
  const std::string good = SatFile(five).str();
  std::vector<TSatFields> many;
  for (int i = 0; i < 205; ++i) many.push_back(TSatFields{.name = "SAT" + std::to_string(1000 + i)});
  const size_t kRecord = 217;
  struct Case {
    const char* what;
    std::string bytes;
    // Partial means that records stayed behind in the file. Unseen marks the cases where the
    // reading ended at the Count or at the list's limit with records still following, rather than
    // at a damaged one.
    bool partial, unseen;
    int kept;
  } cases[] = {
      {"read whole", good, false, false, 5},
      {"a bad type key in record 3", good.substr(0, 8 + 2 * kRecord) + TBytes().U16(1400).str() +
                                         good.substr(8 + 2 * kRecord + 2),
       true, false, 2},
      {"cut inside record 4", good.substr(0, 8 + 3 * kRecord + 50), true, false, 3},
      {"Count lowered from 5 to 3", SatFile(five, 3).str(), true, true, 3},
      {"205 records where a list keeps 200", SatFile(many, -1, 210).str(), true, true, 200},
  };
  for (const Case& c : cases) {
    // A backup left by the case before would push this one's name on to msats.b01.
    std::filesystem::remove("msats.bak");
    Put("msats.dat", c.bytes);
    ReadSatFile("msats.dat");
    const TPartialLoad load = SatFilePartialLoad();
    EXPECT_EQ(load.partial, c.partial) << c.what;
    EXPECT_EQ(load.unseen, c.unseen) << c.what;
    EXPECT_EQ(load.kept, c.kept) << c.what;
    EXPECT_EQ(load.backup, c.partial ? "msats.bak" : "") << c.what;
    TSatElements e = NewSatElements();
    e.Name = "ADDED";
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
    ASSERT_EQ(WriteSatFile("msats.dat"), 0) << c.what;
    EXPECT_EQ(std::filesystem::exists("msats.bak"), c.partial) << c.what;
    // The backup must equal the file as it was before the save, with the damage and the records
    // that were not read.
    if (c.partial) {
      EXPECT_EQ(Bytes("msats.bak"), c.bytes) << c.what;
    }
    // A second write has the backup already and leaves it as it is.
    ASSERT_EQ(WriteSatFile("msats.dat"), 0) << c.what;
    if (c.partial) {
      EXPECT_EQ(Bytes("msats.bak"), c.bytes) << c.what;
    }
    MasterSatList.reset();
  }
}

TEST_F(SatDbTest, AnEarlierBackupIsNeverWrittenOver) {
  Put("msats.bak", "an earlier backup");
  std::vector<TSatFields> three = {TSatFields{.name = "A"}, TSatFields{.name = "B"}, TSatFields{.name = "C"}};
  Put("msats.dat", SatFile(three, 2).str());
  ReadSatFile("msats.dat");
  // The Count of 2 leaves the third record behind. The backup's name is settled by the read,
  // though the file itself is made only by the save.
  EXPECT_EQ(SatFilePartialLoad().backup, "msats.b01");
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  EXPECT_EQ(Bytes("msats.bak"), "an earlier backup");
  EXPECT_EQ(Bytes("msats.b01"), SatFile(three, 2).str());
}

TEST_F(SatDbTest, OnlyAWriteOverThePartlyReadFileBacksItUp) {
  std::vector<TSatFields> three = {TSatFields{.name = "A"}, TSatFields{.name = "B"}, TSatFields{.name = "C"}};
  Put("msats.dat", SatFile(three, 2).str());
  Put("copy.dat", "an older copy");
  ReadSatFile("msats.dat");
  // Another file is no file the read left records of: it is written, and
  // nothing is copied anywhere.
  ASSERT_EQ(WriteSatFile("copy.dat"), 0);
  EXPECT_FALSE(std::filesystem::exists("msats.bak"));
  EXPECT_NE(Bytes("copy.dat"), "an older copy");
  ASSERT_EQ(WriteSatFile("MSATS.DAT"), 0);  // the same file by another spelling
  EXPECT_EQ(Bytes("msats.bak"), SatFile(three, 2).str());
}

TEST_F(SatDbTest, DecayKeepsTheEditorsRange) {
  // Both ends of -99 to 99 are allowed. A value outside becomes 0, the default, and is not drawn
  // in to the nearest end: 99.01 gives 0, not 99.
  const std::vector<std::pair<double, double>> cases = {{99, 99}, {-99, -99}, {10.5, 10.5}, {99.01, 0}, {-150, 0}};
  for (auto [stored, read] : cases) {
    Put("msats.dat", SatFile({TSatFields{.name = "ONE", .decay = stored}}).str());
    ASSERT_EQ(ReadSatFile("msats.dat"), 0) << stored;
    EXPECT_EQ(MasterSatList->SatAt(0)->elements.Decay, read) << stored;
    MasterSatList.reset();
  }
}

TEST_F(SatDbTest, AtMost200SatellitesAreTaken) {
  std::vector<TSatFields> many;
  for (int i = 0; i < 205; ++i) many.push_back(TSatFields{.name = "SAT" + std::to_string(1000 + i)});
  // The header's own limit of 210 would hold all 205, so the cut at 200 comes from the program and
  // not from the file.
  Put("msats.dat", SatFile(many, -1, 210).str());
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  EXPECT_EQ(MasterSatList->Count(), 200);
  // Numbering starts at 1000, so the 200th satellite is SAT1199.
  EXPECT_NE(MasterSatList->FindName("SAT1199"), nullptr);  // the first 200 of the file
  EXPECT_EQ(MasterSatList->FindName("SAT1200"), nullptr);
}

TEST_F(SatDbTest, LowMemoryRefusesToReadOrWrite) {
  const std::string file = SatFile({TSatFields{.name = "ONE"}}).str();
  Put("msats.dat", file);
  setenv("OWT_MEMAVAIL", "30100", 1);  // less than the file needs above the reserve
  EXPECT_EQ(LoadSatellites(), 999);
  EXPECT_EQ(MasterSatList->Count(), 0);
  // Nothing was read, so the empty list must not wipe the file out.
  unsetenv("OWT_MEMAVAIL");
  // The save reports success though it writes nothing, because the empty list comes from a refused
  // read and not from the user's deletions.
  EXPECT_EQ(WriteSatFile("msats.dat"), 0);
  EXPECT_EQ(Bytes("msats.dat"), file);

  // A successful read makes the list stand for the file again, so the next save is a real one and
  // can fail for lack of memory.
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  TSatElements e = NewSatElements();
  e.Name = "TWO";
  MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  setenv("OWT_MEMAVAIL", "30000", 1);
  EXPECT_EQ(WriteSatFile("msats.dat"), 999);
  EXPECT_EQ(Bytes("msats.dat"), file);
}

TEST_F(SatDbTest, DeletingEverySatelliteEmptiesTheFile) {
  Put("msats.dat", SatFile({TSatFields{.name = "ONE"}, TSatFields{.name = "TWO"}}).str());
  ASSERT_EQ(LoadSatellites(), 0);
  MasterSatList->FreeAll();
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  // Here the empty list follows a good read, so it is written: nine bytes, a header with a count
  // of 0 and the closing byte.
  EXPECT_EQ(Bytes("msats.dat"), TBytes().U16(1300).U16(0).U16(200).U16(10).U8(0).str());
  ASSERT_EQ(LoadSatellites(), 0);
  EXPECT_EQ(MasterSatList->Count(), 0);
}

TEST_F(SatDbTest, SavingReplacesTheWholeFileOrNothing) {
  std::vector<TSatFields> five;
  for (const char* n : {"A", "B", "C", "D", "E"}) five.push_back(TSatFields{.name = n});
  Put("msats.dat", SatFile(five).str());
  ASSERT_EQ(LoadSatellites(), 0);
  // The higher index goes first, since removing an item moves those behind it down.
  MasterSatList->AtFree(4);
  MasterSatList->AtFree(3);
  // The shorter list leaves no tail of the longer file behind it.
  ASSERT_EQ(WriteSatFile("msats.dat"), 0);
  const std::string three = Bytes("msats.dat");
  EXPECT_EQ(three.size(), 660u);

  // A disk that fills half way: the old file stays byte for byte.
  TSatElements e = NewSatElements();
  // 103 satellites need 8 + 103 * 217 + 1 = 22360 bytes, far beyond the 4096 allowed below, so the
  // write must break off part of the way.
  for (int i = 0; i < 100; ++i) {
    e.Name = "NEW" + std::to_string(i);
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  }
  int result = 0;
  int dosError = 0;
  {
    TFileSizeLimit limit(4096);
    result = WriteSatFile("msats.dat", &dosError);
  }
  EXPECT_EQ(result, tv::stWriteError);
  EXPECT_EQ(dosError, 101);  // disk write error
  EXPECT_EQ(Bytes("msats.dat"), three);
  // The failed save leaves no temporary file behind either.
  EXPECT_EQ(Entries(), "msats.dat;");

  // A directory that does not exist cannot take the file.
  EXPECT_EQ(WriteSatFile("nodir\\msats.dat", &dosError), tv::stInitError);
  EXPECT_EQ(dosError, 3);  // path not found
}

TEST_F(SatDbTest, ActiveListFromNamesAndPrimary) {
  TSatElements e = NewSatElements();
  for (const char* n : {"AO-10", "FO-20", "UO-11", "RS-10"}) {
    e.Name = n;
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  }
  tv::TStringCollection names(10, 1);
  names.InsertStr("ao-10");
  names.InsertStr("u o-1 1");
  names.InsertStr("NOSUCH");
  // Selecting sets the Active marks in the master list, and BuildActive then gathers the marked
  // satellites and the primary one. A name that is not in the database is passed over.
  SelectByNames(*MasterSatList, names);
  for (int i = 0; i < MasterSatList->Count(); ++i) MasterSatList->SatAt(i)->StateValid = 1;
  InvalidateStates(*MasterSatList);
  BuildActive(*MasterSatList, *ActiveSatList, "RS10");  // not found: no-space, no-dash rule
  EXPECT_EQ(Names(*ActiveSatList), (V{"AO-10", "UO-11"}));
  // Emptying the active list leaves the marks alone, so the next build finds AO-10 and UO-11 again
  // and adds the primary, which needs no mark.
  ClearActive(*ActiveSatList);
  BuildActive(*MasterSatList, *ActiveSatList, "rs-10");
  EXPECT_EQ(Names(*ActiveSatList), (V{"AO-10", "RS-10", "UO-11"}));
  // FO-20 is not active, which shows that the states of the whole master list were made invalid
  // and not only those in use.
  EXPECT_EQ(MasterSatList->FindName("FO-20")->StateValid, 0);
  ClearActive(*ActiveSatList);
  DeselectAll(*MasterSatList);
  EXPECT_EQ(ActiveSatList->Count(), 0);
  EXPECT_EQ(MasterSatList->Count(), 4);  // borrowed, not destroyed
  for (int i = 0; i < MasterSatList->Count(); ++i) EXPECT_EQ(MasterSatList->SatAt(i)->Active, 0);
}

}  // namespace

namespace {

TEST_F(SatDbTest, ActiveSatellitesAreTheNamedAndTheMarkedInListOrderAndNothingIsMarked) {
  TSatElements e = NewSatElements();
  // FO-20 alone carries a mark and is not among the names below, so it can only be chosen by its
  // mark, and the others only by name.
  for (auto [name, marked] : {std::pair{"UO-11", false}, {"AO-10", false}, {"FO-20", true}, {"RS-10", false}}) {
    e.Name = name;
    MasterSatList->Insert(new TSatellite(e, 0, 0, marked));
  }
  tv::TStringCollection names(10, 1);
  names.InsertStr("u o-1 1");  // the name rule: spaces and case do not count
  names.InsertStr("ao-10");
  names.InsertStr("AO-10 ");   // the same satellite twice
  names.InsertStr("NOSUCH");
  std::vector<std::string> chosen;
  for (const TSatellite* sat : ActiveSatellites(*MasterSatList, names)) chosen.push_back(sat->elements.Name.Str());
  EXPECT_EQ(chosen, (V{"AO-10", "FO-20", "UO-11"}));
  // AO-10 and UO-11 were chosen by name, yet their marks stay 0: unlike SelectByNames, this way of
  // choosing leaves the master list unchanged.
  std::vector<int> marks;
  for (int i = 0; i < MasterSatList->Count(); ++i) marks.push_back(MasterSatList->SatAt(i)->Active);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 0, 0}));  // AO-10 FO-20 RS-10 UO-11 as they were
  // Without names only the marked FO-20 is left.
  EXPECT_TRUE(ActiveSatellites(*MasterSatList, tv::TStringCollection(1, 1)).size() == 1);
}

// The one maker of the master lists keeps a list that exists and makes one
// with the files' capacity where there is none.
TEST_F(SatDbTest, MasterSatsIsMadeOnceAndNewMasterSatsStartsEmpty) {
  // The fixture's start has made a list already; it must go before the case without one can be
  // tried.
  MasterSatList.reset();
  TSatCollection& made = MasterSats();
  EXPECT_EQ(&made, MasterSatList.get());
  EXPECT_EQ(made.Limit(), kListLimit);
  made.Insert(new TSatellite(NewSatElements(), 0, 0, false));
  // The same address and the satellite still in it show that a second call neither replaces nor
  // empties the list.
  EXPECT_EQ(&MasterSats(), &made);
  EXPECT_EQ(MasterSats().Count(), 1);
  // This call, in contrast, gives an empty master list although one with a satellite was there.
  EXPECT_EQ(NewMasterSats().Count(), 0);
  EXPECT_EQ(MasterSatList->Count(), 0);
}

}  // namespace
