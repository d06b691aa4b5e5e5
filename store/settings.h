#pragma once

#include <memory>
#include <string>

#include "platform/tv/object.h"

inline constexpr const char* kSystemSettingsFile = "owtsys.ini";

// Which parameter file to load at start-up and which printer is chosen.
class TSystemSettings : public tv::TObject {
public:
  std::string ParamFile = "DEFAULT.PRM";
  std::string PrinterName = "NONE";
};

extern std::unique_ptr<TSystemSettings> SystemSettings;

// Creates the settings with their defaults when they do not exist yet, then
// reads owtsys.ini over them (a missing file keeps the defaults). Lines are
// a key, "=" and a value, taken as they are; a line whose "=" comes first,
// or whose key is neither PARAMFILE nor PRINTER, is ignored.
void ReadSystemSettings();

// Writes owtsys.ini: "PARAMFILE=" and "PRINTER=" lines. Nothing happens
// when the settings do not exist; when the file cannot be written an
// existing file stays as it was. Returns 0 or the DOS code of the failure.
int WriteSystemSettings();
