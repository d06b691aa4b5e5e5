// msats.ext: what the records have no room for, kept in step with msats.dat.
#include <algorithm>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "store/companion.h"

namespace {

TSatElements Set(const std::string& name, const std::string& catalog, double meanMotion) {
  TSatElements e = NewSatElements();
  e.Name = name;
  e.Catalog = catalog;
  e.Epoch = 19723.5;
  e.Inclination = 0.9;
  e.Eccentricity = 0.0006703;
  e.MeanMotion = meanMotion;
  e.Decay = 0.00016717;
  return e;
}

TPublishedSet Published(double bstar, std::uint32_t catalog) {
  TPublishedSet p;
  p.catalogNumber = catalog;
  p.bstar = bstar;
  p.meanMotionDot = 0.00016717;
  p.meanMotionDdot = -1.5e-12;
  p.epochYear = 2024;
  p.epochDay = 1.5;
  return p;
}

class CompanionTest : public StoreTest {
protected:
  // Two imported satellites and one typed in by hand.
  void Fill() {
    for (auto [name, cat, n] : {std::tuple{"ISS", "25544", 15.5}, std::tuple{"NOAA 19", "33591", 14.1},
                                std::tuple{"HAND", "99999", 13.0}}) {
      auto* sat = new TSatellite(Set(name, cat, n), 0, 0, false);
      MasterSatList->Insert(sat);
      // HAND is left without a set. ISS gets 1e-4 and NOAA 19 gets -2.5e-5, so a set handed to the
      // wrong satellite, or a lost sign, shows up.
      if (std::string(name) != "HAND") AttachPublished(*sat, Published(name[0] == 'I' ? 1e-4 : -2.5e-5, std::stoul(cat)));
    }
  }
  const TSatellite* Sat(const std::string& name) { return MasterSatList->FindName(name); }
  // The directory's entries in name order.
  std::string Sorted() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch_.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& n : names) all += n + ";";
    return all;
  }
};

TEST_F(CompanionTest, WrittenAndReadWithTheDatabase) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  ASSERT_TRUE(Exists("msats.ext"));
  EXPECT_EQ("msats.dat;msats.ext;", Sorted());  // no stray temporaries
  // The list is built anew from the files here, so what Published() returns below has been through
  // msats.ext. Satellites are looked up again by name, not kept as pointers across the load.
  ASSERT_EQ(0, LoadSatellites());
  ASSERT_NE(nullptr, Sat("ISS")->Published());
  EXPECT_EQ(Published(1e-4, 25544), *Sat("ISS")->Published());
  EXPECT_EQ(Published(-2.5e-5, 33591), *Sat("NOAA 19")->Published());
  EXPECT_EQ(nullptr, Sat("HAND")->Published());
}

TEST_F(CompanionTest, TheDatabaseKeepsItsBytes) {
  // msats.dat is the same whether its satellites have published sets or not.
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  std::string with = Bytes(kSatFileName);
  for (int i = 0; i < MasterSatList->Count(); ++i) DetachPublished(*MasterSatList->SatAt(i));
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  EXPECT_EQ(with, Bytes(kSatFileName));
}

TEST_F(CompanionTest, BelongsOnlyWhileTheElementsAreThoseImported) {
  Fill();
  TSatellite* iss = MasterSatList->FindName("ISS");
  // A hand edit of one element.
  iss->elements.MeanAnomaly += 1e-9;
  // Published() compares the present elements with those the set came with, so a change as small
  // as 1e-9 is enough to make it answer null.
  EXPECT_EQ(nullptr, iss->Published());
  // A copy under a new name.
  TSatellite copy = *MasterSatList->FindName("NOAA 19");
  // Copying a satellite takes its set along; the name is one of the compared elements, so renaming
  // the copy below parts it from the set.
  EXPECT_NE(nullptr, copy.Published());
  copy.elements.Name = "NOAA 19 COPY";
  EXPECT_EQ(nullptr, copy.Published());
  MasterSatList->Insert(new TSatellite(copy));
  // Sets that no longer match are left out of this write, so the reload finds one for the
  // untouched NOAA 19 only.
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  ASSERT_EQ(0, LoadSatellites());
  EXPECT_EQ(nullptr, Sat("ISS")->Published());
  EXPECT_EQ(nullptr, Sat("NOAA 19 COPY")->Published());
  EXPECT_NE(nullptr, Sat("NOAA 19")->Published());
  // Undoing the edit does not bring it back: the file no longer holds it.
  MasterSatList->FindName("ISS")->elements.MeanAnomaly -= 1e-9;
  EXPECT_EQ(nullptr, Sat("ISS")->Published());
}

