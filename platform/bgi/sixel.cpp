#include "platform/bgi/sixel.h"

#include <sixel.h>

#include <algorithm>
#include <array>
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
  // The encoder reads but does not change the pixels it is given.
  auto* data = const_cast<std::uint8_t*>(pixels);
  std::string& target = scale == 1 ? out : unscaled_;
  unscaled_.clear();
  target_ = &target;
  SIXELSTATUS status = sixel_encode(data, kScreenWidth, kScreenHeight, 8, dither_, output_);
  target_ = nullptr;
  if (!SIXEL_SUCCEEDED(status)) return false;
  if (scale > 1) ScaleSixel(unscaled_, scale, out);
  return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at s[i], moving i past it; 0 where there is none.
long Number(std::string_view s, std::size_t& i) {
  long n = 0;
  while (i < s.size() && IsDigit(s[i])) n = std::min(n * 10 + (s[i++] - '0'), 1L << 30);
  return n;
}

}  // namespace

void ScaleSixel(std::string_view image, int scale, std::string& out) {
  // Each source band of six rows becomes `scale` bands; row r of output band
  // j shows source row (6j + r) / scale, so each sixel character has one
  // replacement per output band.
  std::vector<std::array<char, 64>> bits(static_cast<std::size_t>(scale));
  for (int j = 0; j < scale; ++j)
    for (int c = 0; c < 64; ++c) {
      int v = 0;
      for (int r = 0; r < 6; ++r)
        if (c >> ((6 * j + r) / scale) & 1) v |= 1 << r;
      bits[j][c] = static_cast<char>('?' + v);
    }
  std::size_t i = image.find('q');
  if (i == std::string_view::npos) return;
  out.append(image.substr(0, ++i));
  // Raster attributes: aspect, then width and height, which grow.
  if (i < image.size() && image[i] == '"') {
    ++i;
    long v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4 && i < image.size(); ++k) {
      v[k] = Number(image, i);
      if (i < image.size() && image[i] == ';') ++i;
      else break;
    }
    out += '"' + std::to_string(v[0]) + ';' + std::to_string(v[1]) + ';' + std::to_string(v[2] * scale) + ';' +
           std::to_string(v[3] * scale);
  }
  // Colour definitions ahead of the picture, once.
  while (i < image.size() && image[i] == '#') {
    std::size_t k = i + 1;
    while (k < image.size() && IsDigit(image[k])) ++k;
    if (k >= image.size() || image[k] != ';') break;  // a choice: the picture starts
    while (k < image.size() && (IsDigit(image[k]) || image[k] == ';')) ++k;
    out.append(image.substr(i, k - i));
    i = k;
  }
  auto append = [&](char c, long count) {
    if (count > 3) {
      out += '!';
      out += std::to_string(count);
      out += c;
    } else {
      out.append(static_cast<std::size_t>(count), c);
    }
  };
  std::string colour;  // the last colour choice, as it was written
  while (i < image.size()) {
    // One band: up to its '-', or to the string terminator.
    std::size_t end = i;
    while (end < image.size() && image[end] != '-' && image[end] != '\033') ++end;
    const std::string_view band = image.substr(i, end - i);
    // A band may go on in the colour the last one ended with: each copy
    // starts in it.
    const std::string startColour = colour;
    for (int j = 0; j < scale; ++j) {
      if (j > 0) {
        out += '-';
        out += startColour;
      }
      for (std::size_t k = 0; k < band.size();) {
        const char c = band[k];
        if (c == '#') {
          // A colour's choice or definition passes as it is.
          std::size_t from = k++;
          while (k < band.size() && (IsDigit(band[k]) || band[k] == ';')) ++k;
          out.append(band.substr(from, k - from));
          colour = std::string(band.substr(from, k - from));
        } else if (c == '!') {
          ++k;
          long count = Number(band, k);
          if (k < band.size() && band[k] >= '?' && band[k] <= '~') append(bits[j][band[k++] - '?'], count * scale);
        } else if (c >= '?' && c <= '~') {
          append(bits[j][c - '?'], scale);
          ++k;
        } else {
          out += c;  // '$' and anything else
          ++k;
        }
      }
    }
    if (end < image.size() && image[end] == '-') {
      out += '-';
      i = end + 1;
    } else {
      out.append(image.substr(end));
      break;
    }
  }
}

}  // namespace bgi::detail
