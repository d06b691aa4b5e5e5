// Pixels, lines and rectangles.
#include <algorithm>
#include <cstdlib>

#include "platform/bgi/device.h"

namespace bgi {
namespace detail {

// Bresenham's line for any direction, both ends included, in order from the first point to the
// second. From (0,0) to (3,1) err starts at 2 and the points are (0,0), (1,0), (2,1), (3,1).
void LinePixels(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>& out) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    out.push_back({x1, y1});
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

// Plots each distinct viewport-relative point once, whatever repeats the shape produced. The
// caller's vector is sorted and shortened in the process.
void PlotSet(std::vector<std::pair<int, int>>& points, int color, int op) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  auto& d = Dev();
  TClip c = CurrentClip();
  for (auto [x, y] : points) PlotAbs(c, d.view.x1 + x, d.view.y1 + y, color, op);
  d.dirty = true;
}

}  // namespace detail

using detail::Dev;

namespace {

// One line in the current colour, style and write mode. Collected first, so
// that a thick line's overlapping rows do not cancel under XOR.
void DrawLine(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>& pts) {
  auto& d = Dev();
  std::vector<std::pair<int, int>> line;
  detail::LinePixels(x1, y1, x2, y2, line);
  // Widening goes across the main direction: sideways for steep lines, up and down for the others,
  // exact diagonals included.
  bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The pattern is read from its top bit and repeats every 16 pixels: 0xF0F0 draws pixels 0-3
    // and 8-11. A gap also drops the thick line's side pixels.
    if (!(d.linePattern & (0x8000u >> (i % 16)))) continue;
    auto [x, y] = line[i];
    pts.push_back({x, y});
    if (d.thickness == kThickWidth) {
      if (steep) {
        pts.push_back({x - 1, y});
        pts.push_back({x + 1, y});
      } else {
        pts.push_back({x, y - 1});
        pts.push_back({x, y + 1});
      }
    }
  }
}

// Normal width can skip PlotSet because LinePixels does not repeat a point; other widths go
// through it.
void StrokeLine(int x1, int y1, int x2, int y2) {
  auto& d = Dev();
  if (d.thickness == kNormWidth) {
    // The common case, plotted directly.
    std::vector<std::pair<int, int>> line;
    line.reserve(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);
    detail::LinePixels(x1, y1, x2, y2, line);
    detail::TClip c = detail::CurrentClip();
    for (std::size_t i = 0; i < line.size(); ++i)
      if (d.linePattern & (0x8000u >> (i % 16)))
        detail::PlotAbs(c, d.view.x1 + line[i].first, d.view.y1 + line[i].second, d.color, d.writeMode);
    d.dirty = true;
    return;
  }
  std::vector<std::pair<int, int>> pts;
  DrawLine(x1, y1, x2, y2, pts);
  detail::PlotSet(pts, d.color, d.writeMode);
}

}  // namespace

void MoveTo(int x, int y) {
  Dev().cpX = x;
  Dev().cpY = y;
}
int GetX() { return Dev().cpX; }
int GetY() { return Dev().cpY; }

// The current position moves to the end point even when clipping hides the line.
void LineTo(int x, int y) {
  auto& d = Dev();
  StrokeLine(d.cpX, d.cpY, x, y);
  d.cpX = x;
  d.cpY = y;
}

void Line(int x1, int y1, int x2, int y2) { StrokeLine(x1, y1, x2, y2); }

// The four sides share one set, so corners are plotted once and do not cancel under XOR. The line
// pattern restarts at each corner.
void Rectangle(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> pts;
  DrawLine(x1, y1, x2, y1, pts);
  DrawLine(x2, y1, x2, y2, pts);
  DrawLine(x2, y2, x1, y2, pts);
  DrawLine(x1, y2, x1, y1, pts);
  detail::PlotSet(pts, Dev().color, Dev().writeMode);
}

// Uses CopyPut whatever the current write mode is.
void PutPixel(int x, int y, int color) {
  auto& d = Dev();
  detail::PlotAbs(detail::CurrentClip(), d.view.x1 + x, d.view.y1 + y, color, CopyPut);
  d.dirty = true;
}

// Limited by the screen, not by the clip; outside it the answer is 0, the same as for a pixel of
// colour 0.
int GetPixel(int x, int y) {
  auto& d = Dev();
  int ax = d.view.x1 + x, ay = d.view.y1 + y;
  if (ax < 0 || ay < 0 || ax >= kScreenWidth || ay >= kScreenHeight) return 0;
  return d.pixels[ay * kScreenWidth + ax];
}

}  // namespace bgi
