/*
 * Checks the life of a dialog handed to RunModalDialog: run, read back through a callback while it
 * still exists, then deleted. The refusals are covered as well, where memory is low or there is no
 * desktop; the dialog is then deleted without being read and the answer is cmCancel.
 * TWatchedDialog reports its deletion through a flag owned by the test.
 */
#include <gtest/gtest.h>

#include "common/modal.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// A dialog that says when it is deleted.
class TWatchedDialog : public tv::TDialog {
public:
  // Only a reference is kept, so the flag has to outlive the dialog.
  explicit TWatchedDialog(bool& deleted) : TDialog(tv::TRect(0, 0, 30, 8), "Watched"), deleted_(deleted) {}
  ~TWatchedDialog() override { deleted_ = true; }

private:
  bool& deleted_;
};

class TShortOfMemory : public tv::TApplication {
public:
  // Makes RunModalDialog take its refusal path without using up any memory.
  bool LowMemory() override { return true; }
};

// Adds no SetUp of its own, because each test needs a different application or none.
class ModalTest : public UiTest {};

TEST_F(ModalTest, ARunDialogIsReadBackWithItsCommandThenDeleted) {
  MakeApp();
  bool deleted = false;
  auto* d = new TWatchedDialog(deleted);
  std::uint16_t seen = 0;
  // Becomes true only if the callback runs before the destructor has set deleted.
  bool aliveWhenRead = false;
  Script({[&] { screen->FeedKey(tv::kbEsc); }});
  std::uint16_t r = RunModalDialog(d, [&](std::uint16_t c) {
    seen = c;
    aliveWhenRead = !deleted;
  });
  EXPECT_EQ(r, tv::cmCancel);
  EXPECT_EQ(seen, tv::cmCancel);
  EXPECT_TRUE(aliveWhenRead);
  EXPECT_TRUE(deleted);
}

TEST_F(ModalTest, LowMemoryShowsTheMessageAndNeverRunsTheDialog) {
  app = std::make_unique<TShortOfMemory>();
  struct Case {
    const char* what;
    bool ownMessage;
    const char* expected;
  } cases[] = {
      {"the standard message", false, "There is not enough memory available"},
      {"the window's own message", true, "OWN MESSAGE"},
  };
  for (const Case& c : cases) {
    bool deleted = false, readBack = false, ownShown = false;
    std::string shown;
    Script({[&] {
      // All 25 rows are gathered, so the check does not depend on where the message box is placed.
      for (int y = 0; y < 25; ++y) shown += At(0, y, 80);
      screen->FeedKey(tv::kbEnter);
    }});
    // Left empty, it makes RunModalDialog show the standard message.
    std::function<void()> own;
    if (c.ownMessage) {
      own = [&] {
        ownShown = true;
        // No box is drawn in this case, so the callback supplies the text that the check below
        // looks for.
        shown = "OWN MESSAGE";
      };
    }
    std::uint16_t r = RunModalDialog(new TWatchedDialog(deleted), [&](std::uint16_t) { readBack = true; }, own);
    EXPECT_EQ(r, tv::cmCancel) << c.what;
    EXPECT_TRUE(deleted) << c.what;
    EXPECT_FALSE(readBack) << c.what;
    EXPECT_EQ(ownShown, c.ownMessage) << c.what;
    EXPECT_NE(shown.find(c.expected), std::string::npos) << c.what << ": " << shown;
  }
}

TEST_F(ModalTest, WithoutADesktopTheDialogIsDeletedAsCancelled) {
  bool deleted = false, readBack = false;
  EXPECT_EQ(RunModalDialog(new TWatchedDialog(deleted), [&](std::uint16_t) { readBack = true; }), tv::cmCancel);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(readBack);
  // A null dialog is answered like a cancelled one.
  EXPECT_EQ(RunModalDialog(nullptr), tv::cmCancel);
}

}  // namespace
