/*
 * Maps a TSatRadio to and from the settings keys of one satellite, with 0 or empty text standing
 * for "not set" in both directions.
 */
#include "store/satradio.h"

#include <cmath>

#include "store/extsettings.h"

namespace {

std::string Key(long n, const char* what) { return "SAT" + std::to_string(n) + "_" + what; }

// NaN and infinities become 0, so one bad line in the settings costs that value and nothing else.
double Finite(double v) { return std::isfinite(v) ? v : 0; }

// 0 is what ReadSatRadio falls back to, so a removed key reads back the same.
void SetReal(TExtSettings& ini, const std::string& key, double v) {
  if (v == 0) ini.Remove(key);
  else ini.SetReal(key, v);
}

}  // namespace

TSatRadio ReadSatRadio(const TExtSettings& ini, long n) {
  TSatRadio r;
  r.transmitter = ini.Get(Key(n, "TRANSMITTER"), "");
  r.tone = Finite(ini.GetReal(Key(n, "TONE"), 0));
  if (r.tone < 0) r.tone = 0;
  r.downOffset = Finite(ini.GetReal(Key(n, "DOWN_OFFSET"), 0));
  r.upOffset = Finite(ini.GetReal(Key(n, "UP_OFFSET"), 0));
  r.point = Finite(ini.GetReal(Key(n, "POINT"), 0));
  if (r.point < 0) r.point = 0;
  return r;
}

void WriteSatRadio(TExtSettings& ini, long n, const TSatRadio& r) {
  if (r.transmitter.empty()) ini.Remove(Key(n, "TRANSMITTER"));
  else ini.Set(Key(n, "TRANSMITTER"), r.transmitter);
  SetReal(ini, Key(n, "TONE"), r.tone);
  SetReal(ini, Key(n, "DOWN_OFFSET"), r.downOffset);
  SetReal(ini, Key(n, "UP_OFFSET"), r.upOffset);
  SetReal(ini, Key(n, "POINT"), r.point);
}
