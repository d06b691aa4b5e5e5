#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  TPoint& operator+=(const TPoint& p) { x += p.x; y += p.y; return *this; }
  TPoint& operator-=(const TPoint& p) { x -= p.x; y -= p.y; return *this; }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
};

// A rectangle of cells: a is the top-left cell, b is one past the bottom-right
// cell, so the width is b.x - a.x and an empty rectangle has a.x >= b.x or
// a.y >= b.y.
struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  friend bool operator==(const TRect&, const TRect&) = default;

  TRect& Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
  TRect& Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
  // Intersection; an empty result is normalised to a zero-sized rectangle.
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
    if (IsEmpty()) *this = TRect();
    return *this;
  }
  // Smallest rectangle holding both; an empty side is ignored.
  TRect& Union(const TRect& r) {
    if (r.IsEmpty()) return *this;
    if (IsEmpty()) { *this = r; return *this; }
    a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool Contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
};

}  // namespace tv
