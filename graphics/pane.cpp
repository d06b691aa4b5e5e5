/*
 * Draws bevelled rectangles and, in the derived panes, text inside them. X, Y, the size and the
 * bevel determine Rect, the inner area, which is recomputed whenever a method changes one of them.
 * Draw paints the bevel and the fill in screen coordinates, then calls the virtual DrawContent,
 * which switches to coordinates relative to Rect.
 */
#include "graphics/pane.h"

#include <utility>

#include "platform/bgi/graph.h"

TPane::TPane(int x, int y, int width, int height, int bevel, std::uint8_t style, std::uint8_t fill,
             std::uint8_t light, std::uint8_t dark)
    : Bevel(static_cast<std::int16_t>(bevel)),
      Width(static_cast<std::int16_t>(width)),
      Height(static_cast<std::int16_t>(height)),
      Style(style),
      Light(light),
      Dark(dark),
      Fill(fill),
      X(x),
      Y(y) {
  UpdateRect();
}

// The area inside the bevel: filling it keeps the bevel, and the content is
// drawn relative to it.
void TPane::UpdateRect() { Rect = {X + Bevel, Y + Bevel, X + Width - 1 - Bevel, Y + Height - 1 - Bevel}; }

// Changes the geometry without drawing; the screen shows the new size after the next Draw.
void TPane::SetSize(int width, int height) {
  Width = static_cast<std::int16_t>(width);
  Height = static_cast<std::int16_t>(height);
  UpdateRect();
}

void TPane::MoveTo(int x, int y) {
  X = x;
  Y = y;
  UpdateRect();
}

void TPane::SelectViewport() { bgi::SetViewPort(Rect.x1, Rect.y1, Rect.x2, Rect.y2, true); }

// Rect is in screen coordinates, so the full-screen viewport is needed here. It stays selected
// afterwards, which is why content has to call SelectViewport again.
void TPane::FillPane() {
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  bgi::SetFillStyle(bgi::kSolidFill, Fill);
  bgi::Bar(Rect.x1, Rect.y1, Rect.x2, Rect.y2);
}

void TPane::Draw() {
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), false);
  bgi::SetLineStyle(bgi::kSolidLn, 0, bgi::kNormWidth);
  bgi::SetWriteMode(bgi::CopyPut);
  // A raised pane is lit from the top left. Any other style value gets the two colours swapped and
  // looks sunken.
  std::uint8_t topLeft = Style == kRaised ? Light : Dark;
  std::uint8_t bottomRight = Style == kRaised ? Dark : Light;
  // Each pass draws one frame a pixel further in. With X = 10, Width = 20 and Bevel = 2 the
  // vertical edges fall on columns 10 and 29, then 11 and 28, leaving 12 to 27 for Rect.
  for (int i = 0; i < Bevel; ++i) {
    bgi::SetColor(topLeft);
    bgi::MoveTo(X + i, Y + Height - i - 1);
    bgi::LineTo(X + i, Y + i);
    bgi::LineTo(X + Width - i - 1, Y + i);
    bgi::SetColor(bottomRight);
    bgi::MoveTo(X + Width - i - 1, Y + i + 2);
    bgi::LineTo(X + Width - i - 1, Y + Height - i - 1);
    bgi::LineTo(X + i + 1, Y + Height - i - 1);
  }
  FillPane();
  DrawContent();
}

// Even without content the viewport is selected, so whatever is drawn after Draw lands inside the
// bevel.
void TPane::DrawContent() { SelectViewport(); }

TTitlePane::TTitlePane(int x, int y, int width, int height, std::uint8_t fill, std::uint8_t textColor,
                       std::string text)
    : TPane(x, y, width, height, 1, kRaised, fill), TextColor(textColor), Text(std::move(text)) {}

void TTitlePane::SetText(std::string text, std::uint8_t textColor) {
  Text = std::move(text);
  TextColor = textColor;
}

void TTitlePane::DrawContent() {
  SelectViewport();
  bgi::SetWriteMode(bgi::CopyPut);
  // The loop counts the outer height, which is two rows more than the area inside the one-pixel
  // bevel; the clipped viewport cuts off the excess.
  for (int row = 0; row < Height; ++row) {
    bgi::SetColor(row % 2 == 0 ? int{Fill} : int{bgi::Black});
    bgi::Line(0, row, Width - 1, row);
  }
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, 1);
  bgi::SetFillStyle(bgi::kSolidFill, Fill);
  // The text style has to be set before the text is measured. A text 40 wide and 8 high gets a
  // patch from (3, 4) to (45, 14), which leaves a margin around the text at (4, 5).
  bgi::Bar(3, 4, 3 + bgi::TextWidth(Text) + 2, 4 + bgi::TextHeight(Text) + 2);
  bgi::SetColor(TextColor);
  bgi::OutTextXY(4, 5, Text);
}

TTextPane::TTextPane(int x, int y, int width, int height, int bevel, std::uint8_t style, std::uint8_t fill,
                     std::string text, int textX, int textY, std::uint8_t textColor, std::uint8_t textSize)
    : TPane(x, y, width, height, bevel, style, fill),
      Text(std::move(text)),
      TextX(static_cast<std::int16_t>(textX)),
      TextY(static_cast<std::int16_t>(textY)),
      TextColor(textColor),
      TextSize(textSize) {}

void TTextPane::DrawContent() {
  SelectViewport();
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, TextSize);
  bgi::SetColor(TextColor);
  bgi::OutTextXY(TextX, TextY, Text);
}
