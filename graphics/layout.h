#pragma once
// The track screen's layout, computed from the screen size, and the client
// area of a framed window placed over a layout rectangle. The map generator
// uses the same functions, so the pictures fit the windows they are drawn in.
#include "graphics/screenrect.h"

struct TTrackLayout {
  TScreenRect bottom;  // the bottom window
  TScreenRect narrow;  // the track view beside the site windows
  TScreenRect wide;    // the track view without site windows
  TScreenRect site1;
  TScreenRect site2;
};

TTrackLayout ComputeTrackLayout(int maxX, int maxY);

// A window over a layout rectangle is placed at its top-left corner with a
// size of x2 - x1 by y2 - y1.
struct TWindowPlace {
  int x, y, width, height;
};
TWindowPlace WindowPlace(const TScreenRect& r);

// The client area of a framed window at (x, y) of the given size.
TScreenRect WindowClientRect(int x, int y, int width, int height);
inline TScreenRect WindowClientRect(const TScreenRect& r) {
  TWindowPlace p = WindowPlace(r);
  return WindowClientRect(p.x, p.y, p.width, p.height);
}
