/*
 * Checks the stack of status windows and the status text on the bottom line. Opening a window must
 * leave the focus where it was, and closing one uncovers the window below and gives back the focus
 * held when it was opened. The stack is reached through free functions and so is shared by the
 * whole process, with a depth that counts even windows that cannot be shown. The later tests
 * install a status line of their own, whose hint is the status text.
 */
#include "common/statuswindow.h"

#include <string>

#include "common/statustext.h"
#include "platform/tv/statusline.h"
#include "platform/tv/window.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// 50 x 7, centred in the 80 x 23 desktop.
constexpr int kLeft = 15, kTop = 9;

class StatusWindowTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
    // The desktop takes over both windows; the pointers serve to move the focus and to compare
    // with the current view.
    first = new tv::TWindow(tv::TRect(0, 0, 30, 8), "First", 1);
    second = new tv::TWindow(tv::TRect(40, 10, 70, 18), "Second", 2);
    tv::TProgram::deskTop->Insert(first);
    tv::TProgram::deskTop->Insert(second);
    first->Select();
  }
  // Reads the 48 columns between the frame's sides. Row 0 is the frame with the title, so the text
  // lines are 1 to 5.
  std::string Line(int n) const { return At(kLeft + 1, kTop + n, 48); }
  // The text must fit in 48 characters, since the difference is unsigned and would wrap to a huge
  // count.
  static std::string Padded(const std::string& s) { return s + std::string(48 - s.size(), ' '); }

  tv::TWindow* first = nullptr;
  tv::TWindow* second = nullptr;
};

TEST_F(StatusWindowTest, FiveDeepOpenUpdateCloseAndTheFocusComesBack) {
  for (int k = 1; k <= kStatusWindowSlots; ++k) {
    OpenStatusWindow("Job " + std::to_string(k), "", "", "", "last line");
    EXPECT_EQ(StatusWindowDepth(), k);
    EXPECT_NE(screen->Row(kTop).find("[ SYSTEM STATUS ]"), std::string::npos);
    EXPECT_EQ(Line(1), Padded("Job " + std::to_string(k)));
    EXPECT_EQ(Line(5), Padded("last line"));
    // Work goes on where the focus was.
    EXPECT_EQ(tv::TProgram::deskTop->Current(), first);
    EXPECT_TRUE(first->GetState(tv::sfActive));
  }
  SetStatusLine("Copying PROG.EXE", 3);
  EXPECT_EQ(Line(3), Padded("Copying PROG.EXE"));
  SetStatusLine("ignored", 6);
  SetStatusLine("ignored", 0);

  // Each window covers the one before it exactly, so the job number read from the screen shows
  // which window is on top.
  for (int k = kStatusWindowSlots; k >= 1; --k) {
    EXPECT_EQ(Line(1), Padded("Job " + std::to_string(k)));
    CloseStatusWindow();
    EXPECT_EQ(StatusWindowDepth(), k - 1);
  }
  EXPECT_EQ(screen->Row(kTop).find("[ SYSTEM STATUS ]"), std::string::npos);
  EXPECT_EQ(tv::TProgram::deskTop->Current(), first);
  CloseStatusWindow();  // nothing open: nothing happens
  EXPECT_EQ(StatusWindowDepth(), 0);
}

// The outer window remembers first and the inner one second. Closing the inner one must therefore
// select second although first has the focus at that moment, and closing the outer one returns to
// first.
TEST_F(StatusWindowTest, NestedWindowsGiveBackTheFocusEachHeld) {
  OpenStatusWindow("outer");
  second->Select();
  OpenStatusWindow("inner");
  first->Select();
  CloseStatusWindow();
  EXPECT_EQ(Line(1), Padded("outer"));
  EXPECT_EQ(tv::TProgram::deskTop->Current(), second);
  CloseStatusWindow();
  EXPECT_EQ(tv::TProgram::deskTop->Current(), first);
}

