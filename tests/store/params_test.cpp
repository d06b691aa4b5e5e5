/*
 * Checks how a TParams goes to a parameter file and comes back. WriteParamFile turns the fields
 * and the active names into KEY = value lines; ParseParamLine takes one line into a TParamRead,
 * and ApplyParamRead hands such a result to the parameters and the program's lists. ReadParamFile
 * goes the whole way for a file, so it also changes dos::ZoneOffset, the lists of active names and
 * the Active flags. Since the defaults depend on clock and zone, the fixture pins both before
 * NewParams.
 */
#include <functional>

#include "fixture.h"
#include "platform/dos/clock.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"

namespace {

// The clock at day 10000.0 exactly, in a zone of UTC.
class ParamsTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (HasFatalFailure()) return;
    // ZoneOffset is global and reading a file changes it, so it is saved here and put back in
    // TearDown.
    savedZone_ = dos::ZoneOffset;
    dos::ZoneOffset = 0;
    NewParams(p);
  }
  void TearDown() override {
    dos::ZoneOffset = savedZone_;
    StoreTest::TearDown();
  }
  // The value is in seconds: 10000 days * 86400 = 864000000.
  dos::TFixedClock clock_{864000000};
  // Members are built before SetUp runs, so NewParams already sees the fixed clock; being declared
  // after clock_, this one is destroyed first.
  dos::TScopedClock scoped_{clock_};
  std::int32_t savedZone_ = 0;
  TParams p;
};

// Compared byte for byte, so widths, decimals and the missing blank before one equals sign count.
// Angles are in degrees and the interval is in seconds, while TParams holds radians and days. The
// slots kTrackMapBackColor and kTrackSpaceColor have no line, which is why tests copy them before
// comparing a TParams that was read back.
const char* const kDefaultFile =
    "MAPPATH = .\\maps\\\r\n"
    "DIST_KM = YES\r\n"
    "TIME_UTC = YES\r\n"
    "TIMEZONE =     0\r\n"
    "DATEFORMAT =     0\r\n"
    "PRIMARYSITENAME = \r\n"
    "SECONDARYSITENAME = \r\n"
    "PRIMARYSAT = \r\n"
    "TRACKMAPNAME = map1\r\n"
    "TRACKVIEWPOINT =   30.00,  -90.00,  300000\r\n"
    "TRACKOFFSET =     0,     0\r\n"
    "TRACKSTARTTIME =  10000.00000000000\r\n"
    "TRACKINTERVAL =  1.0\r\n"
    "TRACKFOOTPRINT = OFF\r\n"
    "TRACKMERCATOR = NO\r\n"
    "TRACKALTLINE = SINGLE\r\n"
    "TRACKLOSLINE = SINGLE\r\n"
    "TRACKGROUNDTRACK = OFF\r\n"
    "TRACKSPACETRACK = CONT\r\n"
    "TRACKSUNOK = YES\r\n"
    "TRACKREALTIME = NO\r\n"
    "TRACKSITEBOXOK = YES\r\n"
    "TRACKSATNAMESOK = YES\r\n"
    "TRACKSITENAMESOK= YES\r\n"
    "PREDICTSTART =  10000.00000000000\r\n"
    "PREDICTSTOP =  10001.00000000000\r\n"
    "PREDICTRESOLUTION =  0.00069444\r\n"
    "FRAMECOLOR =     7\r\n"
    "FRAMETITLECOLOR =     0\r\n"
    "HELPBOXCOLOR =    14\r\n"
    "HELPTEXTCOLOR =     0\r\n"
    "HELPHIGHLIGHTCOLOR =     7\r\n"
    "TRACKSATNAMECOLOR =     7\r\n"
    "TRACKSITENAMECOLOR =     8\r\n"
    "TRACKTIMEBOXCOLOR =     7\r\n"
    "TRACKTIMEBOXLABELCOLOR =     4\r\n"
    "TRACKTIMEBOXTEXTCOLOR =     0\r\n"
    "TRACKTIMEBOXHILITECOLOR =     1\r\n"
    "TRACKSITEBOXCOLOR =     7\r\n"
    "TRACKSITEBOXRINGCOLOR =     0\r\n"
    "TRACKSITEBOXLINECOLOR =     8\r\n"
    "TRACKSITECIRCLEDAYCOLOR =     7\r\n"
    "TRACKSITECIRCLENITECOLOR =     8\r\n"
    "TRACKPRIMARYSITECOLOR =     1\r\n"
    "TRACKSECONDARYSITECOLOR =     2\r\n"
    "TRACKLOSLINECOLOR =     2\r\n"
    "TRACKSUNCOLOR =    14\r\n"
    "TRACKSPACEPOINTCOLOR =    15\r\n"
    "TRACKGROUNDPOINTCOLOR =     0\r\n"
    "TRACKFOOTPRINTCOLOR =    14\r\n"
    "TRACKALTLINECOLOR =     4\r\n";

