#pragma once
// A headless screen opened for each test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bgi/graph.h"
#include "tests/support/headless_screen.h"

class ScreenTest : public owttest::THeadlessScreenTest {
 protected:
  // Every pixel a different-looking colour, so XOR and image tests see all bits.
  static void Pattern() {
    for (int y = 0; y < bgi::kScreenHeight; ++y)
      for (int x = 0; x < bgi::kScreenWidth; ++x) bgi::PutPixel(x, y, (x * 7 + y * 3 + (x * y) % 5) & 15);
  }
  // Pixels differing from a colour inside (true) or outside a screen rectangle.
  static int CountNot(int color, int x1, int y1, int x2, int y2, bool inside) {
    int n = 0;
    for (int y = 0; y < bgi::kScreenHeight; ++y)
      for (int x = 0; x < bgi::kScreenWidth; ++x) {
        bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        if (in == inside && At(x, y) != color) ++n;
      }
    return n;
  }
};