TEST_F(StatusWindowTest, OpensPastFiveAreCountedButNotShown) {
  for (int k = 1; k <= kStatusWindowSlots + 2; ++k) OpenStatusWindow("Job " + std::to_string(k));
  // Seven opens fill the five slots and leave two that are only counted. The first two closes just
  // lower the count to 5, and the third removes the window of job 5.
  EXPECT_EQ(StatusWindowDepth(), 7);
  EXPECT_EQ(Line(1), Padded("Job 5"));
  // The innermost job has no window of its own, so its text must not appear in that of job 5.
  SetStatusLine("not for job 5", 1);
  EXPECT_EQ(Line(1), Padded("Job 5"));
  CloseStatusWindow();
  CloseStatusWindow();
  EXPECT_EQ(Line(1), Padded("Job 5"));
  CloseStatusWindow();
  EXPECT_EQ(Line(1), Padded("Job 4"));
}

TEST_F(StatusWindowTest, AFocusedViewThatWentAwayIsNotGivenBack) {
  OpenStatusWindow("job");
  // The open status window still remembers first as the view to select again, so closing it must
  // notice that the view is gone.
  delete first;
  // Keeps the fixture from holding a pointer to the deleted window.
  first = nullptr;
  CloseStatusWindow();
  EXPECT_EQ(StatusWindowDepth(), 0);
  EXPECT_EQ(tv::TProgram::deskTop->Current(), second);
}

TEST(StatusWindowWithoutDesktop, KeepsCountingAndStaysQuiet) {
  // Clears whatever an earlier test may have left on the shared stack.
  ResetStatusWindows();
  OpenStatusWindow("nowhere");
  SetStatusLine("still nowhere", 1);
  EXPECT_EQ(StatusWindowDepth(), 1);
  CloseStatusWindow();
  EXPECT_EQ(StatusWindowDepth(), 0);
  // A later window on a real desktop starts from an empty stack.
}

// The status line of the application shows the status text for help
// context 10000 in place of a hint.
class TTextStatusLine : public tv::TStatusLine {
public:
  using TStatusLine::TStatusLine;
  std::string Hint(std::uint16_t ctx) override { return ctx >= hcStatusText ? StatusText() : ""; }
};

tv::TStatusLine* MakeTextStatusLine(tv::TRect r) {
  // Only the last row of the given rectangle is used.
  r.a.y = r.b.y - 1;
  // The definition covers help contexts 0 to 0xFFFF, so the same line and its exit item also serve
  // the context of the status text.
  return new TTextStatusLine(r, *new tv::TStatusDef(0, 0xFFFF,
                                                    new tv::TStatusItem("~Alt-X~ Exit", 0x2D00, 1)));
}

class StatusTextTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    // The status line has to be supplied as a factory when the application is built, which is why
    // MakeApp is not used.
    app = std::make_unique<tv::TApplication>(&MakeTextStatusLine);
  }
};

TEST_F(StatusTextTest, ShowsTheFirstFiftyCharactersUntilCleared) {
  std::string sixty;
  // Letters in sequence make the cut visible: finding 50 of them on screen but not 51 shows that
  // the text ends exactly there.
  for (int i = 0; i < 60; ++i) sixty += static_cast<char>('A' + i % 26);
  ShowStatusText(sixty);
  EXPECT_EQ(StatusText(), sixty.substr(0, 50));
  EXPECT_EQ(tv::TProgram::deskTop->helpCtx, hcStatusText);
  EXPECT_TRUE(screen->Contains(sixty.substr(0, 50)));
  EXPECT_FALSE(screen->Contains(sixty.substr(0, 51)));

  ShowStatusText("Reading Site Data...");
  EXPECT_TRUE(screen->Contains("Reading Site Data..."));
  EXPECT_FALSE(screen->Contains(sixty.substr(0, 50)));

  ClearStatusText();
  EXPECT_EQ(StatusText(), "");
  // Going back to context 0 is what makes the hint empty again.
  EXPECT_EQ(tv::TProgram::deskTop->helpCtx, 0);
  EXPECT_FALSE(screen->Contains("Reading Site Data..."));
  EXPECT_TRUE(screen->Contains("Alt-X Exit"));
}

}  // namespace
