/*
 * Gives tests a headless screen and two ways to judge it: comparing whole snapshots, and counting
 * the pixels that are not colour 0.
 */
#pragma once
// A headless graphics screen for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bgi/graph.h"
#include "tests/support/headless_screen.h"

class GraphicsTest : public owttest::THeadlessScreenTest {
 protected:
  // The smallest rectangle holding every pixel that differs, as text.
  static std::string Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // The corners start inside out, so the first differing pixel sets all four.
    int x1 = bgi::kScreenWidth, y1 = bgi::kScreenHeight, x2 = -1, y2 = -1, n = 0;
    for (int i = 0; i < static_cast<int>(a.size()); ++i)
      if (a[i] != b[i]) {
        // Pixels lie row by row: at width 640, index 1285 is x 5, y 2.
        int x = i % bgi::kScreenWidth, y = i / bgi::kScreenWidth;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        ++n;
      }
    if (n == 0) return "none";
    return std::to_string(n) + " pixels in (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
           std::to_string(x2) + "," + std::to_string(y2) + ")";
  }
  // Both corners are included.
  static int Inked(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != 0;
    return n;
  }
};
