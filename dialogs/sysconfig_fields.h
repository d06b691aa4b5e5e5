#pragma once

#include <cstdint>
#include <string>

// The "System Configuration" dialog's field record, in control order.
struct TSysConfigFields {
  std::string imagePath;
  uint16_t distances = 0;   // 0 English, 1 Metric
  uint16_t timeBase = 0;    // 0 Local, 1 UTC
  uint16_t dateFormat = 0;  // 0 MM/DD/YY, 1 DD/MM/YY, 2 YY/MM/DD
  int32_t timeZone = 0;     // hours, -12..12
};

// The settings the dialog edits, as the parameter record holds them.
struct TSysConfigSettings {
  std::string mapPath;
  bool distKm = true;
  bool timeUtc = true;
  int16_t dateFormat = 0;
  int32_t timeZoneHours = 0;
  int32_t zoneOffset = 0;  // seconds; local = UTC - offset
};

// The time zone shows the stored hours, unless a zone offset is in force
// (from TZ, say): then the offset in whole hours.
TSysConfigFields SysConfigToFields(const TSysConfigSettings& s);
// Applies the fields after "~D~one": the path gets a final backslash, the
// radio buttons set the flags (other values leave them), the zone sets both
// the hours and the offset.
void FieldsToSysConfig(const TSysConfigFields& f, TSysConfigSettings& s);
