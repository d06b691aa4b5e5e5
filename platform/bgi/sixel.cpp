#include "platform/bgi/sixel.h"

#include <sixel.h>

#include <cstring>

#include "platform/bgi/graph.h"

namespace bgi::detail {

TSixelEncoder::~TSixelEncoder() {
  if (output_) sixel_output_unref(output_);
  if (dither_) sixel_dither_unref(dither_);
}

bool TSixelEncoder::Setup() {
  if (dither_) return true;
  if (SIXEL_FAILED(sixel_dither_new(&dither_, 16, nullptr))) {
    dither_ = nullptr;
    return false;
  }
  unsigned char palette[16 * 3];
  for (int c = 0; c < 16; ++c) {
    TRgb rgb = PaletteColor(c);
    palette[c * 3] = rgb.r;
    palette[c * 3 + 1] = rgb.g;
    palette[c * 3 + 2] = rgb.b;
  }
  sixel_dither_set_palette(dither_, palette);
  sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
  // Colour numbers go out as they are: register n is palette colour n.
  sixel_dither_set_optimize_palette(dither_, 1);
  sixel_dither_set_diffusion_type(dither_, SIXEL_DIFFUSE_NONE);
  if (SIXEL_FAILED(sixel_output_new(&output_, &TSixelEncoder::Write, this, nullptr))) {
    output_ = nullptr;
    return false;
  }
  // 7-bit controls pass any terminal and any multiplexer's byte handling.
  sixel_output_set_8bit_availability(output_, 0);
  sixel_output_set_encode_policy(output_, SIXEL_ENCODEPOLICY_SIZE);
  return true;
}

int TSixelEncoder::Write(char* data, int size, void* self) {
  static_cast<TSixelEncoder*>(self)->target_->append(data, static_cast<std::size_t>(size));
  return size;
}

bool TSixelEncoder::Encode(const std::uint8_t* pixels, int scale, std::string& out) {
  if (scale < 1 || !Setup()) return false;
  const int w = kScreenWidth * scale, h = kScreenHeight * scale;
  scaled_.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < kScreenHeight; ++y) {
    std::uint8_t* row = &scaled_[static_cast<std::size_t>(y) * scale * w];
    const std::uint8_t* src = pixels + y * kScreenWidth;
    std::uint8_t* dst = row;
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t c = src[x] & 15;
      for (int k = 0; k < scale; ++k) *dst++ = c;
    }
    for (int k = 1; k < scale; ++k) std::memcpy(row + k * w, row, static_cast<std::size_t>(w));
  }
  target_ = &out;
  SIXELSTATUS status = sixel_encode(scaled_.data(), w, h, 8, dither_, output_);
  target_ = nullptr;
  return SIXEL_SUCCEEDED(status);
}

}  // namespace bgi::detail
