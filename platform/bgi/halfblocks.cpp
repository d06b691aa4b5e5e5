/*
 * Turns the 640 x 480 picture into terminal escape sequences in three steps. FitBlocks picks a
 * block size for the terminal, ScaleToBlocks reduces the pixels to one colour per block, and the
 * painter packs two blocks into each cell and writes the cells that changed. Scaling and painting
 * must be given the same fit, because it sets the row length of the block array. The painter
 * remembers the cells it last sent, so its output is right only while nothing else writes to the
 * terminal, or after Forget.
 */
#include "platform/bgi/halfblocks.h"

#include <algorithm>
#include <array>

#include "platform/bgi/graph.h"
#include "platform/dos/cp437.h"
#include "platform/dos/utf8.h"

namespace bgi::detail {
namespace {

// A colour covering less than this share of the screen is a small thing.
constexpr int kGroundShare = 16;

// PC colour order is black, blue, green, cyan, red, magenta, brown, grey;
// the terminal's is black, red, green, yellow, blue, magenta, cyan, white.
constexpr int kToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Digits come out lowest first and are then copied backwards: 107 is stored as 7, 0, 1. The do
// loop makes 0 print one digit. n must not be negative.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += digits[--len];
}

}  // namespace

// With 80 x 24 cells the height decides: 48 blocks high, 64 wide. With 80 x 40 the width decides:
// 80 wide, 60 high, using 30 rows. No cells give an empty fit.
TBlockFit FitBlocks(int cols, int rows) {
  TBlockFit fit;
  if (cols <= 0 || rows <= 0) return fit;
  // Integer form of min(cols / 640, 2 rows / 480), the cells being twice as
  // high as wide.
  if (static_cast<long>(cols) * kScreenHeight <= static_cast<long>(2 * rows) * kScreenWidth) {
    fit.width = cols;
    fit.height = cols * kScreenHeight / kScreenWidth;
  } else {
    fit.height = 2 * rows;
    fit.width = 2 * rows * kScreenWidth / kScreenHeight;
  }
  // One column by one row would round the height down to 0. The upper bounds keep every box at
  // least one screen pixel in size.
  fit.width = std::clamp(fit.width, 1, kScreenWidth);
  fit.height = std::clamp(fit.height, 1, kScreenHeight);
  return fit;
}

void ScaleToBlocks(const std::uint8_t* pixels, const TBlockFit& fit, std::vector<std::uint8_t>& blocks) {
  const int w = fit.width, h = fit.height;
  // Counts of each colour per box, then the screen's counts from their sum.
  static thread_local std::vector<std::array<std::uint16_t, 16>> counts;
  counts.assign(static_cast<std::size_t>(w) * h, {});
  std::array<int, kScreenWidth + 1> column{};
  for (int x = 0; x <= kScreenWidth; ++x) column[x] = x * w / kScreenWidth;
  for (int by = 0; by < h; ++by) {
    // Each box ends where the next begins, so a pixel is counted exactly once even when the
    // division leaves uneven boxes.
    const int y0 = by * kScreenHeight / h, y1 = (by + 1) * kScreenHeight / h;
    auto* row = &counts[static_cast<std::size_t>(by) * w];
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* src = pixels + y * kScreenWidth;
      for (int x = 0; x < kScreenWidth; ++x) ++row[column[x]][src[x] & 15];
    }
  }
  std::array<long, 16> total{};
  for (const auto& box : counts)
    for (int c = 0; c < 16; ++c) total[c] += box[c];
  std::array<bool, 16> ground{};
  // The threshold is 307200 / 16, so a colour with 19200 pixels or more counts as ground.
  for (int c = 0; c < 16; ++c) ground[c] = total[c] * kGroundShare >= static_cast<long>(kScreenWidth) * kScreenHeight;

  blocks.resize(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto& box = counts[i];
    int most = 0, mostSmall = -1;
    for (int c = 0; c < 16; ++c) {
      if (box[c] > box[most]) most = c;
      // A box with 90 ground pixels, 7 of one rare colour and 3 of another takes the first rare
      // one. Ties go to the lower colour number.
      if (box[c] > 0 && !ground[c] && (mostSmall < 0 || box[c] > box[mostSmall])) mostSmall = c;
    }
    blocks[i] = static_cast<std::uint8_t>(mostSmall >= 0 ? mostSmall : most);
  }
}

