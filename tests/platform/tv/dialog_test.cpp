/*
 * Runs a titled dialog with two probe views through its ways of ending, its focus changes, its
 * drawing and its mouse handling. Input is queued before the dialog runs, and the probes record
 * the keys, broadcasts and validity questions that reach them. Tests that use ExecView or Insert
 * delete the dialog themselves after reading the probes, while those that hand it to ExecuteDialog
 * do not touch it again.
 */
#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TvTest;

namespace {

class DialogTest : public TvTest {
protected:
  void SetUp() override {
    TvTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
    dialog = new TDialog(TRect(0, 0, 40, 10), "Title");
    dialog->options |= ofCentered;
    a = new TProbe(TRect(2, 2, 10, 3), 'a');
    b = new TProbe(TRect(2, 4, 10, 5), 'b');
    dialog->Insert(a);
    dialog->Insert(b);
    // Inserting b made it current, so this wraps the focus back to a, where the tests expect to
    // start.
    dialog->SelectNext(false);
  }
  TDialog* dialog = nullptr;
  TProbe* a = nullptr;
  TProbe* b = nullptr;
};

}  // namespace

TEST_F(DialogTest, EscCancels) {
  screen->FeedKey(kbEsc);
  EXPECT_EQ(app->ExecuteDialog(dialog), cmCancel);
}

TEST_F(DialogTest, EnterAsksTheDefaultButtonByBroadcast) {
  screen->FeedKey(kbEnter);
  // No button answers the broadcast here, so Enter leaves the dialog open and this queued command
  // is what ends it.
  screen->FeedEvent(TEvent::Command(evCommand, cmYes));
  EXPECT_EQ(app->deskTop->ExecView(dialog), cmYes);
  EXPECT_NE(std::find(a->broadcasts.begin(), a->broadcasts.end(), cmDefault), a->broadcasts.end());
  EXPECT_NE(std::find(b->broadcasts.begin(), b->broadcasts.end(), cmDefault), b->broadcasts.end());
  delete dialog;
}

TEST_F(DialogTest, TabMovesTheFocusThroughTheControls) {
  screen->FeedKey(kbTab);
  screen->FeedText("x");
  screen->FeedKey(kbShiftTab);
  screen->FeedText("y");
  screen->FeedKey(kbEsc);
  app->deskTop->ExecView(dialog);
  ASSERT_FALSE(a->keys.empty());
  ASSERT_FALSE(b->keys.empty());
  EXPECT_EQ(b->keys.front(), KeyCodeOf('x'));
  // Index 0 holds the Tab, which a received while it still had the focus, so "y" is its second
  // key.
  EXPECT_EQ(a->keys[1], KeyCodeOf('y'));
  delete dialog;
}

TEST_F(DialogTest, AnInvalidControlKeepsTheDialogOpenExceptForCancel) {
  // b refuses cmOK, so the dialog stays open and "z" reaches a. Cancel then ends it although b is
  // still invalid.
  b->valid = false;
  screen->FeedEvent(TEvent::Command(evCommand, cmOK));
  // Still open: the next event reaches the dialog, then Esc ends it.
  screen->FeedText("z");
  screen->FeedKey(kbEsc);
  EXPECT_EQ(app->deskTop->ExecView(dialog), cmCancel);
  EXPECT_NE(std::find(b->validAsked.begin(), b->validAsked.end(), cmOK), b->validAsked.end());
  EXPECT_EQ(a->keys.front(), KeyCodeOf('z'));
  delete dialog;
}

TEST_F(DialogTest, ValidControlsLetOkEnd) {
  screen->FeedEvent(TEvent::Command(evCommand, cmOK));
  EXPECT_EQ(app->ExecuteDialog(dialog), cmOK);
}

TEST_F(DialogTest, IsCentredFramedAndTitled) {
  TProgram::deskTop->Insert(dialog);
  // Desktop rows 1..23: a 40 x 10 dialog sits at column 20, screen row 7.
  EXPECT_EQ(dialog->origin, (TPoint{20, 6}));
  EXPECT_EQ(screen->CharAt(20, 7), 0xC9);
  // The opposite corner is 39 columns and 9 rows further on.
  EXPECT_EQ(screen->CharAt(59, 16), 0xBC);
  EXPECT_EQ(screen->Text(22, 7, 3), "[\xFE]");
  TPoint t = screen->Find(" Title ");
  EXPECT_EQ(t.y, 7);
  EXPECT_NEAR(t.x + 3.5, 40, 1);
  EXPECT_EQ(screen->AttrAt(21, 8), 0x7F);  // active frame of the gray dialog
  // Shadow to the right and below.
  EXPECT_EQ(screen->AttrAt(60, 8), TView::shadowAttr);
  EXPECT_EQ(screen->AttrAt(30, 17), TView::shadowAttr);
  delete dialog;
  EXPECT_EQ(screen->CharAt(20, 7), 0xB0);  // the desktop shows again
}

TEST_F(DialogTest, CloseBoxCancels) {
  // The dialog sits at (20, 7) on the screen; its close box is at 22..24.
  screen->FeedClick(23, 7);
  EXPECT_EQ(app->ExecuteDialog(dialog), cmCancel);
}

TEST_F(DialogTest, DraggingTheTitleMovesTheDialog) {
  // Inserted first, so the dialog is still on the desktop when ExecView returns and its moved
  // frame can be read from the screen.
  TProgram::deskTop->Insert(dialog);
  screen->FeedMouse(evMouseDown, 30, 7);
  screen->FeedMouse(evMouseMove, 35, 9);
  screen->FeedMouse(evMouseUp, 35, 9);
  screen->FeedKey(kbEsc);
  app->deskTop->ExecView(dialog);
  // The mouse went 5 columns right and 2 rows down, and the origin follows by the same amount from
  // (20, 6).
  EXPECT_EQ(dialog->origin, (TPoint{25, 8}));
  EXPECT_EQ(screen->CharAt(25, 9), 0xC9);
  delete dialog;
}
