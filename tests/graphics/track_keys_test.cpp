// The track screen's keys and pop-ups, typed on the headless screen.
#include <cstdlib>

#include "graphics/controlbox.h"
#include "graphics/layout.h"
#include "graphics/popup.h"
#include "graphics/track.h"
#include "tests/graphics/track_fixture.h"

namespace {

// Drives TControlBox through the headless key queue and checks the parameters, windows and pixels
// that result. Keys are pushed first and then consumed by HandleKey, Turn or Run; a pop-up takes
// its own keys from the same queue until one closes it. The box writes its settings back into the
// fixture's params, so starting values are set before the box is built and read again after the
// keys. Snapshots taken before and after show whether the screen was restored.
class TrackKeys : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    if (HasFatalFailure()) return;
    unsetenv("OWT_MEMAVAIL");
    AddSat("ISS", 51.6, 30, 0, 15.5);
    AddSat("POLAR", 98.7, 100, 200, 14.2);
    Track("ISS");
    Track("POLAR");
    AddSite("Darmstadt", 49.87, 8.65);
    AddSite("Houston", 29.56, -95.09);
    params.PrimarySiteName = "Darmstadt";
    params.SecondarySiteName = "Houston";
    // Comes after the Track calls, since it marks the master entries by the names those calls
    // collected.
    SelectTracked();
  }
  void TearDown() override {
    unsetenv("OWT_MEMAVAIL");
    TrackTest::TearDown();
  }
  // Pushes the whole string at once, so a pop-up opened by the first key finds its edits and its
  // closing key already waiting. A string that opens a pop-up must therefore also close it.
  static void Type(TControlBox& box, const std::string& keys) {
    bgi::PushKeys(keys);
    while (box.HandleKey()) {
    }
  }
  // The screen with everything outside the track view blanked.
  static std::vector<std::uint8_t> ViewArea(const TControlBox& box) {
    auto pixels = Snapshot();
    const TGraphWindow& w = *box.trackwindow->viewer;
    // The window covers X up to but not including X + Width, and likewise in height. Pixels lie
    // row by row, so x 3, y 2 is at 2 * kScreenWidth + 3.
    for (int y = 0; y < bgi::kScreenHeight; ++y)
      for (int x = 0; x < bgi::kScreenWidth; ++x)
        if (x < w.X || x >= w.X + w.Width || y < w.Y || y >= w.Y + w.Height) pixels[y * bgi::kScreenWidth + x] = 0;
    return pixels;
  }
  // The headless keyboard holds nothing more.
  static bool KeysLeft() { return bgi::KeyPressed(); }
};

TEST_F(TrackKeys, ModeKeysStepDownAndWrapRound) {
  params.TrackFootprint = kModeCont;
  TControlBox box(inputs);
  const std::uint8_t order[] = {kModeOff, kModeSvis, kModeCvis, kModeSingle, kModeCont};
  // Five presses from CONT pass through every mode and end on CONT again, so the wrap is covered
  // too.
  for (std::uint8_t expected : order) {
    Type(box, "1");
    EXPECT_EQ(params.TrackFootprint, expected);
  }
  struct Case {
    const char* key;
    std::uint8_t* setting;
  } modes[] = {{"5", &params.TrackAltLine},
               {"6", &params.TrackLosLine},
               {"7", &params.TrackSpaceTrack},
               {"8", &params.TrackGroundTrack}};
  for (const Case& c : modes) {
    *c.setting = kModeSingle;
    Type(box, c.key);
    EXPECT_EQ(*c.setting, kModeCont) << c.key;
  }
  params.TrackSunOk = 1;
  params.TrackSatNamesOk = 0;
  Type(box, "09");
  EXPECT_EQ(params.TrackSunOk, 0);
  EXPECT_EQ(params.TrackSatNamesOk, 1);
}

TEST_F(TrackKeys, ProjectionKeyRetitlesAndRemovesTheTrails) {
  params.TrackFootprint = kModeCont;
  params.TrackSunOk = 0;
  {
    TControlBox box(inputs);
    EXPECT_EQ(box.trackwindow->viewer->Title, "Mercator Projection");
    // Only the view is compared, because stepping may change what stands outside it. The sun is
    // off, leaving the footprints as the trails to look for.
    const auto fresh = ViewArea(box);
    box.Step();
    box.Step();
    EXPECT_NE(Snapshot(), fresh);
    Type(box, F(4));
    EXPECT_EQ(params.TrackMercator, 0);
    EXPECT_EQ(box.trackwindow->viewer->Title, "Fixed 3D Projection");
    // The old projection's items must go with its picture, or the next update would still hold
    // shapes placed for the other projection.
    EXPECT_EQ(box.trackwindow->Items.Count(), 0u);
    Type(box, F(4));
    EXPECT_EQ(box.trackwindow->viewer->Title, "Mercator Projection");
    EXPECT_EQ(Differences(ViewArea(box), fresh), "none") << "the footprint trails are gone";
  }
  // Opened in globe mode the title does not say fixed.
  params.TrackMercator = 0;
  TControlBox box(inputs);
  EXPECT_EQ(box.trackwindow->viewer->Title, "3D Projection");
}

