/*
 * Checks the application as a whole on a simulated screen: layout, idling, resizing, window
 * selection, zoom, validity, suspending and mouse repeat. Input is queued by the Feed functions,
 * or fed by a hook that is called while the program waits. Some tests let Run take the events;
 * others call GetEvent or HandleEvent themselves to examine one step. Several depend on exact
 * counts of waits, so an additional poll in the event loop would change their results.
 */
#include <functional>
#include <queue>

#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TvTest;

namespace {

class TCountingApp : public TApplication {
public:
  void Idle() override {
    TApplication::Idle();
    ++idles;
  }
  void HandleEvent(TEvent& e) override {
    // Recorded before the base class handles the event, since handling can clear it.
    if (e.what == evCommand) commands.push_back(e.message.command);
    TApplication::HandleEvent(e);
  }
  int idles = 0;
  std::vector<uint16_t> commands;
};

class ProgramTest : public TvTest {
protected:
  void SetUp() override {
    TvTest::SetUp();
    if (HasFatalFailure()) return;
    counting = new TCountingApp();
    app.reset(counting);
  }
  TCountingApp* counting = nullptr;
};

}  // namespace

TEST_F(ProgramTest, LaysOutMenuBarDesktopAndStatusLine) {
  // The screen is 80 by 25 and the lower right corner of a rectangle lies outside it: row 0 is the
  // bar, rows 1 to 23 the desktop and row 24 the status line.
  EXPECT_EQ(TProgram::menuBar->GetBounds(), TRect(0, 0, 80, 1));
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, 24, 80, 25));
  EXPECT_EQ(screen->CharAt(0, 5), 0xB0);
  EXPECT_EQ(screen->AttrAt(0, 5), 0x71);
  EXPECT_EQ(screen->Text(0, 24, 13), "  Alt-X Exit ");
  EXPECT_EQ(screen->AttrAt(2, 24), 0x74);  // highlighted key name
  EXPECT_EQ(screen->AttrAt(7, 24), 0x70);
}

TEST_F(ProgramTest, IdlesWhileWaitingAndQuitsOnAltX) {
  // Alt-X is fed once three Idle calls are complete. It is taken without a fourth, so the counter
  // still says 3 at the end.
  screen->OnIdle([&] {
    if (counting->idles == 3) screen->FeedKey(kbAltX);
  });
  counting->Run();
  EXPECT_EQ(counting->idles, 3);
  ASSERT_EQ(counting->commands.size(), 1u);
  EXPECT_EQ(counting->commands[0], cmQuit);
}

TEST_F(ProgramTest, ClickingAStatusKeyGivesItsCommand) {
  screen->FeedClick(4, 24);
  counting->Run();
  EXPECT_EQ(counting->commands, std::vector<uint16_t>{cmQuit});
}

TEST_F(ProgramTest, FollowsTheTerminalSize) {
  auto* d = new TDialog(TRect(0, 0, 20, 7), "c");
  d->options |= ofCentered;
  auto* placed = new TDialog(TRect(3, 2, 30, 10), "p");
  auto* scaled = new TWindow(TRect(10, 0, 50, 23), "s", 1);  // windows grow with the desktop
  TProgram::deskTop->Insert(scaled);
  TProgram::deskTop->Insert(placed);
  TProgram::deskTop->Insert(d);
  screen->Resize(100, 30);
  TEvent e;
  // This is the only call to the application between the resize and the checks; the new layout
  // needs no HandleEvent.
  app->GetEvent(e);
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 1, 100, 29));
  EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, 29, 100, 30));
  EXPECT_EQ(TProgram::menuBar->GetBounds(), TRect(0, 0, 100, 1));
  // The desktop is now 100 by 28, so the 20 by 7 dialog goes to (100 - 20) / 2 = 40 and (28 - 7) /
  // 2 = 10, rounded down.
  EXPECT_EQ(d->origin, (TPoint{40, 10}));
  EXPECT_EQ(placed->origin, (TPoint{3, 2}));
  EXPECT_EQ(placed->size, (TPoint{27, 8}));
  // Columns grow by 100 / 80: 10 becomes 12.5 and 50 becomes 62.5, rounded to 13 and 63. The lower
  // edge follows the desktop from 23 to 28.
  EXPECT_EQ(scaled->GetBounds(), TRect(13, 0, 63, 28));
  EXPECT_EQ(screen->CharAt(99, 28), 0xB0);
  EXPECT_EQ(screen->Text(0, 29, 13), "  Alt-X Exit ");
}

TEST_F(ProgramTest, WindowNumbersSelectWindowsAndCommandsFollowTheSelection) {
  // With no window on the desktop there is nothing to close, so the command starts out disabled
  // and is disabled again once both windows are gone.
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  auto* w1 = new TWindow(TRect(0, 0, 30, 10), "one", 1);
  auto* w2 = new TWindow(TRect(10, 5, 40, 15), "two", 2);
  app->InsertWindow(w1);
  app->InsertWindow(w2);
  EXPECT_EQ(TProgram::deskTop->current, w2);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  TEvent e = TEvent::Key(kbAlt1);
  app->HandleEvent(e);
  EXPECT_EQ(TProgram::deskTop->current, w1);
  // The last subview is the one in front.
  EXPECT_EQ(TProgram::deskTop->Subviews().back(), w1);  // brought to the front
  EXPECT_EQ(screen->CharAt(0, 1), 0xC9);                 // active: double line
  // The desktop starts on screen row 1, so the upper right corner of w2 is at column 40 - 1 and
  // row 5 + 1.
  EXPECT_EQ(screen->CharAt(39, 6), 0xBF);                // passive: single line
  e = TEvent::Command(evCommand, cmClose);
  app->HandleEvent(e);  // closes w1
  EXPECT_EQ(TProgram::deskTop->current, w2);
  // A new event is made for each command because the one before may have been cleared by its
  // handler.
  e = TEvent::Command(evCommand, cmClose);
  app->HandleEvent(e);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_EQ(TProgram::deskTop->Subviews().size(), 1u);  // only the background
}

