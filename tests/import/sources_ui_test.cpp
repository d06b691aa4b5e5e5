/*
 * Plays keystrokes into the source list and the source editor on a simulated screen, then checks
 * what was kept. Each test queues its steps first and then opens the dialog, which works through
 * them while it runs. Checks inside a step see the screen as it is at that moment, and checks
 * after the call see the settings or the source that remain.
 */
#include <optional>

#include "import/internetimport.h"
#include "platform/tv/keys.h"
#include "store/extsettings.h"
#include "tests/common/ui_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

class SourcesUiTest : public uitest::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure in the base SetUp returns here like any other call, so it has to be asked
    // for before the app is built.
    if (HasFatalFailure()) return;
    MakeApp();
    scratch_.emplace("owt_sources_ui");
    ExtSettings = std::make_unique<TExtSettings>();
  }
  void TearDown() override {
    // Undone in reverse order of SetUp. Both resets do nothing if SetUp left early.
    ExtSettings.reset();
    scratch_.reset();
    UiTest::TearDown();
  }
  // Searches row by row, so a text that wraps onto a second row is not found.
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
      if (screen->Row(y).find(text) != std::string::npos) return true;
    return false;
  }
  // Types a line's new text over what it holds.
  void Retype(const std::string& text) {
    // Ctrl-Y empties the line first. Without it the new text would join the old.
    screen->FeedKey(tv::kbCtrlY);
    screen->FeedText(text);
  }

  std::optional<owttest::TScratchDir> scratch_;
};

TEST_F(SourcesUiTest, ThePresetsShowUntilTheListIsChangedThenTheSettingsKeepIt) {
  bool presets = false;
  Script({[&] {
            // Kept in a variable and checked after the dialog, which also shows that this step ran
            // at all.
            presets = Shows("Internet Update") && Shows("Amateur radio") && Shows("GNSS");
            screen->FeedKey(tv::kbAltA);
          },
          [&] {
            EXPECT_TRUE(Shows("Add Source"));
            Retype("Mine");
            screen->FeedKey(tv::kbTab);
            Retype("http://127.0.0.1:8/mine.txt");
            screen->FeedKey(tv::kbAltT);  // two-line sets
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            EXPECT_TRUE(Shows("Mine"));
            // The first preset goes.
            screen->FeedKey(tv::kbHome);
            screen->FeedKey(tv::kbDel);
          },
          [&] { screen->FeedKey(tv::kbAltY); },  // Yes, delete it
          [&] {
            EXPECT_FALSE(Shows("Amateur radio"));
            screen->FeedKey(tv::kbEsc);
          }});
  RunInternetImport(109, 110);
  EXPECT_TRUE(presets);
  std::vector<TElementSource> now = ElementSources(*ExtSettings);
  // One source added and one deleted leaves the number unchanged. The former second preset is now
  // first and the new source is last.
  ASSERT_EQ(now.size(), PresetSources().size());
  EXPECT_EQ(now.front(), PresetSources()[1]);
  EXPECT_EQ(now.back(), (TElementSource{"Mine", "http://127.0.0.1:8/mine.txt", TSourceFormat::TwoLine}));
}

TEST_F(SourcesUiTest, ASourceWithoutANameOrAWebAddressIsNotKept) {
  TElementSource source{"Old", "https://127.0.0.1/old", TSourceFormat::Omm};
  std::vector<std::string> seen;
  // Two refusals in one dialog: an empty name, then an address with the file scheme. After each,
  // Enter closes the message and the editor is still open with its lines.
  Script({[&] {
            Retype("");
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            // Recording the message, instead of expecting it here, lets the comparison at the end
            // check that both appeared and in which order.
            if (Shows("Give the source a name.")) seen.push_back("name");
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            Retype("New");
            screen->FeedKey(tv::kbTab);
            Retype("file:///etc/passwd");
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            if (Shows("An address must use http or https.")) seen.push_back("address");
            screen->FeedKey(tv::kbEnter);
          },
          [&] { screen->FeedKey(tv::kbEsc); }});
  // Leaving by Esc returns false and must leave the source untouched, although a new name had
  // already been typed.
  EXPECT_FALSE(EditSourceDialog(source, "Edit Source", 110));
  EXPECT_EQ(seen, (std::vector<std::string>{"name", "address"}));
  EXPECT_EQ(source.name, "Old");
  EXPECT_EQ(source.url, "https://127.0.0.1/old");
}

}  // namespace
