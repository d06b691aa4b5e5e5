#pragma once
// Satellite names rendered once per track screen as small images, placed
// with XOR so that a second placement removes them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TSatLabel {
  std::string Name;  // the first 11 characters of the satellite name
  std::int16_t Width = 0, Height = 0;
  std::uint16_t ImageSize = 0;
  std::vector<std::uint8_t> Image;
};

constexpr std::size_t kSatLabelNameLength = 11;

// The name images of the track screen.
std::vector<TSatLabel>& SatNames();

// Renders the names in the top strip of the screen (before any window is
// drawn) and clears it again. A name whose image does not fit in free memory
// gets none.
void CreateNameImages(std::span<const std::string> satelliteNames, int color);
// The label whose name equals the first 11 characters of the given name.
const TSatLabel* FindNameImage(std::string_view satelliteName);
void FreeNameImages();
