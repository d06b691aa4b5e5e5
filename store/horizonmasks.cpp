/*
 * Converts horizon masks between the radians of their points and the degree text stored in the
 * settings under one key for each site. SiteMask reads through ParseHorizonMask and SetSiteMask
 * writes through FormatHorizonMask, while SiteMaskText hands out the stored text even when it does
 * not parse.
 */
#include "store/horizonmasks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "orbit/numeric.h"
#include "store/extsettings.h"

namespace {

// from_chars accepts "nan" and "inf". A NaN would pass the caller's range tests, since every
// comparison with it is false, so it is refused here.
bool ReadNumber(const std::string& text, double& v) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && p == end && std::isfinite(v);
}

std::string KeyOf(const std::string& siteName) { return kMaskKeyPrefix + siteName; }

// Degrees with no more digits than they need, up to hundredths.
std::string Degrees(double radians) {
  char buf[32];
  // The fixed two decimals guarantee a point, where the stripping of zeros stops: "10.00" becomes
  // "10", not "1". A tiny negative angle gives "-0.00", then "-0", and ends as "0".
  std::snprintf(buf, sizeof buf, "%.2f", radians * kRadToDeg);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::optional<THorizonMask> ParseHorizonMask(const std::string& text) {
  std::vector<THorizonPoint> points;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Blanks, tabs and commas separate pairs in any mix, so "0:5, 90:12" is read, but "0: 5" fails
    // because the blank cuts the pair.
    std::size_t b = text.find_first_not_of(" \t,", pos);
    if (b == std::string::npos) break;
    std::size_t e = text.find_first_of(" \t,", b);
    std::string pair = text.substr(b, e == std::string::npos ? std::string::npos : e - b);
    pos = e == std::string::npos ? text.size() : e;
    std::size_t colon = pair.find(':');
    // One bad pair rejects the whole text, so a mask never comes back with some of its points
    // missing.
    if (colon == std::string::npos) return std::nullopt;
    double az = 0, el = 0;
    if (!ReadNumber(pair.substr(0, colon), az) || !ReadNumber(pair.substr(colon + 1), el)) return std::nullopt;
    if (az < 0 || az > 360 || el < -90 || el > 90) return std::nullopt;
    points.push_back({az * kDegToRad, el * kDegToRad});
  }
  return THorizonMask(points);
}

std::string FormatHorizonMask(const THorizonMask& mask) {
  std::string out;
  for (const THorizonPoint& p : mask.Points()) {
    if (!out.empty()) out += ' ';
    out += Degrees(p.azimuth) + ":" + Degrees(p.elevation);
  }
  return out;
}

THorizonMask SiteMask(const TExtSettings& settings, const std::string& siteName) {
  std::optional<std::string> text = settings.Find(KeyOf(siteName));
  if (!text) return {};
  std::optional<THorizonMask> mask = ParseHorizonMask(*text);
  return mask ? *mask : THorizonMask();
}

std::string SiteMaskText(const TExtSettings& settings, const std::string& siteName) {
  return settings.Get(KeyOf(siteName));
}

void SetSiteMask(TExtSettings& settings, const std::string& siteName, const THorizonMask& mask) {
  if (mask.Empty()) {
    settings.Remove(KeyOf(siteName));
  } else {
    settings.Set(KeyOf(siteName), FormatHorizonMask(mask));
  }
}