TEST_F(ParamsTest, DefaultsWrittenExactly) {
  EXPECT_EQ(p.TrackStartTime, 10000.0);
  EXPECT_EQ(p.PredictStart, 10000.0);
  EXPECT_EQ(p.PredictStop, 10001.0);
  EXPECT_EQ(p.TrackInterval, 1.0 / 86400);
  ASSERT_TRUE(WriteParamFile(p, "DEFAULT.PRM"));
  EXPECT_EQ(Bytes("DEFAULT.PRM"), kDefaultFile);
}

TEST_F(ParamsTest, WithoutATimezoneLineTheZoneInForceIsWritten) {
  // Seconds west of Greenwich as the environment gave them, and the line.
  const std::vector<std::pair<std::int32_t, const char*>> cases = {
      {18000, "TIMEZONE =     5\r\n"}, {-3600, "TIMEZONE =    -1\r\n"}, {0, "TIMEZONE =     0\r\n"}};
  for (auto [zone, line] : cases) {
    dos::ZoneOffset = zone;
    NewParams(p);
    ASSERT_TRUE(WriteParamFile(p, "zone.prm"));
    EXPECT_NE(Bytes("zone.prm").find(line), std::string::npos) << zone;
    // Read back, the zone is the same one.
    dos::ZoneOffset = 0;
    // The offset was cleared just above, so the right value can only come from the file.
    ASSERT_TRUE(ReadParamFile(p, "zone.prm"));
    EXPECT_EQ(dos::ZoneOffset, zone);
  }
}

TEST_F(ParamsTest, DefaultsReadBackEqual) {
  ASSERT_TRUE(WriteParamFile(p, "DEFAULT.PRM"));
  TParams q;  // every field different from the defaults
  q.DistKm = q.TimeUtc = 0;
  q.Colors.fill(3);
  q.TrackFootprint = q.TrackSpaceTrack = kModeSvis;
  // Found although it was written as DEFAULT.PRM: file names ignore case, as under DOS.
  ASSERT_TRUE(ReadParamFile(q, "default.prm"));
  EXPECT_NEAR(q.TrackViewLon, p.TrackViewLon, 1e-12);
  EXPECT_NEAR(q.PredictResolution, 0.00069444, 1e-15);
  // Fields that lose digits in the text, or have no line in it, are copied over so that one == can
  // cover the rest.
  q.TrackViewLon = p.TrackViewLon;
  q.PredictResolution = p.PredictResolution;
  q.Colors[kTrackMapBackColor] = p.Colors[kTrackMapBackColor];
  q.Colors[kTrackSpaceColor] = p.Colors[kTrackSpaceColor];
  // Keys and values other than names are read upper-cased; DOS paths and
  // map names do not depend on case.
  EXPECT_EQ(q.MapPath, ".\\MAPS\\");
  EXPECT_EQ(q.TrackMapName, "MAP1");
  q.MapPath = p.MapPath;
  q.TrackMapName = p.TrackMapName;
  EXPECT_TRUE(q == p);
}

