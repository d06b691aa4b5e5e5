/*
 * Converts a satellite's element set and frequencies to the dialog's fields and back. Angles
 * change between radians and degrees, and the epoch between one day number and a two-digit year
 * with a day of the year. The remaining values are copied without a change of unit.
 */
#include "dialogs/sat_fields.h"

#include <cmath>
#include <numbers>

#include "orbit/timebase.h"

namespace {

// Degrees per radian: multiply to show, divide to store. An inclination of 0.5 shows as about
// 28.648.
constexpr double kDeg = 180.0 / std::numbers::pi;

}  // namespace

TSatEditData DefaultSatEditData() {
  TSatEditData d;
  d.elements.Epoch = 8500.0;
  d.elements.Eccentricity = 1e-9;
  d.elements.MeanMotion = 14.0;
  d.elements.Revolution = 1.0;
  return d;
}

TSatFields SatToFields(const TSatEditData& sat) {
  const TSatElements& e = sat.elements;
  TSatFields f;
  f.name = e.Name.Str();
  f.catalog = e.Catalog.Str();
  int year = 0;
  double day = 0;
  EpochToYearDay(e.Epoch, year, day);
  // The century is dropped here; FieldsToSat() has to get it back through YearFromTwoDigits().
  f.epochYear = TwoDigitsFromYear(year);
  f.epochDay = day;
  f.decay = e.Decay;
  f.inclination = e.Inclination * kDeg;
  f.ascNode = e.AscNode * kDeg;
  f.eccentricity = e.Eccentricity;
  f.argPerigee = e.ArgPerigee * kDeg;
  f.meanAnomaly = e.MeanAnomaly * kDeg;
  f.meanMotion = e.MeanMotion;
  f.revolution = e.Revolution;
  f.freq1 = sat.freq1;
  f.freq2 = sat.freq2;
  return f;
}

TSatEditData FieldsToSat(const TSatFields& f) {
  TSatEditData sat;
  TSatElements& e = sat.elements;
  e.Name = f.name;
  e.Catalog = f.catalog;
  // A year the dialog would have refused keeps the 1900s reading, so the
  // conversion itself never produces an epoch outside the time base.
  int year = YearFromTwoDigits(f.epochYear);
  // A negative result is the sign of a refused year.
  if (year < 0) year = f.epochYear;
  e.Epoch = EpochFromYearDay(year, f.epochDay);
  e.Decay = f.decay;
  e.Inclination = f.inclination / kDeg;
  e.AscNode = f.ascNode / kDeg;
  e.Eccentricity = f.eccentricity;
  e.ArgPerigee = f.argPerigee / kDeg;
  e.MeanAnomaly = f.meanAnomaly / kDeg;
  e.MeanMotion = f.meanMotion;
  e.Revolution = f.revolution;
  sat.freq1 = f.freq1;
  sat.freq2 = f.freq2;
  return sat;
}
