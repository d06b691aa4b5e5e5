/*
 * Wraps the BGI drawing calls so that each drawing operation states its own mode and colour and
 * does not depend on what was drawn before. In XOR mode, repeating an operation on unchanged
 * pixels restores them. Coordinates are relative to the viewport the caller has selected.
 */
#include "graphics/pen.h"

#include "platform/bgi/graph.h"

namespace {

void Mode(bool xorMode) {
  bgi::SetWriteMode(xorMode ? bgi::XORPut : bgi::CopyPut);
  bgi::SetLineStyle(bgi::kSolidLn, 0, bgi::kNormWidth);
}

void Dot(bool xorMode, int x, int y, int color) {
  // PutPixel does not follow the BGI write mode, so XOR is worked out by hand: colour 12 over 10
  // gives 6, and a second time gives 10 again.
  bgi::PutPixel(x, y, xorMode ? (bgi::GetPixel(x, y) ^ color) & 15 : color);
}

}  // namespace

TPen& Pen() {
  static TPen pen;
  return pen;
}

void TPen::Line(bool xorMode, TPixel p1, TPixel p2, int color) {
  Mode(xorMode);
  bgi::SetColor(color);
  bgi::MoveTo(p1.x, p1.y);
  bgi::LineTo(p2.x, p2.y);
}

void TPen::Point(bool xorMode, TPixel p, int color, int size) {
  // Leaves the current position at p, so a following LineTo starts from this point.
  bgi::MoveTo(p.x, p.y);
  Dot(xorMode, p.x, p.y, color);
  if (size >= 2) {
    Dot(xorMode, p.x - 1, p.y, color);
    Dot(xorMode, p.x + 1, p.y, color);
    Dot(xorMode, p.x, p.y - 1, color);
    Dot(xorMode, p.x, p.y + 1, color);
  }
}

void TPen::Move(TPixel p) { bgi::MoveTo(p.x, p.y); }

void TPen::LineTo(bool xorMode, TPixel p, int color) {
  Mode(xorMode);
  bgi::SetColor(color);
  bgi::LineTo(p.x, p.y);
}

void TPen::Text(bool xorMode, TPixel p, std::string_view text, int color, int font, int size) {
  Mode(xorMode);
  bgi::SetColor(color);
  bgi::SetTextStyle(font, bgi::kHorizDir, size);
  bgi::OutTextXY(p.x, p.y, text);
}

void TPen::Circle(TPixel p, int radius, int color, bool filled) {
  Mode(false);
  bgi::SetColor(color);
  bgi::Circle(p.x, p.y, radius);
  if (!filled) return;
  bgi::SetFillStyle(bgi::kSolidFill, color);
  bgi::FloodFill(p.x, p.y, color);
  int r = radius - 1;
  // A fill stops at pixels already in the colour, so further seeds one pixel inside the rim reach
  // areas the centre seed could not.
  bgi::FloodFill(p.x - r, p.y, color);
  bgi::FloodFill(p.x + r, p.y, color);
  bgi::FloodFill(p.x, p.y - r, color);
  bgi::FloodFill(p.x, p.y + r, color);
}