TEST_F(ParamsTest, EveryFieldSurvivesAWriteAndARead) {
  p.MapPath = "C:\\OWT\\MAPS\\";
  p.DistKm = 0;
  p.TimeUtc = 0;
  p.TimeZoneHours = -5;
  p.DateFormat = 2;
  p.PrimarySiteName = "Home  Base";
  p.SecondarySiteName = "Club";
  p.PrimarySatName = "AO 13";
  p.TrackMapName = "MAP2";
  p.TrackStartTime = 9876.5;
  p.TrackViewLat = -45.25 * kDegToRad;
  p.TrackViewLon = 120.5 * kDegToRad;
  p.TrackViewDist = 123456;
  p.TrackOffsetX = -12;
  p.TrackOffsetY = 34;
  p.TrackInterval = 30.0 / 86400;
  p.TrackFootprint = kModeCvis;
  p.TrackAltLine = kModeOff;
  p.TrackGroundTrack = kModeSvis;
  p.TrackSpaceTrack = kModeSingle;
  p.TrackLosLine = kModeCont;
  p.TrackSunOk = p.TrackSiteBoxOk = p.TrackSatNamesOk = p.TrackSiteNamesOk = 0;
  p.TrackMercator = p.TrackRealTime = 1;
  p.PredictResolution = 0.5;
  p.PredictStart = 9000.25;
  p.PredictStop = 9001.75;
  // Neighbouring slots get different colors, all within 0 to 15, so values swapped between two of
  // them would show.
  for (int i = 0; i < kColorSlots; ++i) p.Colors[static_cast<size_t>(i)] = i % 16;
  ActiveSatNames.InsertStr("AO 13");
  ActiveSatNames.InsertStr("FO-20");
  ActiveSiteNames.InsertStr("Club");
  ASSERT_TRUE(WriteParamFile(p, "my.prm"));

  // Emptied so that the names counted below can only come from the file.
  ActiveSatNames.FreeAll();
  ActiveSiteNames.FreeAll();
  TParams q;
  NewParams(q);
  ASSERT_TRUE(ReadParamFile(q, "MY.PRM"));
  EXPECT_NEAR(q.TrackViewLat, p.TrackViewLat, 1e-12);
  EXPECT_NEAR(q.TrackViewLon, p.TrackViewLon, 1e-12);
  q.TrackViewLat = p.TrackViewLat;
  q.TrackViewLon = p.TrackViewLon;
  q.Colors[kTrackMapBackColor] = p.Colors[kTrackMapBackColor];
  q.Colors[kTrackSpaceColor] = p.Colors[kTrackSpaceColor];
  EXPECT_TRUE(q == p);
  ASSERT_EQ(ActiveSatNames.Count(), 2);
  EXPECT_EQ(*ActiveSatNames.StrAt(0), "AO 13");
  EXPECT_EQ(*ActiveSatNames.StrAt(1), "FO-20");
  ASSERT_EQ(ActiveSiteNames.Count(), 1);
  // -5 * 3600 = -18000: the sign counts hours west of Greenwich, so this zone lies east of it.
  EXPECT_EQ(dos::ZoneOffset, -5 * 3600);
}

