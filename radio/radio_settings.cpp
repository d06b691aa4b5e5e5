/*
 * Moves the radio and rotator settings between the ini store and TRadioSettings, and checks them.
 * Each enum has a pair of helpers, one giving the text to store and one turning text back into a
 * value, with a fallback for text it does not know. Reading does not check ranges, so a caller
 * that needs usable values runs CheckRadioSettings as a separate step. That check shares
 * SplitAddress, which breaks a daemon address into host and port.
 */
#include "radio/radio_settings.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>

#include "radio/hamlib_models.h"
#include "store/extsettings.h"

namespace {

// The return after the switch serves None and also a value outside the enum, so the text is valid
// in either case.
const char* KindText(TLinkKind k) {
  switch (k) {
    case TLinkKind::Model: return "MODEL";
    case TLinkKind::Network: return "NETWORK";
    case TLinkKind::None: break;
  }
  return "NONE";
}

// Case is folded by hand for ASCII letters only ('m' 109 becomes 'M' 77), which keeps the result
// independent of the locale. Unknown text means no device.
TLinkKind KindOf(const std::string& text) {
  std::string u;
  for (char c : text) u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (u == "MODEL") return TLinkKind::Model;
  if (u == "NETWORK") return TLinkKind::Network;
  return TLinkKind::None;
}

const char* UnitText(TFreqUnit u) {
  switch (u) {
    case TFreqUnit::Hz: return "Hz";
    case TFreqUnit::kHz: return "kHz";
    case TFreqUnit::MHz: break;
  }
  return "MHz";
}

// Only the spellings listed are recognised; other text, an empty one included, gives MHz.
TFreqUnit UnitOf(const std::string& text) {
  if (text == "Hz" || text == "HZ" || text == "hz") return TFreqUnit::Hz;
  if (text == "kHz" || text == "KHZ" || text == "khz") return TFreqUnit::kHz;
  return TFreqUnit::MHz;
}

const char* DopplerText(TDopplerLinks d) {
  switch (d) {
    case TDopplerLinks::Downlink: return "DOWN";
    case TDopplerLinks::Uplink: return "UP";
    case TDopplerLinks::Both: break;
  }
  return "BOTH";
}

// Case is ignored, and anything but DOWN or UP corrects both links.
TDopplerLinks DopplerOf(const std::string& text) {
  std::string u;
  for (char c : text) u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (u == "DOWN") return TDopplerLinks::Downlink;
  if (u == "UP") return TDopplerLinks::Uplink;
  return TDopplerLinks::Both;
}

// The range is tested before the cast so a stray number in the ini, such as 3, gives the fallback
// and not an enum value without a name.
TFreqSource SourceOf(long v, TFreqSource fallback) {
  if (v < 0 || v > 2) return fallback;
  return static_cast<TFreqSource>(v);
}

// The prefix makes the keys, so "RADIO" reads RADIO_LINK, RADIO_MODEL and so on. The fields are
// read whatever the kind is, so the address of an unused daemon survives while a serial model is
// chosen.
void ReadLink(const TExtSettings& ini, const std::string& prefix, const char* defaultAddress, TLinkSettings& l) {
  l.kind = KindOf(ini.Get(prefix + "_LINK", "NONE"));
  l.model = static_cast<int>(ini.GetInt(prefix + "_MODEL", 0));
  l.device = ini.Get(prefix + "_DEVICE", "");
  l.speed = static_cast<int>(ini.GetInt(prefix + "_SPEED", 9600));
  l.address = ini.Get(prefix + "_ADDRESS", defaultAddress);
}

// Writes the fields of both kinds too, for the same reason. The speed is left out for the rotator,
// where it has no use.
void WriteLink(const TLinkSettings& l, const std::string& prefix, bool speed, TExtSettings& ini) {
  ini.Set(prefix + "_LINK", KindText(l.kind));
  ini.SetInt(prefix + "_MODEL", l.model);
  ini.Set(prefix + "_DEVICE", l.device);
  if (speed) ini.SetInt(prefix + "_SPEED", l.speed);
  ini.Set(prefix + "_ADDRESS", l.address);
}

// Checks only the fields the chosen kind uses and returns an empty text when they pass. A leftover
// bad address therefore does not matter while the kind is Model.
std::string CheckLink(const TLinkSettings& l, const char* what, bool radio) {
  const std::string name = what;
  switch (l.kind) {
    case TLinkKind::None: return "";
    case TLinkKind::Network: {
      std::string host, error;
      int port = 0;
      if (!SplitAddress(l.address, host, port, error)) return name + ": " + error;
      return "";
    }
    case TLinkKind::Model: {
      const bool known = radio ? IsRigModel(l.model) : IsRotatorModel(l.model);
      if (!known) return name + ": hamlib has no model " + std::to_string(l.model) + ".";
      struct stat st;
      if (l.device.empty()) return name + ": no device given.";
      // stat shows only that the path exists at this moment, not that it can be opened.
      if (stat(l.device.c_str(), &st) != 0) return name + ": device " + l.device + " does not exist.";
      if (radio && (l.speed < 50 || l.speed > 4000000)) return name + ": speed " + std::to_string(l.speed) + " is not a serial speed.";
      return "";
    }
  }
  return "";
}

}  // namespace

