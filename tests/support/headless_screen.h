/*
 * Tests derived from this fixture draw through bgi, then check single pixels or compare copies of
 * the whole screen.
 */
#pragma once
// A headless graphics screen opened for each test, and its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bgi/graph.h"

namespace owttest {

class THeadlessScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    // On failure gtest skips the test body but still runs TearDown.
    ASSERT_EQ(bgi::GraphResult(), bgi::kGraphOk);
  }
  void TearDown() override { bgi::CloseGraph(); }

  // Rows lie end to end: (5, 2) is at 2 * kScreenWidth + 5.
  static int At(int x, int y) { return bgi::ScreenPixels()[y * bgi::kScreenWidth + x]; }
  static std::vector<std::uint8_t> Snapshot() {
    const std::uint8_t* p = bgi::ScreenPixels();
    // Copied out, so later drawing leaves the snapshot unchanged.
    return {p, p + bgi::kScreenWidth * bgi::kScreenHeight};
  }
};

}  // namespace owttest
