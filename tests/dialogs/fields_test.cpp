/*
 * Checks the conversions between stored records and dialog fields by plain calls, with no screen
 * or application. The stored side keeps angles in radians and the epoch as one day number, while
 * the field side has degrees, a two-digit year and a day of the year. Tests convert to the stored
 * form, check it and mostly convert back, so an error that cancels out in a round trip is still
 * seen in the middle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dialogs/sat_fields.h"
#include "dialogs/site_fields.h"
#include "orbit/timebase.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The year is shown with two digits and the day counts from 1, so day 100 is the hundredth day of
// 1993.
TEST(SatFields, NewSatelliteShowsYear93Day100AndTheDefaults) {
  TSatFields f = SatToFields(DefaultSatEditData());
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.catalog, "");
  EXPECT_EQ(f.epochYear, 93);
  EXPECT_DOUBLE_EQ(f.epochDay, 100.0);
  EXPECT_DOUBLE_EQ(f.eccentricity, 1e-9);
  EXPECT_DOUBLE_EQ(f.meanMotion, 14.0);
  EXPECT_DOUBLE_EQ(f.revolution, 1.0);
  EXPECT_EQ(f.inclination, 0);
  EXPECT_EQ(f.freq1, 0);
}

TEST(SatFields, EpochDayAndYearRoundTrip) {
  // Day 1.5 of 1995 is 1 January 1995 plus half a day.
  TSatFields f = SatToFields(DefaultSatEditData());
  f.epochYear = 95;
  f.epochDay = 1.5;
  TSatEditData s = FieldsToSat(f);
  EXPECT_DOUBLE_EQ(s.elements.Epoch, 9131.0 + 0.5);  // 1995-01-01 is day 9131
  TSatFields back = SatToFields(s);
  EXPECT_EQ(back.epochYear, 95);
  EXPECT_NEAR(back.epochDay, 1.5, 1e-9);

  // This century: year 26, day 350.51782407.
  f.epochYear = 26;
  f.epochDay = 350.51782407;
  s = FieldsToSat(f);
  // Year 26 has to be taken as 2026, passed here as 126 years after 1900, whereas 95 above stayed
  // in the last century.
  EXPECT_NEAR(s.elements.Epoch, EpochFromYearDay(126, 350.51782407), 1e-9);
  back = SatToFields(s);
  EXPECT_EQ(back.epochYear, 26);
  EXPECT_NEAR(back.epochDay, 350.51782407, 1e-7);
}

TEST(SatFields, AnglesInDegreesOnScreenRadiansStored) {
  TSatFields f = SatToFields(DefaultSatEditData());
  f.inclination = 98.5;
  f.ascNode = 359.25;
  f.argPerigee = 270;
  f.meanAnomaly = 12.5;
  f.revolution = 12345;
  f.freq1 = 145.825;
  f.freq2 = 435.3;
  f.name = "NOAA 19";
  f.catalog = "33591";
  TSatEditData s = FieldsToSat(f);
  EXPECT_DOUBLE_EQ(s.elements.Inclination, 98.5 * kPi / 180);
  // 270 degrees are three quarters of a circle, or 1.5 pi.
  EXPECT_DOUBLE_EQ(s.elements.ArgPerigee, 1.5 * kPi);
  EXPECT_EQ(s.elements.Revolution, 12345);
  EXPECT_EQ(s.elements.Name.Str(), "NOAA 19");
  EXPECT_EQ(s.freq2, 435.3);
  TSatFields back = SatToFields(s);
  EXPECT_NEAR(back.inclination, 98.5, 1e-12);
  // An angle just short of the full circle comes back as 359.25 and not as -0.75.
  EXPECT_NEAR(back.ascNode, 359.25, 1e-12);
  EXPECT_EQ(back.catalog, "33591");
}

TEST(SiteFields, NewSiteIsAllZero) {
  TSiteEditData s = FieldsToSite(TSiteFields{}, true);
  TSiteFields f = SiteToFields(s, true);
  EXPECT_NEAR(f.latitude, 0, 1e-9);
  EXPECT_NEAR(f.longitude, 0, 1e-9);
  EXPECT_NEAR(f.height, 0, 1e-6);
  EXPECT_EQ(f.minElevation, 0);
}

// The flag gives the unit of the height field, so one site can be read in both. 1000 feet are
// stored as 0.3048 km; read with true that is 304.8 metres, and with false 304.8 x 3.2808398,
// again about 1000 feet.
TEST(SiteFields, MetricAndEnglishHeights) {
  TSiteFields f;
  f.name = "Dayton";
  f.latitude = 40;
  f.longitude = -75;
  f.height = 1000;  // feet
  TSiteEditData s = FieldsToSite(f, false);
  TSiteFields metric = SiteToFields(s, true);
  EXPECT_NEAR(metric.height, 304.8, 1e-6);  // 0.3048 km
  EXPECT_NEAR(metric.latitude, 40, 1e-9);
  EXPECT_NEAR(metric.longitude, -75, 1e-9);
  TSiteFields english = SiteToFields(s, false);
  EXPECT_NEAR(english.height, 304.8 * 3.2808398, 1e-6);
}

TEST(SiteFields, LimitsAndNameCut) {
  TSiteFields f;
  // Five characters more than a site name may have; the rest is cut off without an error.
  f.name = std::string(35, 'N');
  f.latitude = 90;
  f.longitude = 180;
  // Past the vertical: 100 degrees is held at 90 and stored as pi / 2.
  f.minElevation = 100;
  TSiteEditData s = FieldsToSite(f, true);
  EXPECT_EQ(s.name.size(), 30u);
  EXPECT_DOUBLE_EQ(s.minElevation, kPi / 2);
  TSiteFields back = SiteToFields(s, true);
  EXPECT_NEAR(back.latitude, 90, 1e-6);
  // Longitudes 180 and -180 are the same meridian, so either sign is accepted on the way back.
  EXPECT_NEAR(std::fabs(back.longitude), 180, 1e-6);
}

}  // namespace
