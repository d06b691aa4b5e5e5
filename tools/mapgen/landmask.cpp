/*
 * Fills a longitude/latitude grid with land by even-odd scanlines. Each ring is cut where it jumps
 * the date line, then the sloping edges of the pieces leave an x crossing in the rows whose
 * centres they span. Sorting a row and pairing its crossings gives the spans of land. The lookup
 * maps degrees to cells the same way as the fill, so the two must change together.
 */
#include "tools/mapgen/landmask.h"

#include <algorithm>
#include <cmath>

std::vector<TRing> FillablePieces(const TRing& ring) {
  TRing pts = ring;
  if (pts.size() > 1 && pts.front().lon == pts.back().lon && pts.front().lat == pts.back().lat) pts.pop_back();
  std::size_t n = pts.size();
  // A step of more than 180 degrees is taken as crossing the date line: 179 to -179 differs by
  // 358.
  auto jumps = [&](std::size_t i) { return std::abs(pts[(i + 1) % n].lon - pts[i].lon) > 180; };
  std::size_t first = n;
  for (std::size_t i = 0; i < n; ++i)
    if (jumps(i)) {
      first = i;
      break;
    }
  if (first == n) return {pts};
  std::vector<TRing> pieces;
  TRing chain;
  // Starting just after the first jump keeps the ring's arbitrary start from splitting a piece;
  // the last round lands on that jump again and closes the final chain.
  for (std::size_t k = 1; k <= n; ++k) {
    std::size_t i = (first + k) % n;
    chain.push_back(pts[i]);
    if (jumps(i)) {
      pieces.push_back(std::move(chain));
      chain.clear();
    }
  }
  if (!chain.empty()) pieces.push_back(std::move(chain));
  for (TRing& p : pieces) {
    // Ends on the same side are joined by the implied closing edge. Ends on opposite sides mean
    // the ring goes round a pole, chosen by the sign of the mean latitude.
    if (std::abs(p.front().lon - p.back().lon) < 180) continue;
    double mean = 0;
    for (const TLonLat& q : p) mean += q.lat;
    double pole = mean < 0 ? -90 : 90;
    TLonLat start = p.front(), end = p.back();
    p.push_back({end.lon, pole});
    p.push_back({start.lon, pole});
  }
  return pieces;
}

TLandMask::TLandMask(const std::vector<TRing>& rings, int cellsPerDegree)
    : width_(360 * cellsPerDegree), height_(180 * cellsPerDegree), cells_(width_ * height_, 0) {
  std::vector<std::vector<double>> crossings(height_);
  auto gx = [&](double lon) { return (lon + 180) / 360 * width_; };
  auto gy = [&](double lat) { return (90 - lat) / 180 * height_; };
  for (const TRing& ring : rings)
    for (const TRing& piece : FillablePieces(ring)) {
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const TLonLat& a = piece[i];
        const TLonLat& b = piece[(i + 1) % piece.size()];
        double x1 = gx(a.lon), y1 = gy(a.lat), x2 = gx(b.lon), y2 = gy(b.lat);
        if (y1 == y2) continue;
        double lo = std::min(y1, y2), hi = std::max(y1, y2);
        // Rows are sampled at their centres over a half-open range, so a vertex shared by two
        // edges counts once: y from 2.5 to 4.5 gives rows 2 and 3.
        int r0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
        int r1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi - 0.5)) - 1);
        for (int r = r0; r <= r1; ++r) {
          double y = r + 0.5;
          crossings[r].push_back(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
        }
      }
    }
  for (int r = 0; r < height_; ++r) {
    auto& xs = crossings[r];
    std::sort(xs.begin(), xs.end());
    // Crossings of all rings are pooled, so a hole splits its outer span: 10, 20, 30, 40 fill
    // columns 10-19 and 30-39.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      int c0 = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
      int c1 = std::min(width_ - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1);
      for (int c = c0; c <= c1; ++c) cells_[r * width_ + c] ^= 1;
    }
  }
}

bool TLandMask::IsLand(double lon, double lat) const {
  // Longitude 180 would give column width_, one past the end, hence the clamp.
  int c = std::clamp(static_cast<int>(std::floor((lon + 180) / 360 * width_)), 0, width_ - 1);
  int r = std::clamp(static_cast<int>(std::floor((90 - lat) / 180 * height_)), 0, height_ - 1);
  return cells_[r * width_ + c] != 0;
}