TEST_F(ProgramTest, ZoomTogglesBetweenTheDesktopAndTheFormerSize) {
  auto* w = new TWindow(TRect(5, 5, 30, 12), "z", 1);
  app->InsertWindow(w);
  TEvent e = TEvent::Command(evCommand, cmZoom);
  app->HandleEvent(e);
  // Window bounds are relative to the desktop, which is 23 rows high and starts at 0, 0 in its own
  // coordinates.
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
  e = TEvent::Command(evCommand, cmZoom);
  app->HandleEvent(e);
  EXPECT_EQ(w->GetBounds(), TRect(5, 5, 30, 12));
}

TEST_F(ProgramTest, ValidViewRefusesInvalidViews) {
  auto* d = new TDialog(TRect(0, 0, 20, 7), "c");
  auto* p = new TProbe(TRect(1, 1, 5, 2));
  // The dialog itself has no fault; one invalid view inside is enough to make the whole dialog
  // refused.
  p->valid = false;
  d->Insert(p);
  EXPECT_EQ(app->ValidView(d), nullptr);
  // Refused before it runs: no input is needed.
  auto* d2 = new TDialog(TRect(0, 0, 20, 7), "x");
  auto* p2 = new TProbe(TRect(1, 1, 5, 2));
  p2->valid = false;
  d2->Insert(p2);
  EXPECT_EQ(app->ExecuteDialog(d2), cmCancel);
}

TEST_F(ProgramTest, SuspendGivesTheTerminalBackAndResumeRedraws) {
  app->Suspend();
  EXPECT_TRUE(screen->Suspended());
  // Wipes the screen, so the background and status line found after Resume must have been drawn
  // anew.
  TScreen::Clear();
  app->Resume();
  EXPECT_FALSE(screen->Suspended());
  EXPECT_EQ(screen->CharAt(0, 5), 0xB0);
  EXPECT_EQ(screen->Text(0, 24, 13), "  Alt-X Exit ");
}

TEST_F(ProgramTest, HeldMouseButtonsRepeat) {
  // Follows the button within a single HandleEvent call: MouseEvent fetches the next events
  // itself, is true for each repeat and false once the button is released. The count starts at -1,
  // so a view that never got the click differs from one that saw no repeats.
  struct TAuto : TProbe {
    using TProbe::TProbe;
    void HandleEvent(TEvent& e) override {
      if (e.what == evMouseDown) {
        int n = 0;
        while (MouseEvent(e, evMouseAuto)) ++n;
        autos = n;
        ClearEvent(e);
      }
    }
    int autos = -1;
  };
  auto* w = new TWindow(TRect(0, 0, 30, 10), "m", 1);
  auto* v = new TAuto(TRect(1, 1, 10, 3));
  w->Insert(v);
  app->InsertWindow(w);
  int polls = 0;
  screen->OnIdle([&] {
    // The first two waits each give one repeat; the third brings the release, which leaves the
    // count at 2.
    if (++polls == 3) screen->FeedMouse(evMouseUp, 3, 3);
  });
  // The window starts on screen row 1 and the view one row and column further in, so it covers
  // columns 1 to 9 of rows 2 and 3.
  screen->FeedMouse(evMouseDown, 3, 3);
  TEvent e;
  app->GetEvent(e);
  app->HandleEvent(e);
  EXPECT_EQ(v->autos, 2);
}

TEST_F(ProgramTest, EscPressedReadsOnePendingKey) {
  EXPECT_FALSE(EscPressed());  // nothing pending
  screen->FeedText("a");
  screen->FeedKey(kbEsc);
  // One call takes one key, whatever it is. The Esc behind the 'a' stays queued for the next call.
  EXPECT_FALSE(EscPressed());  // 'a' consumed
  EXPECT_EQ(screen->Pending(), 1u);
  EXPECT_TRUE(EscPressed());
  EXPECT_EQ(screen->Pending(), 0u);
}

TEST_F(ProgramTest, PollingForEscNeverStarvesAndSeesKeysFedOnTheWay) {
  int polls = 0;
  screen->OnIdle([&] {
    if (++polls == 1000) screen->FeedKey(kbEsc);
  });
  int steps = 0;
  while (!EscPressed()) ++steps;  // a long job testing for Esc between steps
  // Each call with no key pending runs the hook once. The thousandth call feeds the Esc and
  // already sees it, so 999 calls returned false before.
  EXPECT_EQ(steps, 999);
}

TEST_F(ProgramTest, AStarvedProgramFailsInsteadOfHanging) {
  auto* d = new TDialog(TRect(0, 0, 20, 7), "c");
  // No input and no hook is set, so the dialog could never end; the simulated screen throws
  // instead of waiting on.
  EXPECT_THROW(app->ExecuteDialog(d), THeadlessStarved);
  // The modal run was unwound: the desktop is usable again.
  EXPECT_EQ(TView::theTopView, nullptr);
}
