#pragma once
// Pixel positions and rectangles of the graphics screen.
#include <cstdint>

struct TPixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TPixel&, const TPixel&) = default;
};

// Corners included: x2, y2 is the last pixel inside.
struct TScreenRect {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TScreenRect&, const TScreenRect&) = default;
};
