#pragma once
// The screen as a sixel image in the 16 palette colours, each pixel a square
// of scale x scale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sixel_dither;
struct sixel_output;

namespace bgi::detail {

// A sixel image (DCS ... ST) made scale times as wide and as high: the
// picture's pixels become squares. Works on the encoded text, so an image is
// encoded once at its own size whatever the scale.
void ScaleSixel(std::string_view image, int scale, std::string& out);

class TSixelEncoder {
 public:
  TSixelEncoder() = default;
  TSixelEncoder(const TSixelEncoder&) = delete;
  TSixelEncoder& operator=(const TSixelEncoder&) = delete;
  ~TSixelEncoder();

  // Appends the whole image, from its DCS introducer to its terminator, to
  // out; false when the encoder cannot be set up.
  bool Encode(const std::uint8_t* pixels, int scale, std::string& out);

 private:
  bool Setup();
  static int Write(char* data, int size, void* self);

  sixel_dither* dither_ = nullptr;
  sixel_output* output_ = nullptr;
  std::string* target_ = nullptr;
  std::string unscaled_;
};

}  // namespace bgi::detail