TEST_F(CompanionTest, DeletedSatellitesLeaveTheFileAndAnEmptiedDatabaseEmptiesIt) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  std::string full = Bytes("msats.ext");
  MasterSatList->Free(MasterSatList->FindName("ISS"));
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  EXPECT_LT(Bytes("msats.ext").size(), full.size());
  ASSERT_EQ(0, LoadSatellites());
  EXPECT_EQ(nullptr, Sat("ISS"));
  EXPECT_NE(nullptr, Sat("NOAA 19")->Published());
  MasterSatList->FreeAll();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  ASSERT_EQ(0, LoadSatellites());
  EXPECT_EQ(0, MasterSatList->Count());
  // A msats.ext that already exists is kept, though no satellite is left; a new one is not made
  // for a database without sets, as the next test shows.
  EXPECT_TRUE(Exists("msats.ext"));
}

TEST_F(CompanionTest, NoPublishedSetsMakeNoNewFile) {
  MasterSatList->Insert(new TSatellite(Set("HAND", "1", 14), 0, 0, false));
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  EXPECT_EQ("msats.dat;", Sorted());
}

// A damaged file gives the records whose own check still holds, says so,
// and is kept as it was under a backup name before it is replaced.
TEST_F(CompanionTest, ADamagedFileKeepsWhatIsWholeAndIsBackedUp) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  const std::string good = Bytes("msats.ext");
  const std::size_t kHeader = 14, kRecord = 2 + 4 + 147;
  ASSERT_EQ(kHeader + 2 * kRecord + 4, good.size());
  auto flipped = [&](std::size_t at) {
    std::string b = good;
    b[at] ^= 0x10;
    return b;
  };
  // The same file as version 1 wrote it: records without their own check.
  std::string v1 = good.substr(0, 8) + TBytes().U16(1).str() + good.substr(10, 4);
  for (std::size_t r = 0; r < 2; ++r)
    v1 += TBytes().U16(147).str() + good.substr(kHeader + r * kRecord + 6, 147);
  v1 += "crc!";
  struct Case {
    const char* what;
    std::string bytes;
    int kept;  // satellites that keep their published sets
  } cases[] = {
      {"empty", "", 0},
      {"cut in the header", good.substr(0, 10), 0},
      {"two bytes cut", good.substr(0, good.size() - 2), 2},
      {"cut in the second record", good.substr(0, kHeader + kRecord + 50), 1},
      {"one byte flipped in the first record", flipped(kHeader + 40), 1},
      {"one byte flipped in the first record's length", flipped(kHeader), 1},
      {"a record count beyond reason", [&] {
         std::string b = good;
         b[10] = b[11] = b[12] = b[13] = '\xFF';
         return b;
       }(), 2},
      {"another kind of file", "NOTMSATS" + std::string(300, 'x'), 0},
      {"damaged, of version 1", v1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"msats.ebk", "msats.e01"}) std::filesystem::remove(name);
    Put("msats.ext", c.bytes);
    EXPECT_EQ(0, LoadSatellites());  // the database itself reads as ever
    ASSERT_EQ(3, MasterSatList->Count());
    EXPECT_TRUE(CompanionFileLoad().damaged);
    EXPECT_EQ(c.kept, CompanionFileLoad().kept);
    int kept = 0;
    for (int i = 0; i < 3; ++i) kept += MasterSatList->SatAt(i)->Published() != nullptr;
    EXPECT_EQ(c.kept, kept);
    for (const char* name : {"ISS", "NOAA 19"})
      if (const TPublishedSet* p = Sat(name)->Published()) {
        EXPECT_EQ(name[0] == 'I' ? Published(1e-4, 25544) : Published(-2.5e-5, 33591), *p);
      }
    EXPECT_EQ("msats.ebk", CompanionBackupName());
    ASSERT_EQ(0, WriteSatFile(kSatFileName));
    EXPECT_EQ(c.bytes, Bytes("msats.ebk"));
    // What was kept is written whole again, and a second save leaves the
    // backup as it is.
    ASSERT_EQ(0, WriteSatFile(kSatFileName));
    EXPECT_EQ(c.bytes, Bytes("msats.ebk"));
    EXPECT_FALSE(Exists("msats.e01"));
    ASSERT_EQ(0, LoadSatellites());
    EXPECT_FALSE(CompanionFileLoad().damaged);
    EXPECT_EQ(c.kept, CompanionFileLoad().kept);
  }
  std::filesystem::remove("msats.ext");
  EXPECT_EQ(0, LoadSatellites());
  EXPECT_FALSE(CompanionFileLoad().damaged);
  EXPECT_EQ("", CompanionBackupName());
  EXPECT_EQ(nullptr, Sat("ISS")->Published());
}

