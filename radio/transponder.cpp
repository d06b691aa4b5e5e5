/*
 * Turns a transmitter record into the plan a radio works by, and maps points between the passbands
 * of a linear transponder. PointWithin settles the downlink point and UplinkFor derives the uplink
 * from it without clamping, so the point should be settled first.
 */
#include "radio/transponder.h"

#include <algorithm>
#include <cctype>

#include "store/transmitter.h"

namespace {

// toupper is undefined for negative values, hence the cast to unsigned char.
std::string Upper(const std::string& s) {
  std::string u;
  for (char c : s) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool OneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

}  // namespace

TLinkPlan LinkPlanOf(const TTransmitter& t, double userTone) {
  TLinkPlan p;
  p.linear = t.Linear();
  p.invert = t.invert;
  p.downLow = t.downlinkLow;
  p.downHigh = t.downlinkHigh;
  p.upLow = t.uplinkLow;
  p.upHigh = t.uplinkHigh;
  p.downMode = RadioMode(t.mode);
  // An inverting passband swaps the sidebands, so USB down needs LSB up; modes without a sideband,
  // such as FM, stay the same.
  p.upMode = p.linear && p.invert ? OppositeSideband(p.downMode) : p.downMode;
  p.tone = userTone > 0 ? userTone : t.Tone();
  return p;
}

double UplinkFor(const TLinkPlan& p, double down) {
  if (!p.linear) return p.upLow;
  // With downlink 100 to 160 and uplink from 20, a point at 150 maps to 30 when inverting, else to
  // 70.
  return p.invert ? p.upLow + (p.downHigh - down) : p.upLow + (down - p.downLow);
}

double PointWithin(const TLinkPlan& p, double down) {
  if (!p.linear) return p.downLow;
  if (down <= 0) return (p.downLow + p.downHigh) / 2;
  return std::clamp(down, p.downLow, p.downHigh);
}

// Whole names are compared after upper-casing: "fm" matches, "FM voice" gives an empty mode.
std::string RadioMode(const std::string& published) {
  const std::string m = Upper(published);
  if (OneOf(m, {"FM", "FMN", "NFM", "APT", "SSTV"})) return "FM";
  if (OneOf(m, {"AM"})) return "AM";
  if (OneOf(m, {"USB", "SSB"})) return "USB";
  if (OneOf(m, {"LSB"})) return "LSB";
  if (OneOf(m, {"CW", "MORSE"})) return "CW";
  if (OneOf(m, {"AFSK", "FSK", "GFSK", "GMSK", "FFSK", "MSK", "AFSK S-NET", "AX.25"})) return "PKTFM";
  if (OneOf(m, {"BPSK", "PSK", "QPSK", "OQPSK", "PSK31", "DPSK"})) return "PKTUSB";
  return "";
}

std::string OppositeSideband(const std::string& mode) {
  if (mode == "USB") return "LSB";
  if (mode == "LSB") return "USB";
  if (mode == "PKTUSB") return "PKTLSB";
  if (mode == "PKTLSB") return "PKTUSB";
  return mode;
}
