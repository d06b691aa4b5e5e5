// Image blocks in the four-plane layout.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/bgi/device.h"
#include "platform/bgi/textlayer.h"

namespace bgi {

using detail::Dev;

// Corners may come in either order. A 10 x 2 rectangle needs 2 bytes per plane row, so 2 * 4 * 2 +
// 6 = 22 bytes, the 6 being the header and the spare bytes.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  std::uint32_t w = static_cast<std::uint32_t>(std::abs(x2 - x1) + 1);
  std::uint32_t h = static_cast<std::uint32_t>(std::abs(y2 - y1) + 1);
  return h * 4 * ((w + 7) / 8) + 6;
}

// Reads relative to the viewport's corner but ignores its clipping. A block that is too small is
// refused before anything is written to it.
bool GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (block.size() < ImageSize(x1, y1, x2, y2)) {
    Dev().result = kGraphInvalidImage;
    return false;
  }
  auto& d = Dev();
  int w = x2 - x1 + 1, h = y2 - y1 + 1, bpr = (w + 7) / 8;
  // Sizes are stored less one, low byte first: width 640 is 639, stored as 0x7F, 0x02.
  block[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* out = block.data() + 4;
  // Bits are only ever set below, so the planes must start at zero. Pixels off the screen are
  // skipped and thus read as colour 0.
  std::fill(out, out + h * 4 * bpr + 2, std::uint8_t{0});
  for (int row = 0; row < h; ++row) {
    int ay = d.view.y1 + y1 + row;
    std::uint8_t* planes = out + row * 4 * bpr;
    if (ay < 0 || ay >= kScreenHeight) continue;
    for (int col = 0; col < w; ++col) {
      int ax = d.view.x1 + x1 + col;
      if (ax < 0 || ax >= kScreenWidth) continue;
      std::uint8_t v = d.pixels[ay * kScreenWidth + ax];
      // Column 10 is bit 0x20 of byte 1 in each plane; colour 5 sets it in planes 0 and 2.
      std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (col & 7));
      for (int p = 0; p < 4; ++p)
        if (v & (1 << p)) planes[p * bpr + col / 8] |= bit;
    }
  }
  detail::NoteImageTaken(d.view.x1 + x1, d.view.y1 + y1, d.view.x1 + x2, d.view.y1 + y2, block);
  return true;
}

// Checks the block against its own header, clips the image to column and row ranges, then rebuilds
// colours from the planes, eight pixels at a time where possible.
void PutImage(int x, int y, std::span<const std::uint8_t> block, int op) {
  auto& d = Dev();
  if (block.size() < 4) {
    d.result = kGraphInvalidImage;
    return;
  }
  int w = (block[0] | (block[1] << 8)) + 1;
  int h = (block[2] | (block[3] << 8)) + 1;
  int bpr = (w + 7) / 8;
  // The two spare bytes are not demanded: a 10 x 2 image passes with 20 bytes.
  if (block.size() < 4u + static_cast<std::size_t>(h) * 4 * bpr) {
    d.result = kGraphInvalidImage;
    return;
  }
  detail::TClip c = detail::CurrentClip();
  // Positions far off the screen stay far off it rather than overflowing.
  auto screenPos = [](int viewAt, int at) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(viewAt) + at, -0x10000000LL, 0x10000000LL));
  };
  int ax0 = screenPos(d.view.x1, x), ay0 = screenPos(d.view.y1, y);
  // An image placed at screen x -5 starts from its column 5 when the clip begins at 0. One wholly
  // outside gets an empty range, so the loops draw nothing.
  int colFrom = std::max(0, c.x1 - ax0), colTo = std::min(w - 1, c.x2 - ax0);
  int rowFrom = std::max(0, c.y1 - ay0), rowTo = std::min(h - 1, c.y2 - ay0);
  const std::uint8_t* data = block.data() + 4;
  // Each plane byte spread to eight pixel bytes of 0 or 1, leftmost first.
  static_assert(std::endian::native == std::endian::little, "pixel bytes are unpacked little-endian");
  // Built once, on first use. Entry 0x80 has a 1 in its lowest byte, entry 0x01 in its highest.
  static const auto kSpread = [] {
    std::array<std::uint64_t, 256> t{};
    for (int v = 0; v < 256; ++v)
      for (int k = 0; k < 8; ++k)
        if (v & (0x80 >> k)) t[v] |= std::uint64_t{1} << (8 * k);
    return t;
  }();
  for (int row = rowFrom; row <= rowTo; ++row) {
    const std::uint8_t* b = data + row * 4 * bpr;
    const std::uint8_t* g = b + bpr;
    const std::uint8_t* r = g + bpr;
    const std::uint8_t* i = r + bpr;
    // The image's column 0 may lie left of the screen: only the clipped
    // columns are ever indexed, from the row's own first pixel.
    std::uint8_t* screenRow = &d.pixels[static_cast<std::size_t>((ay0 + row) * kScreenWidth)];
    auto at = [&](int col) { return screenRow + (ax0 + col); };
    int col = colFrom;
    while (col <= colTo) {
      int byte = col >> 3;
      // Groups follow the image's byte boundaries, not the screen's. Columns 5 to 20 go as 5 to 7
      // singly, 8 to 15 together, then 16 to 20 singly.
      if ((col & 7) == 0 && col + 7 <= colTo) {
        // Each spread byte is 0 or 1, so shifts of up to 3 stay within it and the sum is a colour
        // from 0 to 15.
        std::uint64_t eight = kSpread[b[byte]] | kSpread[g[byte]] << 1 | kSpread[r[byte]] << 2 | kSpread[i[byte]] << 3;
        std::uint8_t px[8];
        std::memcpy(px, &eight, 8);  // pixel k is byte k on a little-endian host
        // Plain copying needs no old pixels, and the values already fit four bits, so Combine can
        // be skipped.
        if (op == NormalPut) {
          std::memcpy(at(col), px, 8);
        } else {
          for (int k = 0; k < 8; ++k) *at(col + k) = detail::Combine(*at(col + k), px[k], op);
        }
        col += 8;
        continue;
      }
      // Column 10 uses shift 5, which brings its bit down to position 0.
      int shift = 7 - (col & 7);
      int v = ((b[byte] >> shift) & 1) | (((g[byte] >> shift) & 1) << 1) |
              (((r[byte] >> shift) & 1) << 2) | (((i[byte] >> shift) & 1) << 3);
      *at(col) = detail::Combine(*at(col), v, op);
      ++col;
    }
  }
  // Gets the unclipped position along with the clip rectangle, in screen coordinates, once the
  // pixels are drawn.
  detail::NoteImagePut(ax0, ay0, c.x1, c.y1, c.x2, c.y2, block, op);
  d.dirty = true;
}

}  // namespace bgi