// Each row gives one line, whether ParseParamLine accepts it, and what must hold afterwards,
// starting from fresh defaults. A refused value leaves the default in place, but accepted does not
// mean that something changed.
TEST_F(ParamsTest, LineRules) {
  struct Case {
    const char* line;
    bool accepted;
    std::function<bool(const TParamRead&)> holds;
  } cases[] = {
      {"dist_km=no", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.DistKm == 0; }},
      {"DIST_KM = maybe", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.DistKm == 1; }},
      {"TIME_UTC = off", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TimeUtc == 0; }},
      {"TIMEZONE = -5.5", true, [](const TParamRead& r) {
         // The hours are rounded down, -5.5 to -6, while the offset keeps the half hour: -5.5 *
         // 3600 = -19800.
         const TParams& q = r.params; return q.TimeZoneHours == -6 && r.zoneOffset == -19800; }},
      {"TIMEZONE = 2.5", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TimeZoneHours == 2 && r.zoneOffset == 9000; }},
      {"TIMEZONE = 1e9", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TimeZoneHours == 0 && !r.zoneOffset; }},
      {"MAPPATH = c:\\data\\maps", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.MapPath == "C:\\DATA\\MAPS\\"; }},
      {"PRIMARYSAT =   Oscar  13  ", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.PrimarySatName == "Oscar  13"; }},
      {"ACTIVESAT = my DIST_KM sat", false,
       [](const TParamRead& r) {
         // The name contains another key, and DIST_KM wins: its value is no yes or no, so the line
         // is refused and the name is not added. Keys are looked for inside the line, not only at
         // its start.
         const TParams& q = r.params; return q.DistKm == 1 && r.activeSats.empty(); }},
      {"ACTIVESAT =  Mir ", true, [](const TParamRead& r) { return r.activeSats == std::vector<std::string>{"Mir"}; }},
      {"TRACKVIEWPOINT = 95, 200, 1000", true,
       [](const TParamRead& r) {
         const TParams& q = r.params;
         // Latitude is held to 90 degrees, so 95 gives kHalfPi; longitude wraps, so 200 becomes
         // 200 - 360 = -160.
         return std::abs(q.TrackViewLat - kHalfPi) < 1e-12 && std::abs(q.TrackViewLon + 160 * kDegToRad) < 1e-12 &&
                q.TrackViewDist == 1000;
       }},
      {"TRACKVIEWPOINT = 10, east, 5", false,
       [](const TParamRead& r) {
         const TParams& q = r.params;
         // The numbers are taken one by one up to the first bad one: latitude becomes 10, while
         // longitude and distance keep their defaults of -90 and 300000, although 5 would be
         // readable.
         return std::abs(q.TrackViewLat - 10 * kDegToRad) < 1e-12 &&
                std::abs(q.TrackViewLon + 90 * kDegToRad) < 1e-12 && q.TrackViewDist == 300000;
       }},
      {"TRACKOFFSET = -3.7, 12", true, [](const TParamRead& r) {
         // Cut towards zero, -3.7 to -3, unlike the hours of TIMEZONE, which go down.
         const TParams& q = r.params; return q.TrackOffsetX == -3 && q.TrackOffsetY == 12; }},
      {"TRACKINTERVAL = 30", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TrackInterval == 30.0 / 86400; }},
      {"DATEFORMAT = 1.9", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.DateFormat == 1; }},
      {"DATEFORMAT = 7", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.DateFormat == 0; }},
      {"TRACKFOOTPRINT = cvis", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TrackFootprint == kModeCvis; }},
      {"TRACKFOOTPRINT = SOMETIMES", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.TrackFootprint == kModeOff; }},
      {"TRACKFOOTPRINTCOLOR = 3", true,
       [](const TParamRead& r) {
         // The longer key begins with TRACKFOOTPRINT, so the row also asserts that the mode was
         // left alone.
         const TParams& q = r.params; return q.Colors[kTrackFootprintColor] == 3 && q.TrackFootprint == kModeOff; }},
      {"TRACKSPACECOLOR = 9", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.Colors[kTrackSpaceColor] == 9; }},
      {"FRAMECOLOR = red", true, [](const TParamRead& r) {
         // Text that is no number counts as 0 here and is accepted, as is a color out of range in
         // the next row; neither leaves the default of 7.
         const TParams& q = r.params; return q.Colors[kFrameColor] == 0; }},
      {"FRAMECOLOR = 99", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.Colors[kFrameColor] == 0; }},
      {"FRAMECOLOUR = 5", true, [](const TParamRead& r) {
         // An unknown key is passed over and still counts as accepted.
         const TParams& q = r.params; return q.Colors[kFrameColor] == 7; }},
      {"FRAMECOLOR = ", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.Colors[kFrameColor] == 7; }},
      {"PREDICTSTART = 12345.5", true, [](const TParamRead& r) {
         const TParams& q = r.params; return q.PredictStart == 12345.5; }},
      {"PREDICTSTART = nan", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.PredictStart == 10000; }},
      {"PREDICTSTART = 1e400", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.PredictStart == 10000; }},
      {"PREDICTSTART = 0x10", false, [](const TParamRead& r) {
         // Hexadecimal, which strtod would take as 16, is refused.
         const TParams& q = r.params; return q.PredictStart == 10000; }},
      {"PREDICTRESOLUTION = -1", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.PredictResolution == 0.00069444444445; }},
      // Without "=" there is no value at all.
      {"DIST_KM NO", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.DistKm == 1; }},
      {"MAPPATH", false, [](const TParamRead& r) {
         const TParams& q = r.params; return q.MapPath == ".\\maps\\"; }},
  };
  for (const Case& c : cases) {
    dos::ZoneOffset = 0;
    TParamRead r;
    NewParams(r.params);
    EXPECT_EQ(ParseParamLine(r, c.line), c.accepted) << c.line;
    EXPECT_TRUE(c.holds(r)) << c.line;
    EXPECT_EQ(dos::ZoneOffset, 0) << c.line;  // reading a line sets no program state
  }
}