TEST_F(TrackKeys, SiteWindowKeySwitchesTheViewWidth) {
  params.TrackSiteBoxOk = 1;
  TControlBox box(inputs);
  ASSERT_TRUE(box.gview1 && box.gview2);
  EXPECT_FALSE(box.aerchart);
  EXPECT_TRUE(box.trackwindow->Narrow);
  Type(box, F(6));
  EXPECT_EQ(params.TrackSiteBoxOk, 0);
  EXPECT_FALSE(box.trackwindow->Narrow);
  // The site windows are hidden and not destroyed, so the second F6 can show the same objects
  // again.
  EXPECT_FALSE(box.gview1->Shown);
  EXPECT_EQ(box.trackwindow->Client, WindowClientRect(box.WideRect));
  Type(box, F(6));
  EXPECT_EQ(params.TrackSiteBoxOk, 1);
  EXPECT_TRUE(box.gview1->Shown && box.gview2->Shown);
  EXPECT_EQ(box.trackwindow->Client, WindowClientRect(box.NarrowRect));
}

TEST_F(TrackKeys, OneSiteGetsItsTableAndNoSiteGetsTheWholeWidth) {
  // Matches no site in the master list, so the box opens without a second site window and puts the
  // table there.
  params.SecondarySiteName = "Nowhere";
  {
    TControlBox box(inputs);
    ASSERT_TRUE(box.gview1 && box.aerchart);
    EXPECT_FALSE(box.gview2);
    EXPECT_EQ(box.aerchart->Which, 0);
    EXPECT_EQ(box.aerchart->viewer->Title, "Darmstadt AER CHART");
    EXPECT_EQ(box.aerchart->viewer->Y, 198) << "in the second site window's place";
  }
  params.PrimarySiteName = "Nowhere either";
  params.TrackSiteBoxOk = 1;
  TControlBox box(inputs);
  // With neither site found the constructor itself clears the setting, and F6 below cannot turn it
  // back on.
  EXPECT_EQ(params.TrackSiteBoxOk, 0);
  EXPECT_FALSE(box.gview1 || box.gview2 || box.aerchart);
  EXPECT_FALSE(box.trackwindow->Narrow);
  Type(box, F(6));
  EXPECT_EQ(params.TrackSiteBoxOk, 0);
}

TEST_F(TrackKeys, PauseStopsTimeAndEscEnds) {
  TControlBox box(inputs);
  box.Turn();
  double t = box.Time;
  bgi::PushKeys(F(7));
  box.Turn();  // steps, then reads the pause key
  // Taken again because the turn that read F7 had already stepped; only the turns after it stand
  // still.
  t = box.Time;
  box.Turn();
  box.Turn();
  EXPECT_EQ(box.Time, t);
  // F7 resumes, and a further turn steps before it reads Esc. That is why the time ends up past t.
  bgi::PushKeys(F(7) + "\x1b");
  box.Run();
  EXPECT_TRUE(box.Done);
  EXPECT_GT(box.Time, t);
}

