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

TEST_F(CompanionTest, MissingOrDamagedFileMeansNoPublishedSets) {
  Fill();
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  const std::string good = Bytes("msats.ext");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 10)},
      {"cut in a record", good.substr(0, good.size() / 2)},
      {"without its checksum", good.substr(0, good.size() - 4)},
      {"another kind of file", "NOTMSATS" + good.substr(8)},
      {"one byte changed", [&] {
         std::string b = good;
         b[b.size() / 2] ^= 0x10;
         return b;
       }()},
      {"a record count beyond reason", [&] {
         std::string b = good;
         // Bytes 10 to 13 hold the record count, after eight letters of signature and a two-byte
         // version; all ones make it 4294967295.
         b[10] = b[11] = b[12] = b[13] = '\xFF';
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("msats.ext", c.bytes);
    EXPECT_EQ(0, LoadSatellites());  // the database itself reads as ever
    ASSERT_EQ(3, MasterSatList->Count());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, MasterSatList->SatAt(i)->Published());
  }
  std::filesystem::remove("msats.ext");
  EXPECT_EQ(0, LoadSatellites());
  EXPECT_EQ(nullptr, Sat("ISS")->Published());
}

TEST_F(CompanionTest, RecordsOfALaterVersionAreReadPastTheirNewFields) {
  // One record with four bytes more than this version writes.
  TSatElements e = Set("ISS", "25544", 15.5);
  TBytes b;
  // The header: signature, version 2, and a count of 1 in four bytes, low byte first.
  b.Raw("MSATSEXT").U16(2).U8(1).U8(0).U8(0).U8(0);
  // The length counts the bytes after itself: 147 known ones and the four new ones. The reader
  // needs it to find the end of a record whose last fields it does not know.
  b.U16(147 + 4).Str("ISS", 30).Str("25544", 5);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    b.Dbl(v);
  // 0x63D0 is 99 * 256 + 208 = 25552, unlike the 25544 in the elements, so the check below proves
  // that the number was read from this field.
  b.U8(0xD0).U8(0x63).U8(0).U8(0);  // 25552
  b.Dbl(3e-4).Dbl(1e-5).Dbl(0).U16(2024).Dbl(1.5);
  b.Raw({1, 2, 3, 4});
  std::string bytes = b.str();
  // The CRC-32 of everything before it.
  std::uint32_t crc = 0xFFFFFFFFu;
  // Bit by bit, low bit first, with the reflected polynomial; starting from all ones and inverting
  // at the end are part of CRC-32.
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  // Added after bytes was copied, so the checksum does not cover itself; it is stored low byte
  // first.
  b.U8(crc & 0xFF).U8((crc >> 8) & 0xFF).U8((crc >> 16) & 0xFF).U8(crc >> 24);
  MasterSatList->Insert(new TSatellite(e, 0, 0, false));
  ASSERT_EQ(0, WriteSatFile(kSatFileName));
  // Put after WriteSatFile, so that call cannot touch the handmade file; the call is there for
  // msats.dat, which the load needs as well.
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
