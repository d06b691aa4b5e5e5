#include "graphics/layout.h"

#include <cmath>

#include "graphics/graphwindow.h"

TTrackLayout ComputeTrackLayout(int maxX, int maxY) {
  int k = maxY <= 480 ? 2 : 3;
  int bottomTop = maxY - (8 * k + 67);
  TTrackLayout l;
  l.bottom = {0, bottomTop, maxX, maxY};
  // The default rounding takes halves to the even neighbour.
  int narrowX2 = static_cast<int>(std::nearbyint(maxX * 0.7042));
  l.narrow = {0, 0, narrowX2, bottomTop - 1};
  l.wide = {0, 0, maxX, bottomTop - 1};
  int ty2 = l.narrow.y2;
  l.site1 = {narrowX2 + 1, 0, maxX, ty2 / 2};
  l.site2 = {narrowX2 + 1, ty2 / 2 + 1, maxX, ty2};
  return l;
}

TWindowPlace WindowPlace(const TScreenRect& r) { return {r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1}; }

TScreenRect WindowClientRect(int x, int y, int width, int height) {
  const int b = TGraphWindow::kBorder;
  int w = width - 2 * b - 2, h = height - 2 * b - 22;
  // The client pane's bevel of 1 is not part of its area.
  return {x + b + 2, y + b + 23, x + b + 1 + w - 2, y + b + 22 + h - 2};
}