TRadioSettings ReadRadioSettings(const TExtSettings& ini) {
  TRadioSettings s;
  ReadLink(ini, "RADIO", kDefaultRigAddress, s.radio);
  ReadLink(ini, "ROTATOR", kDefaultRotAddress, s.rotator);
  s.tuning.unit = UnitOf(ini.Get("FREQ_UNIT", "MHz"));
  s.tuning.downlink = SourceOf(ini.GetInt("DOWNLINK", 1), TFreqSource::Freq1);
  s.tuning.uplink = SourceOf(ini.GetInt("UPLINK", 2), TFreqSource::Freq2);
  s.interval = ini.GetReal("RADIO_INTERVAL", 1);
  s.doppler = DopplerOf(ini.Get("DOPPLER", "BOTH"));
  s.satMode = ini.GetInt("SATMODE", 0) != 0;
  s.freqStep = ini.GetReal("FREQ_STEP", 10);
  s.angleStep = ini.GetReal("ANGLE_STEP", 1);
  s.leadMinutes = ini.GetReal("LEAD_TIME", 2);
  s.park.azimuth = ini.GetReal("PARK_AZIMUTH", 0);
  s.park.elevation = ini.GetReal("PARK_ELEVATION", 0);
  s.turnRate = ini.GetReal("ROTATOR_RATE", kDefaultTurnRate);
  // A missing key reads as NaN, which stands for no typed limit; 0 could not, being a real angle.
  s.typedLimits.minAz = ini.GetReal("ROTATOR_MIN_AZ", kNoLimit);
  s.typedLimits.maxAz = ini.GetReal("ROTATOR_MAX_AZ", kNoLimit);
  s.typedLimits.minEl = ini.GetReal("ROTATOR_MIN_EL", kNoLimit);
  s.typedLimits.maxEl = ini.GetReal("ROTATOR_MAX_EL", kNoLimit);
  return s;
}

void WriteRadioSettings(const TRadioSettings& s, TExtSettings& ini) {
  WriteLink(s.radio, "RADIO", true, ini);
  WriteLink(s.rotator, "ROTATOR", false, ini);
  ini.Set("FREQ_UNIT", UnitText(s.tuning.unit));
  ini.SetInt("DOWNLINK", static_cast<long>(s.tuning.downlink));
  ini.SetInt("UPLINK", static_cast<long>(s.tuning.uplink));
  ini.SetReal("RADIO_INTERVAL", s.interval);
  ini.Set("DOPPLER", DopplerText(s.doppler));
  ini.SetInt("SATMODE", s.satMode ? 1 : 0);
  ini.SetReal("FREQ_STEP", s.freqStep);
  ini.SetReal("ANGLE_STEP", s.angleStep);
  ini.SetReal("LEAD_TIME", s.leadMinutes);
  ini.SetReal("PARK_AZIMUTH", s.park.azimuth);
  ini.SetReal("PARK_ELEVATION", s.park.elevation);
  ini.SetReal("ROTATOR_RATE", s.turnRate);
  const std::pair<const char*, double> limits[] = {{"ROTATOR_MIN_AZ", s.typedLimits.minAz},
                                                   {"ROTATOR_MAX_AZ", s.typedLimits.maxAz},
                                                   {"ROTATOR_MIN_EL", s.typedLimits.minEl},
                                                   {"ROTATOR_MAX_EL", s.typedLimits.maxEl}};
  // An unset limit is NaN, so its key is removed and the next read finds none. Skipping it instead
  // would leave an old limit in force.
  for (const auto& [key, v] : limits) {
    if (std::isfinite(v)) ini.SetReal(key, v);
    else ini.Remove(key);
  }
}

bool SplitAddress(const std::string& address, std::string& host, int& port, std::string& error) {
  // The last colon is the separator, so "::1:4532" gives host "::1" and port 4532. A colon in
  // first place would leave no host.
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    error = "address " + address + " is not host:port.";
    return false;
  }
  host = address.substr(0, colon);
  const std::string p = address.substr(colon + 1);
  long v = 0;
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
  // from_chars skips no blanks and stops at the first character that is not part of the number, so
  // the end test rejects "4532x". A number too large for long is caught by ec. host is already set
  // when this fails, but port is written only on success.
  if (p.empty() || ec != std::errc() || end != p.data() + p.size() || v < 1 || v > 65535) {
    error = "port " + p + " is not between 1 and 65535.";
    return false;
  }
  port = static_cast<int>(v);
  return true;
}

// Stops at the first problem, links before numbers, so the user sees one message at a time.
std::string CheckRadioSettings(const TRadioSettings& s) {
  if (std::string e = CheckLink(s.radio, "Radio", true); !e.empty()) return e;
  if (std::string e = CheckLink(s.rotator, "Rotator", false); !e.empty()) return e;
  // The ranges are written as a negated "inside" test because comparisons with NaN are false: a
  // NaN interval fails here, where "below 0.1 or above 60" would let it through.
  if (!(s.interval >= 0.1 && s.interval <= 60)) return "The update interval must be 0.1 to 60 seconds.";
  if (!(s.freqStep >= 0 && s.freqStep <= 1e6)) return "The frequency step must be 0 to 1000000 Hz.";
  if (!(s.angleStep >= 0 && s.angleStep <= 45)) return "The angle step must be 0 to 45 degrees.";
  if (!(s.leadMinutes >= 0 && s.leadMinutes <= 60)) return "The lead time must be 0 to 60 minutes.";
  if (!(s.turnRate > 0 && s.turnRate <= 90)) return "The rotator's turning rate must be above 0 and at most 90 degrees a second.";
  // The azimuth need only be finite, while the elevation may go past the zenith, up to 180.
  if (!(std::isfinite(s.park.azimuth) && std::isfinite(s.park.elevation) && s.park.elevation >= 0 &&
        s.park.elevation <= 180))
    return "The park position is not a position.";
  return "";
}
