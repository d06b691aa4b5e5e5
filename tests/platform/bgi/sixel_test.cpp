// The sixel image of a screen, decoded again by libsixel's own decoder, is
// the headless backend's PNG of the same screen, pixel for pixel.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bgi/sixel.h"
#include "tests/platform/bgi/screen_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shell.h"

using namespace bgi;

namespace {

// Pixels are stored row by row without padding, so pixel (x, y) is rgb[y * width + x]. The default
// 0 by 0 image stands for a PNG that could not be opened or read.
struct TImage {
  int width = 0, height = 0;
  std::vector<std::array<int, 3>> rgb;
};

// Any PNG as RGB.
TImage ReadPng(const std::filesystem::path& path) {
  TImage image;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a decoding error by jumping back to this point, so the reader and the file are
  // released here. The empty image returned then fails the caller's size check.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return {};
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // These four requests turn palette, grey, 16-bit and alpha images into plain 8-bit RGB. They
  // must come before png_read_update_info, which makes the row size below the converted one: three
  // bytes a pixel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < image.width; ++x) image.rgb.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return image;
}

// The palette colour nearest to rgb, and how far it is.
int Nearest(const std::array<int, 3>& rgb, int& distance) {
  int best = 0;
  distance = 1 << 30;
  for (int c = 0; c < 16; ++c) {
    TRgb p = PaletteColor(c);
    int d = std::abs(p.r - rgb[0]) + std::abs(p.g - rgb[1]) + std::abs(p.b - rgb[2]);
    if (d < distance) {
      distance = d;
      best = c;
    }
  }
  return best;
}

}  // namespace

TEST_F(ScreenTest, SixelDecodesToTheHeadlessPngPixelForPixel) {
  // Every colour next to every other, and a picture of the usual kind.
  Pattern();
  SetFillStyle(kSolidFill, Blue);
  Bar(100, 100, 400, 300);
  SetColor(Yellow);
  OutTextXY(120, 120, "ISS (ZARYA)");
  SetColor(LightRed);
  Circle(250, 200, 60);

  owttest::TScratchDir scratch("owt-sixel");
  ASSERT_TRUE(WritePng("screen.png"));
  const TImage headless = ReadPng("screen.png");
  ASSERT_EQ(headless.width, kScreenWidth);

  // One encoder serves the three scales, so a change of scale between calls is covered too.
  detail::TSixelEncoder encoder;
  for (int scale : {1, 2, 3}) {
    std::string stream;
    ASSERT_TRUE(encoder.Encode(ScreenPixels(), scale, stream));
    EXPECT_EQ(stream.rfind("\033P", 0), 0u) << "a DCS introducer first";
    EXPECT_EQ(stream.substr(stream.size() - 2), "\033\\") << "the string terminator last";
    owttest::WriteFile("screen.six", stream);
    // Without this a failed decoder run would leave the picture of the scale before to be read
    // again.
    std::remove("decoded.png");
    owttest::Shell(std::string(SIXEL2PNG_PATH) + " -i screen.six -o decoded.png 2>&1");
    const TImage decoded = ReadPng("decoded.png");
    ASSERT_EQ(decoded.width, kScreenWidth * scale);
    ASSERT_EQ(decoded.height, kScreenHeight * scale);
    int mismatches = 0, worst = 0;
    for (int y = 0; y < decoded.height; ++y)
      for (int x = 0; x < decoded.width; ++x) {
        int d1, d2;
        // Each screen pixel became a scale by scale square: at scale 2 the decoded pixel (5, 3) is
        // held against screen pixel (2, 1), index 1 * kScreenWidth + 2.
        int want = Nearest(headless.rgb[(y / scale) * kScreenWidth + x / scale], d1);
        int got = Nearest(decoded.rgb[static_cast<size_t>(y) * decoded.width + x], d2);
        // Both sides are compared as palette indexes, so small rounding of a channel is no
        // mismatch. Every mismatch is counted but only the first five are reported one by one.
        if (want != got && mismatches++ < 5) ADD_FAILURE() << "scale " << scale << " pixel " << x << "," << y;
        worst = std::max(worst, d2);
      }
    EXPECT_EQ(mismatches, 0) << "scale " << scale;
    // The colour registers are in percent: each channel comes back to within one.
    EXPECT_LE(worst, 3) << "scale " << scale;
  }
}