TEST_F(TrackKeys, HelpPopupShowsTheKeysAndPutsTheScreenBack) {
  TControlBox box(inputs);
  box.Step();
  const auto before = Snapshot();
  // The pop-up built directly below leaves both keys in the queue. HandleKey later takes F1, and
  // the pop-up it opens takes the x.
  bgi::PushKeys(F(1) + "x");
  // Draws the pop-up, waits for a key and closes; look at it before.
  {
    THelpPopup popup(params);
    EXPECT_EQ(popup.Window->Title, "Available Functions");
    EXPECT_EQ(popup.Window->X, 160);
    EXPECT_EQ(popup.Window->Y, 60);
    EXPECT_EQ(popup.Window->Height, 18 * 14 + 38);
    EXPECT_EQ(THelpPopup::Lines().front(), "\x1a\x1b - Select Time Parameter");
    EXPECT_EQ(THelpPopup::Lines().back(), "ESC - Exit");
  }
  EXPECT_EQ(Snapshot(), before);
  box.HandleKey();
  EXPECT_FALSE(KeysLeft()) << "the closing key is consumed";
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(TrackKeys, PopupsNeedMemoryAndStayWhenTheScreenCouldNotBeSaved) {
  TControlBox box(inputs);
  const auto before = Snapshot();
  // The same box meets two different figures in this test, so the memory is looked up when a
  // pop-up is asked for, not once at the start.
  setenv("OWT_MEMAVAIL", "30000", 1);
  bgi::PushKeys(F(1));
  box.HandleKey();
  bgi::PushKeys(F(8) + F(9) + F(3));
  while (box.HandleKey()) {
  }
  EXPECT_EQ(Snapshot(), before) << "no pop-up opened";
  // Enough to open, too little to save what is under it.
  setenv("OWT_MEMAVAIL", "40000", 1);
  bgi::PushKeys(F(1) + "x");
  box.HandleKey();
  EXPECT_NE(Snapshot(), before) << "the pop-up stays until redrawn";
  unsetenv("OWT_MEMAVAIL");
  bgi::PushKeys(F(5));
  box.HandleKey();
  EXPECT_EQ(Differences(Snapshot(), before), "none") << "the redraw key repaints what it covered";
}

TEST_F(TrackKeys, AttributesAreStoredOnEnterOnly) {
  params.TrackFootprint = kModeOff;
  params.TrackAltLine = kModeSingle;
  params.TrackSunOk = 1;
  TControlBox box(inputs);
  // Up on the first item, Tab to the second, Down, back to the first;
  // Shift+Tab from the first wraps to the last (the sun).
  const std::string edits = Up() + "\t" + Down() + Key(15) + Key(15) + Up();
  // Footprint goes from OFF to CONT, the altitude line from SINGLE to CONT and the sun from 1 to
  // 0, all in the pop-up's own copy. Esc drops that copy, so the second pass starts from the same
  // values and Enter stores them.
  Type(box, F(8) + edits + "\x1b");
  EXPECT_EQ(params.TrackFootprint, kModeOff);
  EXPECT_EQ(params.TrackAltLine, kModeSingle);
  EXPECT_EQ(params.TrackSunOk, 1);
  Type(box, F(8) + edits + "\r");
  EXPECT_EQ(params.TrackFootprint, kModeCont);  // OFF wraps up to CONT
  EXPECT_EQ(params.TrackAltLine, kModeCont);
  EXPECT_EQ(params.TrackSunOk, 0);
  EXPECT_EQ(AttributeText("Footprint", "CONT"), "Footprint                   CONT");
  // 9 letters, 19 blanks and 4 letters make 32.
  EXPECT_EQ(AttributeText("Footprint", "CONT").size(), 32u);
}

TEST_F(TrackKeys, GlobeListTabsAndTakesTheChoice) {
  // With a single title the first and the last would be the same, and the wrap below would prove
  // nothing.
  ASSERT_GE(GlobeList().size(), 2u);
  const std::string last = GlobeList().back().Title;
  params.TrackMapName = " " + last + " ";
  TControlBox box(inputs);
  {
    TGlobePopup popup(params, params.TrackMapName);
    // The title is found despite the blanks around the stored name.
    EXPECT_EQ(popup.Current, static_cast<int>(GlobeList().size()) - 1);
    EXPECT_EQ(popup.Window->Y, 24);
  }
  // Arrows do nothing; Tab wraps from the last title to the first.
  Type(box, F(3) + Up() + Down() + "\t\r");
  EXPECT_EQ(params.TrackMapName, GlobeList().front().Title);
  EXPECT_EQ(box.trackwindow->GlobeFile, GlobeList().front().FileName);
  Type(box, F(3) + Key(15) + "\x1b");
  EXPECT_EQ(params.TrackMapName, GlobeList().front().Title);
}

TEST_F(TrackKeys, ColourPopupStoresAndRecolorsTheSiteWindows) {
  params.Colors[kTrackPrimarySiteColor] = 15;
  params.Colors[kTrackSunColor] = 0;
  TControlBox box(inputs);
  // Up wraps 15 to 0; Shift+Tab to the sun, Down wraps 0 to 15.
  const std::string edits = Up() + Key(15) + Down();
  Type(box, F(9) + edits + "\x1b");
  EXPECT_EQ(params.Colors[kTrackPrimarySiteColor], 15);
  Type(box, F(9) + edits + "\r");
  EXPECT_EQ(params.Colors[kTrackPrimarySiteColor], 0);
  EXPECT_EQ(params.Colors[kTrackSunColor], 15);
  // The open site window takes the new colour at once, without the box being rebuilt.
  EXPECT_EQ(box.gview1->DiscColor, 0);
  EXPECT_EQ(box.gview1->viewer->TitleTextColor, 0);
}

TEST_F(TrackKeys, RunningTheScreenMarksAndClearsTheTrackedLists) {
  // SetUp has already marked the satellites. Starting from 0, a mark found after the run could
  // only be one the run left behind.
  for (int i = 0; i < masterSats.Count(); ++i) masterSats.SatAt(i)->Active = 0;
  bgi::PushKeys(std::string("\x1b"));
  RunTrackScreen(inputs);
  for (int i = 0; i < masterSats.Count(); ++i) EXPECT_EQ(masterSats.SatAt(i)->Active, 0);
  EXPECT_EQ(activeSats.Count(), 0);
  EXPECT_EQ(activeSites.Count(), 0);
  EXPECT_TRUE(SatNames().empty());
  EXPECT_NE(params.TrackStartTime, kStartTime) << "it stepped and kept the time";
}

}  // namespace
