// F2 in the real program in a terminal that draws sixel: xterm as a VT340 on
// a virtual X server runs OWT3 with no display of its own; the screen read
// back shows the track screen's picture in its palette colours.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/shell.h"
#include "tests/support/tmux.h"
#include "tests/support/xserver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TShot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

// For a failure's diagnosis: the screen as a PNG file.
void SavePng(const TShot& shot, const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, shot.width, shot.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(shot.width) * 3);
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        std::uint32_t p = shot.At(x, y);
        row[x * 3] = p >> 16 & 0xFF;
        row[x * 3 + 1] = p >> 8 & 0xFF;
        row[x * 3 + 2] = p & 0xFF;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Palette colours come back from the terminal to within rounding.
bool Near(std::uint32_t pixel, std::uint32_t rgb) {
  for (int shift : {16, 8, 0}) {
    int a = static_cast<int>(pixel >> shift & 0xFF), b = static_cast<int>(rgb >> shift & 0xFF);
    if (std::abs(a - b) > 3) return false;
  }
  return true;
}

}  // namespace

// Runs OWT3 in an xterm of geometry ("COLSxROWS") and checks the track
// screen at the scale the xterm shows it.
static void CheckTrackScreen(const std::string& geometry, int scale) {
  owttest::TScratchDir scratch("owt-xterm");
  const fs::path run = scratch.Path() / "run";
  owttest::Shell("cd " + owttest::ShellQuote(OWT_SOURCE_DIR) + " && bash scripts/prepare-run.sh " +
                 owttest::ShellQuote(OWT_BINARY_DIR) + " " + owttest::ShellQuote(run.string()) + " >/dev/null 2>&1");
  const fs::path script = scratch.Path() / "run.sh";
  // The program sees no display, as over SSH; the terminal is the xterm.
  owttest::WriteFile(script, owttest::ProgramScript(run, "env -u DISPLAY -u WAYLAND_DISPLAY " +
                                                             owttest::ShellQuote(OWT3_PATH)));

  owttest::TVirtualDisplay x(1600, 1200);
  ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
  owttest::TChild xterm;
  std::vector<std::string> args = {"xterm", "-ti", "vt340", "-name", "owtxterm", "-geometry", geometry + "+0+0",
                                   "-bw", "0", "-b", "0", "-fa", "DejaVu Sans Mono", "-fs", "9",
                                   "-xrm", "XTerm*allowSendEvents: true"};
  args.insert(args.end(), {"-e", "sh", script.string()});
  ASSERT_TRUE(xterm.Start(args, {"DISPLAY=" + x.Name()}));
  Window window = None;
  for (auto end = Clock::now() + std::chrono::seconds(30); window == None && Clock::now() < end;)
    if ((window = x.FindWindow("owtxterm")) == None) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(window, None) << "no xterm window";

  TShot shot;
  auto take = [&] { shot.pixels = x.Screenshot(shot.width, shot.height); };
  // Waits up to 30 s until the screen is as ready says.
  auto waitUntil = [&](auto ready) {
    for (auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;) {
      take();
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };
  // xterm's own background is white; the text desktop covers it, and the
  // program reads keys once its screen stopped changing.
  std::vector<std::uint32_t> before;
  ASSERT_TRUE(waitUntil([&] {
    bool still = shot.At(300, 300) != 0xFFFFFF && shot.pixels == before;
    before = shot.pixels;
    if (!still) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return still;
  })) << "no desktop";

  // Points of the sample set-up's globe picture, the image at the top left
  // at its scale: a colour holds on most of a point's neighbourhood even
  // where a track or a name crosses it.
  struct TPoint {
    int x, y;
    std::uint32_t rgb;
  };
  constexpr std::uint32_t kSea = 0x0000AA, kLand = 0x00AA00, kSpace = 0x000000;
  const TPoint points[] = {{90, 200, kSea},   {120, 280, kSea},  {330, 250, kSea},
                           {200, 140, kLand}, {180, 170, kLand}, {20, 300, kSpace}};
  auto holds = [&](const TPoint& p) {
    int hits = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) hits += Near(shot.At(p.x * scale + dx, p.y * scale + dy), p.rgb);
    return hits >= 18;
  };
  auto mapShown = [&] {
    for (const TPoint& p : points)
      if (!holds(p)) return false;
    return true;
  };
  x.SendKey(window, XK_F2);
  const bool shown = waitUntil(mapShown);
  const std::string saved = "xterm-track-" + std::to_string(scale) + ".png";
  if (!shown) SavePng(shot, fs::path(OWT_BINARY_DIR) / saved);
  ASSERT_TRUE(shown) << "the map is not where it belongs at scale " << scale << "; the screen is in " << saved;

  x.SendKey(window, XK_Escape);
  EXPECT_TRUE(waitUntil([&] { return !holds(points[2]) && !holds(points[0]); })) << "the text desktop did not come back";
}

TEST(TrackScreenXterm, F2WithoutADisplayDrawsTheMapInSixel) {
  // 190 x 68 cells of 8 x 15 pixels would hold the screen twice over, but
  // xterm shows no image over 1000 x 1000 pixels unless told otherwise, and
  // does not say so: the screen comes at its own size.
  CheckTrackScreen("190x68", 1);
}
