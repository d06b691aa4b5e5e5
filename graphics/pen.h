#pragma once
// The drawing primitives the display list draws through. Each operation sets
// its own write mode: XOR when asked, else copy.
#include <string_view>

#include "graphics/screenrect.h"

class TPen {
 public:
  virtual ~TPen() = default;
  virtual void Line(bool xorMode, TPixel p1, TPixel p2, int color);
  // A single pixel, or for size 2 and above a five-pixel cross.
  virtual void Point(bool xorMode, TPixel p, int color, int size);
  virtual void Move(TPixel p);
  virtual void LineTo(bool xorMode, TPixel p, int color);
  virtual void Text(bool xorMode, TPixel p, std::string_view text, int color, int font, int size);
  virtual void Circle(TPixel p, int radius, int color, bool filled);
};

// The one pen, for the whole run.
TPen& Pen();
