/*
 * Background tests set what the loader is told through the fields and read back from the counters
 * which calls it made. Filling and selecting also act on the BGI screen, so a test can check
 * pixels and the viewport as well as the calls.
 */
#pragma once
// A track view as LoadBackground sees it, counting what was asked of it.
#include <string>

#include "graphics/background.h"
#include "graphics/screenrect.h"
#include "platform/bgi/graph.h"

// The view as LoadBackground sees it.
class TFakeView : public TBackgroundView {
 public:
  TScreenRect client{9, 30, 629, 386};
  bool shown = true, narrow = false, mercator = true;
  std::string globe = "GLB1";
  int fills = 0, selects = 0, clears = 0;
  int fillColor = 1;
  TGlobeProjection projection{{9, 30, 629, 386}, {0.1, 0.2, 300000}};
  bool IsShown() const override { return shown; }
  bool IsNarrow() const override { return narrow; }
  bool IsMercator() const override { return mercator; }
  std::string GlobeFileName() const override { return globe; }
  void FillClientArea() override {
    ++fills;
    // Client corners are screen coordinates, so the viewport must start at (0, 0) or the bar would
    // be shifted.
    bgi::SetViewPort(0, 0, 639, 479, true);
    bgi::SetFillStyle(bgi::kSolidFill, fillColor);
    bgi::Bar(client.x1, client.y1, client.x2, client.y2);
  }
  void SelectClientArea() override {
    ++selects;
    bgi::SetViewPort(client.x1, client.y1, client.x2, client.y2, true);
  }
  void ClearDisplayList() override { ++clears; }
  TGlobeProjection& GlobeProjection() override { return projection; }
};

