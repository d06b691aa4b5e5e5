/*
 * Checks the conversion between the system settings and the fields of their dialog, in both
 * directions and without a screen. Flags become radio button numbers, and the time zone is shown
 * in hours but kept in seconds as well. Storing writes into an existing settings object, so a
 * field value that is not valid can leave the old setting in place.
 */
#include <gtest/gtest.h>

#include "dialogs/sysconfig_fields.h"

namespace {

TEST(SysConfigFields, FillingShowsTheSettings) {
  TSysConfigSettings s;
  s.mapPath = ".\\maps\\";
  s.distKm = false;
  s.timeUtc = true;
  s.dateFormat = 2;
  s.timeZoneHours = -3;
  TSysConfigFields f = SysConfigToFields(s);
  EXPECT_EQ(f.imagePath, ".\\maps\\");
  EXPECT_EQ(f.distances, 0);
  EXPECT_EQ(f.timeBase, 1);
  EXPECT_EQ(f.dateFormat, 2);
  EXPECT_EQ(f.timeZone, -3);
}

TEST(SysConfigFields, ZoneOffsetInForceWinsOverTheStoredHours) {
  struct {
    int32_t offset, hours, shown;
  } cases[] = {{18000, 2, 5}, {0, 2, 2}, {-3600, 7, -1}, {19800, 0, 5}, {-19800, 0, -5}};
  for (const auto& c : cases) {
    TSysConfigSettings s;
    s.zoneOffset = c.offset;
    s.timeZoneHours = c.hours;
    EXPECT_EQ(SysConfigToFields(s).timeZone, c.shown) << c.offset;
  }
}

// A backslash is added unless the path already ends in one. An empty path therefore becomes a
// single backslash, and a forward slash does not count as an ending.
TEST(SysConfigFields, StoringAddsTheBackslashAndSetsZone) {
  struct {
    const char* typed;
    const char* stored;
  } paths[] = {{"C:\\MAPS", "C:\\MAPS\\"}, {"C:\\MAPS\\", "C:\\MAPS\\"}, {"", "\\"}, {"maps/", "maps/\\"}};
  for (const auto& p : paths) {
    TSysConfigSettings s;
    TSysConfigFields f = SysConfigToFields(s);
    f.imagePath = p.typed;
    f.timeZone = -1;
    FieldsToSysConfig(f, s);
    EXPECT_EQ(s.mapPath, p.stored);
    EXPECT_EQ(s.zoneOffset, -3600);
    EXPECT_EQ(s.timeZoneHours, -1);
  }
}

TEST(SysConfigFields, RadioValuesOutsideTheButtonsLeaveTheFlags) {
  TSysConfigSettings s;
  s.distKm = true;
  s.timeUtc = false;
  TSysConfigFields f = SysConfigToFields(s);
  f.distances = 0;
  f.timeBase = 1;
  f.dateFormat = 1;
  FieldsToSysConfig(f, s);
  EXPECT_FALSE(s.distKm);
  EXPECT_TRUE(s.timeUtc);
  EXPECT_EQ(s.dateFormat, 1);
  // Neither number belongs to a button, so both flags keep what the first store gave them.
  f.distances = 7;
  f.timeBase = 3;
  FieldsToSysConfig(f, s);
  EXPECT_FALSE(s.distKm);
  EXPECT_TRUE(s.timeUtc);
}

}  // namespace
