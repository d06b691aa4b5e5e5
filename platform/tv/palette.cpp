#include "platform/tv/palette.h"

#include <array>

namespace tv {
namespace {

// Attribute per role and screen mode: colour, black-and-white, monochrome.
struct TRole {
  uint8_t color, blackWhite, mono;
};

constexpr std::array<TRole, kAppPaletteSize> kRoles = {{
    // desktop
    {0x71, 0x70, 0x70},  // 1 background pattern
    // menus and status line
    {0x70, 0x70, 0x07},  // 2 normal
    {0x78, 0x78, 0x07},  // 3 disabled
    {0x74, 0x7F, 0x0F},  // 4 shortcut
    {0x20, 0x07, 0x70},  // 5 selected
    {0x28, 0x07, 0x70},  // 6 selected disabled
    {0x24, 0x0F, 0x70},  // 7 selected shortcut
    // blue window
    {0x17, 0x07, 0x07},  // 8 frame passive
    {0x1F, 0x0F, 0x0F},  // 9 frame active
    {0x1A, 0x07, 0x07},  // 10 frame icons
    {0x31, 0x70, 0x70},  // 11 scroll bar page
    {0x31, 0x70, 0x70},  // 12 scroll bar icons
    {0x1E, 0x07, 0x07},  // 13 normal text
    {0x71, 0x70, 0x70},  // 14 selected text
    {0x1F, 0x0F, 0x00},  // 15 reserved
    // cyan window
    {0x37, 0x07, 0x07},  // 16 frame passive
    {0x3F, 0x0F, 0x0F},  // 17 frame active
    {0x3A, 0x07, 0x07},  // 18 frame icons
    {0x13, 0x70, 0x70},  // 19 scroll bar page
    {0x13, 0x70, 0x70},  // 20 scroll bar icons
    {0x3E, 0x07, 0x07},  // 21 normal text
    {0x21, 0x70, 0x70},  // 22 selected text
    {0x3F, 0x0F, 0x00},  // 23 reserved
    // gray window
    {0x70, 0x70, 0x70},  // 24 frame passive
    {0x7F, 0x7F, 0x70},  // 25 frame active
    {0x7A, 0x7F, 0x70},  // 26 frame icons
    {0x13, 0x70, 0x07},  // 27 scroll bar page
    {0x13, 0x07, 0x07},  // 28 scroll bar icons
    {0x70, 0x70, 0x70},  // 29 normal text
    {0x7F, 0x07, 0x07},  // 30 selected text
    {0x7E, 0x0F, 0x00},  // 31 reserved
    // gray dialog
    {0x70, 0x70, 0x70},  // 32 frame passive
    {0x7F, 0x7F, 0x70},  // 33 frame active
    {0x7A, 0x7F, 0x70},  // 34 frame icons
    {0x13, 0x70, 0x07},  // 35 scroll bar page
    {0x13, 0x07, 0x07},  // 36 scroll bar icons
    {0x70, 0x70, 0x70},  // 37 static text
    {0x70, 0x70, 0x70},  // 38 label normal
    {0x7F, 0x7F, 0x70},  // 39 label selected
    {0x7E, 0x7F, 0x0F},  // 40 label shortcut
    {0x20, 0x07, 0x07},  // 41 button normal
    {0x2B, 0x0F, 0x07},  // 42 button default
    {0x2F, 0x0F, 0x0F},  // 43 button selected
    {0x78, 0x78, 0x70},  // 44 button disabled
    {0x2E, 0x0F, 0x0F},  // 45 button shortcut
    {0x70, 0x78, 0x70},  // 46 button shadow
    {0x30, 0x07, 0x07},  // 47 cluster normal
    {0x3F, 0x0F, 0x0F},  // 48 cluster selected
    {0x3E, 0x0F, 0x0F},  // 49 cluster shortcut
    {0x1F, 0x0F, 0x0F},  // 50 input normal
    {0x2F, 0x70, 0x70},  // 51 input selected
    {0x1A, 0x0F, 0x07},  // 52 input arrow
    {0x20, 0x07, 0x07},  // 53 history button
    {0x72, 0x70, 0x70},  // 54 history sides
    {0x31, 0x70, 0x07},  // 55 history bar page
    {0x31, 0x70, 0x07},  // 56 history bar icons
    {0x30, 0x07, 0x07},  // 57 list normal
    {0x2F, 0x70, 0x70},  // 58 list focused
    {0x3E, 0x0F, 0x0F},  // 59 list selected
    {0x31, 0x07, 0x07},  // 60 list divider
    {0x13, 0x07, 0x07},  // 61 information pane
    {0x38, 0x08, 0x07},  // 62 cluster disabled
    {0x00, 0x00, 0x00},  // 63 reserved
}};

std::string Build(int mode) {
  std::string s;
  for (const TRole& r : kRoles)
    s.push_back(static_cast<char>(mode == apColor ? r.color : mode == apBlackWhite ? r.blackWhite : r.mono));
  return s;
}

}  // namespace

const std::string& StandardAppPalette(int mode) {
  static const std::string color = Build(apColor);
  static const std::string blackWhite = Build(apBlackWhite);
  static const std::string mono = Build(apMonochrome);
  return mode == apBlackWhite ? blackWhite : mode == apMonochrome ? mono : color;
}

const std::string_view cpBackground = "\x01";
const std::string_view cpMenuView = "\x02\x03\x04\x05\x06\x07";
const std::string_view cpStatusLine = "\x02\x03\x04\x05\x06\x07";
const std::string_view cpFrame = "\x01\x01\x02\x02\x03";
const std::string_view cpBlueWindow = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
const std::string_view cpCyanWindow = "\x10\x11\x12\x13\x14\x15\x16\x17";
const std::string_view cpGrayWindow = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
const std::string_view cpGrayDialog =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";

}  // namespace tv
