#pragma once

#include <optional>
#include <string>

#include "orbit/horizonmask.h"

class TExtSettings;

// Sites' horizon masks in orbwatch.ini, one line a site:
//   MASK London = 0:5 90:12 180:3 270:8
// azimuth:elevation pairs in degrees. The refined passes, the next passes
// window, `owt3 passes` and the rotator use them; the pass scan's grid and
// its files keep the site's minimum elevation alone.

inline constexpr const char* kMaskKeyPrefix = "MASK ";

// The pairs of a mask line; nothing when a pair is unreadable or out of
// range (azimuth 0 to 360, elevation -90 to 90). An empty text is the empty
// mask.
std::optional<THorizonMask> ParseHorizonMask(const std::string& text);
// The text ParseHorizonMask reads back as the same mask, in degrees.
std::string FormatHorizonMask(const THorizonMask& mask);

// The site's mask, or the empty one when it has none or its line cannot be
// read.
THorizonMask SiteMask(const TExtSettings& settings, const std::string& siteName);
// The text of the site's line as it stands, for the editor.
std::string SiteMaskText(const TExtSettings& settings, const std::string& siteName);
// Sets the site's mask line; an empty mask removes it.
void SetSiteMask(TExtSettings& settings, const std::string& siteName, const THorizonMask& mask);
