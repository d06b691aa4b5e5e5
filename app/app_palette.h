#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The application palette: the framework's 63 standard entries, then the
// help window's eight colours (entries 64..71), then the same eight again
// (72..79).
inline constexpr int kTrackAppPaletteSize = 79;

// mode: 0 colour, 1 black and white, 2 monochrome (the framework's modes).
std::string TrackAppPalette(const std::string& standard63, int mode);

// The help window's colours for a screen mode.
const std::string& HelpPaletteEntries(int mode);

// The Text Colors dialog's groups, each item with its palette entry.
struct TColorItemSpec {
  const char* name;
  uint8_t index;
};
struct TColorGroupSpec {
  const char* name;
  std::vector<TColorItemSpec> items;
};
const std::vector<TColorGroupSpec>& TextColorGroups();