// Another database's companion, whole but for satellites this one has not:
// nothing matches, and the file is kept before it is emptied.
TEST_F(CompanionTest, AnotherDatabasesFileIsKept) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  const std::string theirs = Bytes("msats.ext");
  Put("msats.ebk", "an earlier backup");
  MasterSatList->FreeAll();
  MasterSatList->Insert(new TSatellite(Set("OTHER", "11111", 14.2), 0, 0, false));
  ASSERT_EQ(0, WriteSatFile("other.dat"));
  std::filesystem::rename("other.dat", kSatFileName);
  Put("msats.ext", theirs);
  ASSERT_EQ(0, LoadSatellites());
  EXPECT_FALSE(CompanionFileLoad().damaged);
  EXPECT_EQ(2, CompanionFileLoad().unmatched);
  EXPECT_EQ("msats.e01", CompanionBackupName());
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  EXPECT_EQ(theirs, Bytes("msats.e01"));
  EXPECT_EQ("an earlier backup", Bytes("msats.ebk"));
  // A file that is all the database's own is not backed up.
  ASSERT_EQ(0, LoadSatellites());
  EXPECT_EQ(0, CompanionFileLoad().unmatched);
  EXPECT_EQ("", CompanionBackupName());
}

// A database read only in part is backed up with its companion, under the
// same number: the sets of the satellites left behind stay with them.
TEST_F(CompanionTest, APartlyReadDatabaseIsBackedUpWithItsCompanion) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  std::string database = Bytes(kSatFileName);
  database[2] = 2;  // the Count's low byte: NOAA 19 is left behind
  Put(kSatFileName, database);
  const std::string companion = Bytes("msats.ext");
  Put("msats.bak", "an earlier backup");
  LoadSatellites();
  ASSERT_TRUE(SatFilePartialLoad().partial);
  EXPECT_EQ(2, MasterSatList->Count());
  EXPECT_EQ(1, CompanionFileLoad().kept);
  EXPECT_EQ("msats.b01", SatFilePartialLoad().backup);
  EXPECT_EQ("msats.e01", CompanionBackupName());
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  EXPECT_EQ(database, Bytes("msats.b01"));
  EXPECT_EQ(companion, Bytes("msats.e01"));
  EXPECT_LT(Bytes("msats.ext").size(), companion.size());
  EXPECT_EQ("an earlier backup", Bytes("msats.bak"));
}

TEST_F(CompanionTest, RecordsOfALaterVersionAreReadPastTheirNewFields) {
  // One record with four bytes more than this version writes.
  TSatElements e = Set("ISS", "25544", 15.5);
  TBytes b;
  // The CRC-32 of the bytes, little-endian.
  auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) {
      c ^= ch;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    return TBytes().U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF).U8(c >> 24).str();
  };
  TBytes fields;
  fields.Str("ISS", 30).Str("25544", 5);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    fields.Dbl(v);
  fields.U8(0xD0).U8(0x63).U8(0).U8(0);  // 25552
  fields.Dbl(3e-4).Dbl(1e-5).Dbl(0).U16(2024).Dbl(1.5);
  fields.Raw({1, 2, 3, 4});
  b.Raw("MSATSEXT").U16(3).U8(1).U8(0).U8(0).U8(0);
  b.U16(4 + 147 + 4).Raw(crc(fields.str())).Raw(fields.str());
  b.Raw(crc(b.str()));
  MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  Put("msats.ext", b.str());
  ASSERT_EQ(0, LoadSatellites());
  const TPublishedSet* p = Sat("ISS")->Published();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(25552u, p->catalogNumber);
  EXPECT_EQ(3e-4, p->bstar);
  EXPECT_EQ(2024, p->epochYear);
}

TEST(CompanionFileName, TheDatabaseNameWithExtensionExt) {
  EXPECT_EQ(kCompanionFileName, CompanionFileName(kSatFileName));
  EXPECT_EQ("C:\\OWT\\MSATS.ext", CompanionFileName("C:\\OWT\\MSATS.DAT"));
  // The dot in the directory name starts no extension, so .ext is added to the end instead of
  // replacing anything.
  EXPECT_EQ("dir.d/sats.ext", CompanionFileName("dir.d/sats"));
}

}  // namespace
