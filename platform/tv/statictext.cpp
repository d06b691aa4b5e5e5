/*
 * Breaks a text into screen lines and draws them from the top, blanking the rows that are left
 * over. Draw asks GetText for the text, so TParamText only has to supply the formatted string to
 * get the same wrapping.
 */
#include "platform/tv/statictext.h"

namespace tv {

namespace {
const TPalette kStaticTextPalette("\x06");
}

TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), text(std::move(aText)) {}

const TPalette& TStaticText::GetPalette() const { return kStaticTextPalette; }

// At width 10, "hello brave world" gives "hello", "brave" and "world", as "hello brave" needs 11
// cells. A width of 0 or less gives no lines.
std::vector<std::string> TStaticText::Layout(const std::string& s, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  size_t p = 0;
  const size_t w = static_cast<size_t>(width);
  while (p <= s.size()) {
    // One line of the text, up to a carriage return.
    size_t end = s.find('\r', p);
    if (end == std::string::npos) end = s.size();
    std::string line = s.substr(p, end - p);
    bool center = !line.empty() && line[0] == '\x03';
    if (center) line.erase(0, 1);
    size_t q = 0;
    // The body runs at least once, so an empty line still takes up a row.
    do {
      std::string piece;
      if (line.size() - q <= w) {
        piece = line.substr(q);
        q = line.size();
      } else {
        // The search starts one past the last cell that fits, so a word that exactly fills the
        // width stays whole.
        size_t brk = line.rfind(' ', q + w);
        if (brk == std::string::npos || brk <= q) brk = q + w;  // a word wider than the view is cut
        piece = line.substr(q, brk - q);
        q = brk;
        while (q < line.size() && line[q] == ' ') ++q;
      }
      while (!piece.empty() && piece.back() == ' ' && center) piece.pop_back();
      // "abc" at width 10 gets (10 - 3) / 2 = 3 blanks in front.
      if (center && piece.size() < w) piece.insert(0, (w - piece.size()) / 2, ' ');
      lines.push_back(piece);
    } while (q < line.size());
    if (end >= s.size()) break;
    p = end + 1;
    if (p < s.size() && s[p] == '\n') ++p;
    // A line break at the very end adds no empty last line.
    if (p == s.size()) break;
  }
  return lines;
}

void TStaticText::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  std::vector<std::string> lines = Layout(GetText(), size.x);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (static_cast<size_t>(y) < lines.size()) b.MoveStr(0, lines[y], color, size.x);
    WriteLine(0, y, size.x, 1, b);
  }
}

TParamText::TParamText(const TRect& bounds) : TStaticText(bounds, "") {}

TParamText::TParamText(const TRect& bounds, std::string format, std::vector<TFormatArg> a)
    : TStaticText(bounds, std::move(format)), args(std::move(a)) {}

void TParamText::SetText(std::string format, std::vector<TFormatArg> a) {
  text = std::move(format);
  args = std::move(a);
  DrawView();
}

}  // namespace tv