TEST_F(ParamsTest, OverlongValuesAndTooManyNames) {
  TParamRead r;
  r.params = p;
  EXPECT_TRUE(ParseParamLine(r, "PRIMARYSAT = " + std::string(300, 'n')));
  EXPECT_EQ(r.params.PrimarySatName, std::string(255, 'n'));
  EXPECT_TRUE(ParseParamLine(r, "MAPPATH = " + std::string(300, 'm')));
  // The added backslash must fit within the 255 characters as well, so the text is cut to make
  // room for it.
  EXPECT_LE(r.params.MapPath.size(), 255u);
  EXPECT_EQ(r.params.MapPath.back(), '\\');
  // S1000 to S1209 are offered; the first 200, up to S1199, fill the list and the last ten are
  // refused.
  for (int i = 0; i < 210; ++i) ParseParamLine(r, "ACTIVESAT = S" + std::to_string(1000 + i));
  EXPECT_FALSE(ParseParamLine(r, "ACTIVESAT = S0999"));  // the list is full
  EXPECT_EQ(r.activeSats.size(), 200u);
  EXPECT_FALSE(ParseParamLine(r, "ACTIVESITE = "));
  EXPECT_TRUE(r.activeSites.empty());
  ApplyParamRead(p, r);
  EXPECT_EQ(ActiveSatNames.Count(), 200);
  EXPECT_EQ(*ActiveSatNames.StrAt(0), "S1000");
}

TEST_F(ParamsTest, ReadingAFile) {
  TSatElements e = NewSatElements();
  e.Name = "AO-10";
  MasterSatList->Insert(new TSatellite(e, 0, 0, true));
  MasterSiteList->Insert(new TSite("Home", TVector{}, 0, true));
  ActiveSatNames.InsertStr("old name");
  EXPECT_FALSE(ReadParamFile(p, "none.prm"));
  EXPECT_EQ(MasterSatList->SatAt(0)->Active, 1);  // nothing touched
  EXPECT_EQ(ActiveSatNames.Count(), 1);

  // One line per rule: # makes a comment only in the first column; LF, CR LF and a lone CR each
  // end a line; byte 0x1A ends the text, so TRACKSUNOK is not read.
  Put("a.prm", "# TIME_UTC = NO\n"
               " # DIST_KM = NO\r\n"
               "\r\n"
               "garbage \x01\x02 line\r"
               "TRACKMERCATOR = YES\x1A"
               "TRACKSUNOK = NO\r\n");
  ASSERT_TRUE(ReadParamFile(p, "A.PRM"));
  EXPECT_EQ(p.TimeUtc, 1);  // a comment
  EXPECT_EQ(p.DistKm, 0);   // not a comment: it begins with a space
  EXPECT_EQ(p.TrackMercator, 1);
  EXPECT_EQ(p.TrackSunOk, 1);  // after the end of the text
  // The file names no satellite or site, so the read clears flags that were set and drops the old
  // name: its lists replace those in force rather than adding to them.
  EXPECT_EQ(MasterSatList->SatAt(0)->Active, 0);
  EXPECT_EQ(MasterSiteList->SiteAt(0)->Active, 0);
  EXPECT_EQ(ActiveSatNames.Count(), 0);
}

TEST_F(ParamsTest, FailedWriteKeepsTheOldFile) {
  Put("keep.prm", "MAPPATH = X\\\r\n");
  int dosError = 0;
  EXPECT_FALSE(WriteParamFile(p, "nodir\\keep.prm", &dosError));
  EXPECT_EQ(dosError, 3);  // path not found
  {
    // The file needs far more than 100 bytes, so the write fails partway. The block ends the limit
    // before the directory is looked at.
    TFileSizeLimit limit(100);
    EXPECT_FALSE(WriteParamFile(p, "keep.prm", &dosError));
  }
  EXPECT_EQ(dosError, 101);  // disk write error
  EXPECT_EQ(Bytes("keep.prm"), "MAPPATH = X\\\r\n");
  EXPECT_EQ(Entries(), "keep.prm;");
}

}  // namespace
