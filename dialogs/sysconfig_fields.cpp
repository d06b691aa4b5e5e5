/*
 * Converts between the settings and the dialog's radio button numbers, path text and whole hours.
 */
#include "dialogs/sysconfig_fields.h"

TSysConfigFields SysConfigToFields(const TSysConfigSettings& s) {
  TSysConfigFields f;
  f.imagePath = s.mapPath;
  f.distances = s.distKm ? 1 : 0;
  f.timeBase = s.timeUtc ? 1 : 0;
  f.dateFormat = static_cast<uint16_t>(s.dateFormat);
  // A nonzero offset wins over the stored hours. The division drops part hours: 19800 seconds
  // shows as 5.
  f.timeZone = s.zoneOffset != 0 ? s.zoneOffset / 3600 : s.timeZoneHours;
  return f;
}

void FieldsToSysConfig(const TSysConfigFields& f, TSysConfigSettings& s) {
  s.mapPath = f.imagePath;
  // The empty test must come first, as back() needs a character; an empty path becomes a lone
  // backslash.
  if (s.mapPath.empty() || s.mapPath.back() != '\\') s.mapPath += '\\';
  if (f.distances <= 1) s.distKm = f.distances == 1;
  if (f.timeBase <= 1) s.timeUtc = f.timeBase == 1;
  s.zoneOffset = f.timeZone * 3600;
  s.timeZoneHours = f.timeZone;
  s.dateFormat = static_cast<int16_t>(f.dateFormat);
}
