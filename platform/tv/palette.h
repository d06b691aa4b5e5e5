#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// A palette maps a view's colour index (1-based) to an index in its owner's
// palette; the application's palette holds the attributes themselves. An
// empty palette passes indices through unchanged.
class TPalette {
public:
  TPalette() = default;
  explicit TPalette(std::string_view bytes) : data_(bytes) {}
  TPalette(const char* bytes, size_t n) : data_(bytes, n) {}

  int Size() const { return static_cast<int>(data_.size()); }
  // 1-based entries, as the colour indices are.
  uint8_t operator[](int i) const { return static_cast<uint8_t>(data_[static_cast<size_t>(i - 1)]); }
  void Set(int i, uint8_t v) { data_[static_cast<size_t>(i - 1)] = static_cast<char>(v); }
  const std::string& Bytes() const { return data_; }
  void Assign(std::string_view bytes) { data_.assign(bytes); }

  friend bool operator==(const TPalette&, const TPalette&) = default;

private:
  std::string data_;
};

// Screen modes that choose the application palette.
enum : int {
  apColor = 0,
  apBlackWhite = 1,
  apMonochrome = 2,
};

// Entries 1..63 of the application palette, one set per screen mode:
// 1 desktop, 2..7 menus and status line, 8..15 blue windows, 16..23 cyan
// windows, 24..31 gray windows, 32..63 dialogs. Program palettes extend these.
constexpr int kAppPaletteSize = 63;
const std::string& StandardAppPalette(int mode);

// Views' own palettes: what their colour indices mean in the owner's palette.
extern const std::string_view cpBackground;   // 1 pattern
extern const std::string_view cpMenuView;     // normal, disabled, shortcut, selected, sel. disabled, sel. shortcut
extern const std::string_view cpStatusLine;   // as the menus
extern const std::string_view cpFrame;        // passive frame, passive title, active frame, active title, icons
extern const std::string_view cpBlueWindow;   // 8 window entries
extern const std::string_view cpCyanWindow;
extern const std::string_view cpGrayWindow;
extern const std::string_view cpGrayDialog;   // 32 dialog entries

// The attribute shown for a colour index that no palette maps.
constexpr uint8_t kErrorAttr = 0xCF;

// Normal attribute in the low byte, highlight in the high byte.
using TAttrPair = uint16_t;

}  // namespace tv
