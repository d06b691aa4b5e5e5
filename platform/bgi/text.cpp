// Text in the 8 x 8 bitmap font and the stroked font.
#include <algorithm>
#include <cmath>

#include "platform/bgi/device.h"
#include "platform/bgi/fontdata.h"
#include "platform/bgi/textlayer.h"

namespace bgi {

using detail::Dev;
namespace fd = bgi::fontdata;

namespace {

// Characters the stroked font lacks are drawn and measured as '?', so the result always points at
// a glyph.
const fd::TStrokeGlyph* Glyph(std::uint8_t c) {
  int i = c - fd::kSmallFirstChar;
  if (i < 0 || i >= fd::kSmallGlyphCount) i = '?' - fd::kSmallFirstChar;
  return &fd::kSmallGlyphs[i];
}

// The capitals' height in font units: from their top down to the foot of
// "A", which stands on the baseline.
int CapHeight() {
  // Worked out on the first call and kept, since the font data is constant. Pen-up entries are
  // skipped because they are not points of the outline, and the minimum of 1 keeps StrokeScale
  // from dividing by zero.
  static const int height = [] {
    const fd::TStrokeGlyph* a = Glyph('A');
    int base = 0;
    for (int i = 0; i < a->count; ++i)
      if (fd::kSmallPoints[2 * (a->first + i)] != fd::kPenUp)
        base = std::max<int>(base, fd::kSmallPoints[2 * (a->first + i) + 1]);
    return std::max(base - fd::kSmallCapTop, 1);
  }();
  return height;
}

// Font units to pixels at a character size: at size 4 the capitals of the
// stroked font stand 6 pixels tall, so that a table row of 28 characters
// fits a site window's width and a name label stays small on the map.
double StrokeScale(int size) { return size * 6.0 / (4.0 * CapHeight()); }

// Adds the text's pixels to pts with (x, y) as the top left corner, in the same coordinates as x
// and y; nothing is clipped here.
void StrokedPixels(int x, int y, std::string_view text, int size,
                   std::vector<std::pair<int, int>>& pts) {
  double k = StrokeScale(size);
  // The pen position stays fractional and only finished points are rounded, so errors do not pile
  // up: with an advance of 2.4 pixels the third glyph starts at 4.8, drawn at 5, not at 4.
  double penX = 0;
  for (char ch : text) {
    const fd::TStrokeGlyph* g = Glyph(static_cast<std::uint8_t>(ch));
    // Each glyph starts with the pen up, or a line would join it to the one before. The first
    // point after a lift is plotted by itself, so a stroke of one point still shows as a dot.
    bool down = false;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < g->count; ++i) {
      std::int8_t gx = fd::kSmallPoints[2 * (g->first + i)];
      std::int8_t gy = fd::kSmallPoints[2 * (g->first + i) + 1];
      if (gx == fd::kPenUp) {
        down = false;
        continue;
      }
      int px = x + static_cast<int>(std::lround(penX + (gx - g->left) * k));
      int py = y + static_cast<int>(std::lround((gy - fd::kSmallTop) * k));
      if (down)
        detail::LinePixels(lastX, lastY, px, py, pts);
      else
        pts.push_back({px, py});
      down = true;
      lastX = px;
      lastY = py;
    }
    penX += (g->right - g->left) * k;
  }
}

}  // namespace

// A font or direction that is not supported only sets the result code; the earlier font and size
// stay in force.
void SetTextStyle(int font, int direction, int size) {
  auto& d = Dev();
  if (font != kDefaultFont && font != kSmallFont) {
    d.result = kGraphInvalidFontNum;
    return;
  }
  if (direction != kHorizDir) {
    d.result = kGraphError;
    return;
  }
  d.font = font;
  d.textSize = std::clamp(size, 1, 10);
}

int TextWidth(std::string_view text) {
  auto& d = Dev();
  if (d.font == kDefaultFont) return static_cast<int>(text.size()) * 8 * d.textSize;
  // Sums font units and rounds once at the end, matching the unrounded pen advance in
  // StrokedPixels.
  double w = 0;
  for (char ch : text) {
    const fd::TStrokeGlyph* g = Glyph(static_cast<std::uint8_t>(ch));
    w += g->right - g->left;
  }
  return static_cast<int>(std::lround(w * StrokeScale(d.textSize)));
}

int TextHeight(std::string_view) {
  auto& d = Dev();
  if (d.font == kDefaultFont) return 8 * d.textSize;
  return static_cast<int>(std::lround((fd::kSmallBottom - fd::kSmallTop) * StrokeScale(d.textSize)));
}

void OutTextXY(int x, int y, std::string_view text) {
  auto& d = Dev();
  if (d.font == kSmallFont) {
    std::vector<std::pair<int, int>> pts;
    StrokedPixels(x, y, text, d.textSize, pts);
    detail::PlotSet(pts, d.color, d.writeMode);
    if (!d.keepTexts) return;
    const detail::TClip c = detail::CurrentClip();
    std::vector<std::uint32_t> set;
    set.reserve(pts.size());
    // PlotSet was given positions relative to the viewport, while the noted set holds screen
    // indexes, so the points are shifted and clipped here.
    for (auto [px, py] : pts) {
      const int ax = d.view.x1 + px, ay = d.view.y1 + py;
      if (ax >= c.x1 && ax <= c.x2 && ay >= c.y1 && ay <= c.y2)
        set.push_back(static_cast<std::uint32_t>(ay * kScreenWidth + ax));
    }
    detail::NoteText(text, set, d.writeMode == XORPut);
    return;
  }
  detail::TClip c = detail::CurrentClip();
  int s = d.textSize;
  std::vector<std::uint32_t> set;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters where char is signed: codes from 128 up would otherwise index before the
    // table.
    const std::uint8_t* rows = fd::kBitmap8x8[static_cast<std::uint8_t>(text[i])];
    // Each cell is 8 * s pixels wide: at size 3 the character at index 2 starts 48 pixels to the
    // right of x.
    int cx = d.view.x1 + x + static_cast<int>(i) * 8 * s;
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (rows[r] & (0x80 >> b))
          for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) {
              const int ax = cx + b * s + dx, ay = d.view.y1 + y + r * s + dy;
              // Clipping comes before both plotting and noting, so the set lists no pixel that was
              // left undrawn.
              if (ax < c.x1 || ax > c.x2 || ay < c.y1 || ay > c.y2) continue;
              detail::PlotAbs(c, ax, ay, d.color, d.writeMode);
              if (d.keepTexts) set.push_back(static_cast<std::uint32_t>(ay * kScreenWidth + ax));
            }
  }
  detail::NoteText(text, set, d.writeMode == XORPut);
  d.dirty = true;
}

void OutText(std::string_view text) {
  // Draws before moving, so that a following call goes on where this text ends; cpY does not
  // change.
  OutTextXY(Dev().cpX, Dev().cpY, text);
  Dev().cpX += TextWidth(text);
}

}  // namespace bgi
