#pragma once
// The screen in character cells: each cell shows two pixels of a scaled-down
// picture as an upper half block, the top pixel in its foreground colour and
// the bottom one in its background.
#include <cstdint>
#include <string>
#include <vector>

namespace bgi::detail {

// The picture's size in block pixels (width columns, height = two per row)
// that fits cols x rows cells with the screen's proportions.
struct TBlockFit {
  int width = 0, height = 0;
  int Rows() const { return (height + 1) / 2; }
};
TBlockFit FitBlocks(int cols, int rows);

// Scales the screen down to fit.width x fit.height colour numbers. Each block
// pixel covers a box of screen pixels and takes the box's most common colour,
// unless the box holds a colour that covers little of the whole screen
// (a satellite, a site, a track, a label): then the most common of those, so
// small things never vanish between large areas of land and sea.
void ScaleToBlocks(const std::uint8_t* pixels, const TBlockFit& fit, std::vector<std::uint8_t>& blocks);

// A text written as the terminal's own characters over the blocks.
struct TCellText {
  int col = 0, row = 0;
  std::string text;  // PC character set, one byte a cell
  int color = 0, background = 0;
};

// Sends block pictures to the terminal, writing only the cells that differ
// from what it showed last.
class TBlockPainter {
 public:
  // The next picture is written whole, on a cleared terminal.
  void Forget() { shown_.clear(); }
  // Appends to out what brings the terminal from the last picture to this
  // one; nothing when they are the same. Texts are written over the blocks.
  void Paint(const std::vector<std::uint8_t>& blocks, const TBlockFit& fit, std::string& out,
             const std::vector<TCellText>& texts = {});

 private:
  // Per cell: top colour << 8 | bottom colour, or for a text's character
  // kTextCell | colour << 16 | background << 8 | character.
  static constexpr std::uint32_t kTextCell = 0x80000000u;
  std::vector<std::uint32_t> shown_;
  std::vector<std::uint32_t> wanted_;
  TBlockFit shownFit_;
};

}  // namespace bgi::detail
