#pragma once

#include <cstdint>
#include <string>

#include "orbit/elements.h"

// The "Edit Satellite" dialog's field record, in the order of its controls.
// Angles are in degrees here; the stored element set holds radians.
struct TSatFields {
  std::string name;       // up to 30 characters
  std::string catalog;    // up to 5
  int32_t epochYear = 0;  // two digits as shown
  double epochDay = 0;    // 1.0 = 1 January 00:00 UT
  double decay = 0;
  double inclination = 0;
  double ascNode = 0;
  double eccentricity = 0;
  double argPerigee = 0;
  double meanAnomaly = 0;
  double meanMotion = 0;
  double revolution = 0;
  double freq1 = 0;
  double freq2 = 0;
};

// A satellite's editable data: the element set and both frequencies. The
// rest of the record (active flag, last state) is carried by the caller.
struct TSatEditData {
  TSatElements elements;
  double freq1 = 0;
  double freq2 = 0;
};

// A new satellite: empty names, epoch day number 8500.0 (1993-04-10),
// eccentricity 1e-9, mean motion 14, revolution 1, all else 0.
TSatEditData DefaultSatEditData();

TSatFields SatToFields(const TSatEditData& sat);
// The fields must have passed the dialog's checks (YearFromTwoDigits
// accepts the epoch year).
TSatEditData FieldsToSat(const TSatFields& fields);