// Builds the wanted cells first, texts over blocks, then compares them with the shown ones. Where
// texts overlap, the later one wins.
void TBlockPainter::Paint(const std::vector<std::uint8_t>& blocks, const TBlockFit& fit, std::string& out,
                          const std::vector<TCellText>& texts) {
  const int rows = fit.Rows(), cols = fit.width;
  const bool whole = shown_.empty() || shownFit_.width != fit.width || shownFit_.height != fit.height;
  if (whole) {
    // Attributes are reset before clearing, since many terminals clear with the current background
    // colour.
    out += "\033[0m\033[2J";
    // No cell has this value, so every cell is written.
    shown_.assign(static_cast<std::size_t>(rows) * cols, 0xFFFFFFFFu);
    shownFit_ = fit;
  }
  wanted_.resize(shown_.size());
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const int top = blocks[static_cast<std::size_t>(2 * y) * cols + x];
      // An odd height leaves the last row without a lower block, which is then black.
      const int bottom = 2 * y + 1 < fit.height ? blocks[static_cast<std::size_t>(2 * y + 1) * cols + x] : 0;
      wanted_[static_cast<std::size_t>(y) * cols + x] = static_cast<std::uint32_t>(top << 8 | bottom);
    }
  for (const TCellText& t : texts) {
    if (t.row < 0 || t.row >= rows) continue;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
      const int x = t.col + static_cast<int>(i);
      if (x < 0 || x >= cols) continue;
      // An A in colour 14 on 1 becomes 0x800E0141; the top bit keeps it distinct from any block
      // cell.
      wanted_[static_cast<std::size_t>(t.row) * cols + x] =
          kTextCell | static_cast<std::uint32_t>((t.color & 15) << 16 | (t.background & 15) << 8) |
          static_cast<std::uint8_t>(t.text[i]);
    }
  }
  int fg = -1, bg = -1;
  int nextX = -1, nextY = -1;  // where the terminal's cursor stands after the last cell written
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      const std::uint32_t cell = wanted_[static_cast<std::size_t>(y) * cols + x];
      std::uint32_t& was = shown_[static_cast<std::size_t>(y) * cols + x];
      if (was == cell) continue;
      was = cell;
      const bool text = (cell & kTextCell) != 0;
      const int top = text ? (cell >> 16) & 15 : (cell >> 8) & 15;
      const int bottom = text ? (cell >> 8) & 15 : cell & 15;
      // Neighbouring changed cells need no cursor move. A new row always gets one, so line
      // wrapping doesn't matter.
      if (x != nextX || y != nextY) {
        out += "\033[";
        AppendNumber(out, y + 1);
        out += ';';
        AppendNumber(out, x + 1);
        out += 'H';
      }
      if (top != fg || bottom != bg) {
        out += "\033[";
        // Colour 14 over 1 gives 93;44: bright colours start at 90 and 100, the others at 30 and
        // 40.
        AppendNumber(out, (top < 8 ? 30 : 90) + kToAnsi[top & 7]);
        out += ';';
        AppendNumber(out, (bottom < 8 ? 40 : 100) + kToAnsi[bottom & 7]);
        out += 'm';
        fg = top;
        bg = bottom;
      }
      if (text) {
        const char32_t c = dos::Cp437ToUnicode(static_cast<std::uint8_t>(cell & 0xFF));
        // A control character would not fill its cell, so a space stands in for it.
        dos::AppendUtf8(out, c < 0x20 || c == 0x7F ? U' ' : c);
      } else {
        out += "\xE2\x96\x80";  // U+2580 upper half block
      }
      nextX = x + 1;
      nextY = y;
    }
  }
  // Nothing written means no reset either, so an unchanged picture appends nothing.
  if (fg >= 0) out += "\033[0m";
}

}  // namespace bgi::detail
