#pragma once

#include <string>

#include "orbit/vector.h"

// The "Edit Site" dialog's field record, in control order: degrees, and the
// height in metres or feet as the distance unit chooses.
struct TSiteFields {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double height = 0;
  double minElevation = 0;
};

// A site's stored data: its Earth-fixed position (km) and minimum elevation.
struct TSiteEditData {
  std::string name;
  TVector fixedPos;
  double minElevation = 0;
};

inline constexpr double kMetresToFeet = 3.2808398;
inline constexpr double kFeetToMetres = 0.3048;

TSiteFields SiteToFields(const TSiteEditData& site, bool distKm);
TSiteEditData FieldsToSite(const TSiteFields& fields, bool distKm);
