/*
 * Draws on the headless screen, saves it with WritePng and reads the file back through libpng to
 * compare size and colours. Two more tests cover a path that cannot be written and a symbolic link
 * standing where the temporary file goes.
 */
#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;

TEST_F(ScreenTest, WritePngStoresThePaletteColours) {
  SetFillStyle(kSolidFill, Yellow);
  Bar(10, 10, 20, 20);
  // The last pixel of the last row shows that no row or column is lost at the end.
  PutPixel(639, 479, LightBlue);
  auto path = std::filesystem::temp_directory_path() / "bgi_png_test.png";
  ASSERT_TRUE(WritePng(path.string()));

  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // Palette indices are expanded to three bytes a pixel. This has to be asked before
  // png_read_update_info, which works out the new row size: 640 * 3 = 1920 bytes.
  png_set_palette_to_rgb(png);
  png_read_info(png, info);
  ASSERT_EQ(png_get_image_width(png, info), 640u);
  ASSERT_EQ(png_get_image_height(png, info), 480u);
  png_read_update_info(png, info);
  std::vector<std::vector<png_byte>> rows(480, std::vector<png_byte>(png_get_rowbytes(png, info)));
  // These point into the buffers of rows, which must not be resized until the image is read.
  std::vector<png_bytep> ptrs;
  for (auto& r : rows) ptrs.push_back(r.data());
  png_read_image(png, ptrs.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  std::filesystem::remove(path);

  auto rgb = [&](int x, int y) { return std::array<int, 3>{rows[y][3 * x], rows[y][3 * x + 1], rows[y][3 * x + 2]}; };
  EXPECT_EQ(rgb(15, 15), (std::array<int, 3>{255, 255, 85}));
  EXPECT_EQ(rgb(639, 479), (std::array<int, 3>{85, 85, 255}));
  EXPECT_EQ(rgb(0, 0), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ScreenTest, WritePngFailsCleanlyOnAnUnwritablePath) {
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png"));
}

// A link left where the snapshot's temporary goes is not written through:
// the file it names stays as it was.
TEST_F(ScreenTest, WritePngWritesNoFileThroughALink) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("bgi_png_link_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto other = dir / "other.txt";
  {
    std::FILE* f = std::fopen(other.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kept", f);
    std::fclose(f);
  }
  std::filesystem::create_symlink(other, dir / "shot.png.tmp");
  ASSERT_TRUE(WritePng((dir / "shot.png").string()));
  EXPECT_EQ(std::filesystem::file_size(other), 4u);
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 100u);
  // exists follows links, and other.txt is still there, so false means that the link itself is
  // gone.
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
  std::filesystem::remove_all(dir);
}
