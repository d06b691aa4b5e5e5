#pragma once
// Font tables generated at build time (tools/fontgen) from the system's font
// data, so that no font file is read while the program runs.
#include <cstdint>

namespace bgi::fontdata {

// 8 x 8 bitmap font: one byte per row, most significant bit leftmost.
extern const std::uint8_t kBitmap8x8[256][8];

// Stroked font: coordinates in font units, y growing downwards, pen lifted
// where x == kPenUp.
struct TStrokeGlyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first;  // index of the first point in kSmallPoints
  std::uint16_t count;  // number of points
};
constexpr std::int8_t kPenUp = -128;
constexpr int kSmallFirstChar = 32;
extern const int kSmallGlyphCount;
extern const TStrokeGlyph kSmallGlyphs[];
extern const std::int8_t kSmallPoints[];  // x, y pairs
extern const int kSmallCapTop;  // top of the capitals
extern const int kSmallTop;     // highest point of any character
extern const int kSmallBottom;  // lowest descender

}  // namespace bgi::fontdata
