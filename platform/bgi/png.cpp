// PNG snapshots of the screen, with the 16 palette colours.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "platform/bgi/device.h"

namespace bgi {
namespace {

// A new file of its own: whatever the name held (a link to a device or to
// another file) is not written through.
std::FILE* CreateNew(const std::string& name) {
  ::unlink(name.c_str());
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (f == nullptr) {
    ::close(fd);
    ::unlink(name.c_str());
  }
  return f;
}

}  // namespace

bool WritePng(const std::string& path) {
  std::string tmp = path + ".tmp";
  std::FILE* f = CreateNew(tmp);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool ok = false;
  if (png && info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int c = 0; c < 16; ++c) {
      TRgb rgb = PaletteColor(c);
      palette[c] = {rgb.r, rgb.g, rgb.b};
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    const std::uint8_t* pixels = ScreenPixels();
    for (int y = 0; y < kScreenHeight; ++y)
      png_write_row(png, const_cast<png_bytep>(pixels + y * kScreenWidth));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  bool written = (std::fclose(f) == 0) && ok;
  if (written) written = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!written) std::remove(tmp.c_str());
  return written;
}

}  // namespace bgi
