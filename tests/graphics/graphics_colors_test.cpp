// The text-mode graphics colours dialog, typed on the headless terminal.
#include <vector>

#include "graphics/graphics_colors.h"
#include "platform/tv/keys.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "tests/common/ui_fixture.h"

namespace {

class GraphicsColors : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    saved = Params;
    MakeApp();
    NewParams(params);
  }
  void TearDown() override {
    Params = saved;
    UiTest::TearDown();
  }
  // The dialog edits the program's record.
  TParams saved;
  TParams& params = Params;
};

TEST_F(GraphicsColors, ShowsBothColumnsAndStoresUnlessCancelled) {
  params.Colors[kFrameColor] = 7;
  params.Colors[kTrackSiteBoxLineColor] = 15;
  const auto original = params.Colors;
  std::vector<unsigned> told;
  TParamFollower follower([&](unsigned parts) { told.push_back(parts); });
  // Dialog at (2, 5): its rows start on screen row 5 + 1 + 2 (menu bar).
  std::string title, first, last, heading;
  Script({[&] {
    title = screen->Row(6);
    // Labels draw their text one column in.
    heading = At(2 + 37 + 1, 6 + 1, 13);
    first = At(2 + 3 + 1, 6 + 2, 6);
    last = At(2 + 37 + 1, 6 + 8, 14);
    // Down on the first field (Frame): one colour on; then Cancel.
    screen->FeedKey(tv::kbDown);
    screen->FeedKey(tv::kbEsc);
  }});
  EXPECT_FALSE(EditGraphicsColors());
  EXPECT_EQ(params.Colors, original);
  EXPECT_TRUE(told.empty());
  EXPECT_NE(title.find("Edit General Graphics Colors"), std::string::npos);
  EXPECT_EQ(heading, "Track Windows");
  EXPECT_EQ(first, "Frame ");
  EXPECT_EQ(last, "Site Box Lines");

  Script({[&] {
    screen->FeedKey(tv::kbDown);
    // Shift+Tab from the first field to the buttons, back to the last field.
    screen->FeedKey(tv::kbShiftTab);
    screen->FeedKey(tv::kbShiftTab);
    screen->FeedKey(tv::kbShiftTab);
    screen->FeedKey(tv::kbUp);
    screen->FeedKey(tv::kbEnter);
  }});
  EXPECT_TRUE(EditGraphicsColors());
  EXPECT_EQ(params.Colors[kFrameColor], 8);
  EXPECT_EQ(params.Colors[kTrackSiteBoxLineColor], 14);
  // A view following the record hears of the colours once, and only of them.
  EXPECT_EQ(told, std::vector<unsigned>{kParamColors});
  for (int slot : {kFrameTitleColor, kHelpBoxColor, kTrackSunColor, kTrackTimeBoxColor})
    EXPECT_EQ(params.Colors[slot], original[slot]) << slot;
}

}  // namespace
