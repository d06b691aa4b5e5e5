#pragma once

#include <cstdint>

namespace tv {

// One character cell of the text screen: a CP437 character and a PC
// attribute (background * 16 + foreground; bit 7 is a bright background).
struct TScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;

  friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

}  // namespace tv
