/*
 * Checks the site list and its binary file in the same way as a record table: known bytes are
 * loaded into MasterSiteList, compared field by field and written back. It also covers the
 * conversion from geodetic coordinates, the repair of bad values and the building of
 * ActiveSiteList from selected, primary and secondary names.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "fixture.h"
#include "orbit/numeric.h"

namespace {

// One site takes 66 bytes: 2 for the key 1400, 31 for the name, 32 for four doubles and 1 for
// Active. Two of them with the 8-byte header and closing zero give the 141 checked below.
TBytes SiteRecord(const std::string& name, TVector pos, double minEl, std::uint8_t active) {
  TBytes b;
  b.U16(1400).Str(name, 30, 'z').Dbl(pos.x).Dbl(pos.y).Dbl(pos.z).Dbl(minEl).U8(active);
  return b;
}

using SiteDbTest = StoreTest;

TEST_F(SiteDbTest, TwoSiteFileMatchesTheLayoutBothWays) {
  TBytes file;
  file.U16(1200).U16(2).U16(200).U16(10);
  file.Raw(SiteRecord("Home", {1000, 2000, 3000}, 0.1, 0).str());
  file.Raw(SiteRecord("Work", {-4000, 5.5, 6000}, -0.2, 1).str());
  file.U8(0);
  ASSERT_EQ(file.size(), 141u);
  Put("msites.dat", file.str());
  ASSERT_EQ(LoadSites(), 0);
  ASSERT_EQ(MasterSiteList->Count(), 2);
  const TSite& w = *MasterSiteList->SiteAt(1);
  EXPECT_EQ(w.Name.Str(), "Work");
  EXPECT_EQ(w.FixedPos, (TVector{-4000, 5.5, 6000}));
  EXPECT_EQ(w.MinElevation, -0.2);
  EXPECT_EQ(w.Active, 1);
  std::remove("msites.dat");
  ASSERT_EQ(WriteSiteFile("msites.dat"), 0);
  EXPECT_EQ(Bytes("msites.dat"), file.str());
}

// The position goes in as latitude and longitude in radians and height in km, and is stored as a
// fixed vector, so it is converted back for comparison. A minimum elevation of 100 degrees is held
// to 90.
TEST_F(SiteDbTest, InitFromGeodeticCoordinates) {
  TSite s("Philadelphia, Pennsylvania, USA", TVector{40 * kDegToRad, -75 * kDegToRad, 0.3}, 100 * kDegToRad, false);
  EXPECT_EQ(s.Name.Str(), "Philadelphia, Pennsylvania, US");  // 35 characters cut to 30
  EXPECT_DOUBLE_EQ(s.MinElevation, kHalfPi);
  TVector g = FixedToGeodetic(s.FixedPos);
  EXPECT_NEAR(g.x * kRadToDeg, 40, 1e-9);
  EXPECT_NEAR(g.y * kRadToDeg, -75, 1e-9);
  EXPECT_NEAR(g.z, 0.3, 1e-6);
}

// An unusable position becomes the point at latitude 0, longitude 0. A NaN elevation becomes 0,
// but -7 is held to the nearest limit, -90 degrees in radians.
TEST_F(SiteDbTest, DamagedRecordsAndFiles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TBytes file;
  file.U16(1200).U16(3).U16(200).U16(10);
  file.Raw(SiteRecord("Nowhere", {nan, 0, 0}, nan, 3).str());
  file.Raw(SiteRecord("Far", {1e9, 0, 0}, -7, 0).str());
  file.Raw(SiteRecord("Far", {1, 2, 3}, 0, 0).str());  // a second "Far" is refused
  file.U8(0);
  Put("msites.dat", file.str());
  ASSERT_EQ(ReadSiteFile("msites.dat"), 0);
  ASSERT_EQ(MasterSiteList->Count(), 2);
  const TVector equator = GeodeticToFixed(TVector{0, 0, 0});
  const TSite& far = *MasterSiteList->FindName("far");
  EXPECT_EQ(far.FixedPos, equator);
  EXPECT_EQ(far.MinElevation, -kHalfPi);
  const TSite& nowhere = *MasterSiteList->FindName("NOWHERE");
  EXPECT_EQ(nowhere.FixedPos, equator);
  EXPECT_EQ(nowhere.MinElevation, 0);
  EXPECT_EQ(nowhere.Active, 1);

  // Ends 10 bytes into the second record, so only the first site is kept.
  Put("msites.dat", file.str().substr(0, 8 + 66 + 10));
  EXPECT_EQ(ReadSiteFile("msites.dat"), tv::stReadError);
  EXPECT_EQ(MasterSiteList->Count(), 1);
  // A satellite file is no site file.
  Put("msites.dat", TBytes().U16(1300).U16(0).U16(10).U16(10).U8(0).str());
  EXPECT_EQ(ReadSiteFile("msites.dat"), tv::stGetError);
}

TEST_F(SiteDbTest, EmptyListWritesOnlyOverAnExistingFile) {
  EXPECT_EQ(WriteSiteFile("msites.dat"), 0);
  EXPECT_FALSE(Exists("msites.dat"));
  MasterSiteList->Insert(new TSite("Home", TVector{0.7, -1.3, 0}, 0, false));
  ASSERT_EQ(WriteSiteFile("msites.dat"), 0);
  // Loading first makes the list one that came from the file, so emptying it is a change to be
  // saved.
  ASSERT_EQ(LoadSites(), 0);
  MasterSiteList->FreeAll();
  ASSERT_EQ(WriteSiteFile("msites.dat"), 0);
  EXPECT_EQ(Bytes("msites.dat"), TBytes().U16(1200).U16(0).U16(200).U16(10).U8(0).str());
}

// Alpha is both selected and given as the secondary, yet appears once; Charlie joins as the
// primary without being selected.
TEST_F(SiteDbTest, ActiveSitesWithPrimaryAndSecondary) {
  for (const char* n : {"Alpha", "Bravo", "Charlie", "Delta"})
    MasterSiteList->Insert(new TSite(n, TVector{0, 0, 0}, 0, false));
  tv::TStringCollection names(10, 1);
  names.InsertStr("ALPHA");
  SelectByNames(*MasterSiteList, names);
  BuildActive(*MasterSiteList, *ActiveSiteList, "charlie", "A L P H A");
  ASSERT_EQ(ActiveSiteList->Count(), 2);
  EXPECT_EQ(ActiveSiteList->SiteAt(0)->Name.Str(), "Alpha");
  EXPECT_EQ(ActiveSiteList->SiteAt(1)->Name.Str(), "Charlie");
  ClearActive(*ActiveSiteList);
  DeselectAll(*MasterSiteList);
  EXPECT_EQ(MasterSiteList->FindName("alpha")->Active, 0);
  EXPECT_EQ(MasterSiteList->Count(), 4);
}

}  // namespace
