#pragma once
// A headless graphics screen for each test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bgi/graph.h"

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    ASSERT_EQ(bgi::GraphResult(), bgi::kGraphOk);
  }
  void TearDown() override { bgi::CloseGraph(); }
  static int At(int x, int y) { return bgi::ScreenPixels()[y * bgi::kScreenWidth + x]; }
  static std::vector<std::uint8_t> Snapshot() {
    const std::uint8_t* p = bgi::ScreenPixels();
    return {p, p + bgi::kScreenWidth * bgi::kScreenHeight};
  }
  static int Inked(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != 0;
    return n;
  }
};
