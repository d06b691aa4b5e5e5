// Circles, arcs, bars and flood fill.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/bgi/device.h"
#include "platform/bgi/textlayer.h"

namespace bgi {

using detail::Dev;

namespace {

// Walks one eighth of the circle, from (r, 0) to the diagonal, and mirrors each point into the
// other seven. The list can repeat a pixel: at y = 0 the eight points fall on only four places.
void CirclePixels(int xc, int yc, int r, std::vector<std::pair<int, int>>& out) {
  if (r <= 0) {
    out.push_back({xc, yc});
    return;
  }
  // The sign of err decides each step in whole numbers: below zero x stays, otherwise it drops by
  // one. Radius 3 gives (3, 0), (3, 1), (2, 2), then x < y ends the walk.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (auto& p : pts) out.push_back({xc + p[0], yc + p[1]});
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

void Circle(int x, int y, int radius) {
  std::vector<std::pair<int, int>> pts;
  CirclePixels(x, y, radius, pts);
  detail::PlotSet(pts, Dev().color, Dev().writeMode);
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
  std::vector<std::pair<int, int>> all, pts;
  CirclePixels(x, y, radius, all);
  double start = std::fmod(startAngle, 360.0);
  if (start < 0) start += 360;
  double span = endAngle - startAngle;
  // An end below the start runs on through 0: from 350 to 10 the difference is -340 and the span
  // 20.
  if (span < 0) span = std::fmod(span, 360.0) + 360;
  if (span > 360) span = 360;
  for (auto [px, py] : all) {
    // Screen y grows downwards; angles grow counter-clockwise.
    double a = std::atan2(double(y - py), double(px - x)) * 180 / std::numbers::pi;
    // fmod keeps the sign of its dividend, so 720 is added to stay positive: a pixel at 5 degrees
    // with start 350 gives 375, thus 15 past the start.
    double rel = std::fmod(a - start + 720.0, 360.0);
    if (rel <= span + 1e-9) pts.push_back({px, py});
  }
  detail::PlotSet(pts, Dev().color, Dev().writeMode);
}

void Bar(int x1, int y1, int x2, int y2) {
  auto& d = Dev();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  detail::TClip c = detail::CurrentClip();
  int ax1 = std::max(c.x1, d.view.x1 + x1), ax2 = std::min(c.x2, d.view.x1 + x2);
  int ay1 = std::max(c.y1, d.view.y1 + y1), ay2 = std::min(c.y2, d.view.y1 + y2);
  int color = d.fillStyle == kSolidFill ? d.fillColor : d.bkColor;
  // A bar wholly outside the clip in x leaves ax2 < ax1; without the second test memset could get
  // a negative length turned into a huge one.
  for (int y = ay1; y <= ay2 && ax1 <= ax2; ++y)
    std::memset(&d.pixels[y * kScreenWidth + ax1], color & 15, ax2 - ax1 + 1);
  detail::NoteCovered(ax1, ay1, ax2, ay2);
  d.dirty = true;
}

void FloodFill(int x, int y, int border) {
  auto& d = Dev();
  detail::TClip c = detail::CurrentClip();
  int sx = d.view.x1 + x, sy = d.view.y1 + y;
  if (sx < c.x1 || sx > c.x2 || sy < c.y1 || sy > c.y2) return;
  border &= 15;
  int color = d.fillStyle == kSolidFill ? d.fillColor : d.bkColor;
  auto px = [&](int ax, int ay) -> std::uint8_t& { return d.pixels[ay * kScreenWidth + ax]; };
  if (px(sx, sy) == border) return;
  // The fill colour may equal colours inside the region, so visited pixels
  // are marked apart from their colour.
  std::vector<bool> seen(kScreenWidth * kScreenHeight, false);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [cx, cy] = stack.back();
    stack.pop_back();
    // Several runs can push the same place before it is popped, hence the second look.
    if (seen[cy * kScreenWidth + cx] || px(cx, cy) == border) continue;
    int l = cx, r = cx;
    while (l - 1 >= c.x1 && !seen[cy * kScreenWidth + l - 1] && px(l - 1, cy) != border) --l;
    while (r + 1 <= c.x2 && !seen[cy * kScreenWidth + r + 1] && px(r + 1, cy) != border) ++r;
    for (int i = l; i <= r; ++i) {
      seen[cy * kScreenWidth + i] = true;
      px(i, cy) = static_cast<std::uint8_t>(color);
    }
    // One seed for each open stretch beside the run is enough, as it widens when popped: run
    // 10..20 with border at 15 gives seeds 10 and 16. Diagonal neighbours are not followed.
    for (int ny : {cy - 1, cy + 1}) {
      if (ny < c.y1 || ny > c.y2) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        bool open = !seen[ny * kScreenWidth + i] && px(i, ny) != border;
        if (open && !inRun) stack.push_back({i, ny});
        inRun = open;
      }
    }
  }
  d.dirty = true;
}

}  // namespace bgi
