/*
 * Drives a small application with a menu bar and a status line through scripted keys and clicks,
 * and checks the screen and the commands that come out. A script is a list of steps: Run hands out
 * one step each time the program waits for input, then sends cmQuit so that the loop ends. Chosen
 * commands arrive as events at TMenuApp, which records and consumes them. An open box can be seen
 * only while Run is going, so steps copy what they need into locals that are checked afterwards.
 */
#include <functional>
#include <deque>

#include "tv_fixture.h"

using namespace tv;
using tvtest::TvTest;

namespace {

class THintLine : public TStatusLine {
public:
  using TStatusLine::TStatusLine;
  // Context 0 gives no hint; other contexts give their number, so a test can tell from the status
  // line which item is highlighted.
  std::string Hint(uint16_t ctx) override { return ctx ? "hint " + std::to_string(ctx) : ""; }
};

class TMenuApp : public TApplication {
public:
  TMenuApp() : TApplication(&TMenuApp::StatusLine, &TMenuApp::Menu) {}
  // An item added behind a TSubMenu goes into that submenu until the next TSubMenu begins a new
  // one: New to Exit belong to File, the last two to Edit. The import menu is built first because
  // its item needs the finished menu.
  static TMenuBar* Menu(TRect r) {
    r.b.y = r.a.y + 1;
    auto* import = new TMenu(*new TMenuItem("~N~ORAD", 1520, kbNoKey, 88) + *new TMenuItem("~A~MSAT", 1530, kbNoKey, 89));
    return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF, 78) + *new TMenuItem("~N~ew", 1100, kbNoKey, 82) +
                               *new TMenuItem("~O~pen", 800, kbF3, 83, "F3") + NewLine() +
                               *new TMenuItem("~I~mport", kbNoKey, import, 86) +
                               *new TMenuItem("E~x~it", cmQuit, kbAltX, 93) +
                               *new TSubMenu("~E~dit", kbAltE, 79) +
                               *new TMenuItem("Sa~t~ellites", 2100, kbF5, 94, "F5") +
                               *new TMenuItem("S~i~tes", 2200, kbF6, 95, "F6"));
  }
  // Two sets of keys, chosen by help context: 0 to 999 and 1000 to 0xFFFF. The F10 item has an
  // empty text, so its key works without anything being shown for it.
  static TStatusLine* StatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new THintLine(r, *new TStatusDef(0, 999) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                *new TStatusItem("", kbF10, cmMenu) + *new TStatusDef(1000, 0xFFFF) + *new TStatusItem("~Esc~ Stop", kbEsc, 77));
  }
  // 77 is the lowest command the tests look for. Such commands are cleared once recorded, while
  // lower ones such as cmQuit pass on untouched; recording cmQuit as well would add it to the list
  // after each Run.
  void HandleEvent(TEvent& e) override {
    if (e.what == evCommand && e.message.command >= 77) {
      commands.push_back(e.message.command);
      ClearEvent(e);
    }
    TApplication::HandleEvent(e);
  }
  std::vector<uint16_t> commands;
};

// Runs the application on a script: each time the program waits for input
// the next step runs (it may feed input or look at the screen). After the
// last step the program is told to quit.
class MenuTest : public TvTest {
protected:
  void SetUp() override {
    TvTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // asked for here before the application is built.
    if (HasFatalFailure()) return;
    menuApp = new TMenuApp();
    app.reset(menuApp);
  }
  void Run(std::vector<std::function<void()>> steps) {
    std::deque<std::function<void()>> q(steps.begin(), steps.end());
    screen->OnIdle([&] {
      if (q.empty()) {
        screen->FeedEvent(TEvent::Command(evCommand, cmQuit));
        return;
      }
      // The step leaves the queue before it runs, so a later wait for input goes on to the next
      // one.
      auto f = q.front();
      q.pop_front();
      f();
    });
    menuApp->Run();
    // The hook refers to the local queue and must not outlive this call.
    screen->OnIdle(nullptr);
  }
  // The keys are captured by value because the step runs later, inside Run. They are all fed in
  // one step, with no wait between them.
  std::function<void()> Keys(std::vector<uint16_t> keys) {
    return [this, keys] {
      for (uint16_t k : keys) screen->FeedKey(k);
    };
  }
  // An empty step: the program goes through one more wait for input before the following step
  // looks at the screen.
  static std::function<void()> Wait() {
    return [] {};
  }
  TMenuApp* menuApp = nullptr;
};

}  // namespace

TEST_F(MenuTest, BarShowsTheTopEntriesWithHighlightedLetters) {
  EXPECT_EQ(screen->Text(0, 0, 13), "  File  Edit ");
  EXPECT_EQ(screen->AttrAt(2, 0), 0x74);
  EXPECT_EQ(screen->AttrAt(3, 0), 0x70);
}

TEST_F(MenuTest, AltLetterOpensTheBoxAndEnterChoosesTheItem) {
  std::string box;
  uint8_t selectedAttr = 0;
  // Row 0 is the bar and row 1 the frame of the box, so row 2 holds New, the first item. Down
  // moves from there to Open, command 800.
  Run({Keys({kbAltF}), Wait(), [&] {
         box = screen->Snapshot();
         selectedAttr = screen->AttrAt(4, 2);
       },
       Keys({kbDown, kbEnter})});
  EXPECT_NE(box.find("┌──"), std::string::npos);
  EXPECT_NE(box.find("│ New"), std::string::npos);
  EXPECT_NE(box.find("│ Open     F3 │"), std::string::npos) << box;
  EXPECT_NE(box.find("├"), std::string::npos) << box;
  EXPECT_NE(box.find("│ Import    ► │"), std::string::npos) << box;
  EXPECT_EQ(selectedAttr, 0x20);  // the first item is highlighted
  EXPECT_EQ(menuApp->commands, std::vector<uint16_t>{800});
  EXPECT_EQ(screen->Find("New").x, -1);  // the box is gone
}

TEST_F(MenuTest, TheStatusLineShowsTheHintOfTheHighlightedItem) {
  std::string hint;
  Run({Keys({kbAltF, kbDown}), Wait(), [&] { hint = screen->Row(24); }, Keys({kbEsc, kbEsc})});
  // 83 is the help context of Open, reached by one Down from New.
  EXPECT_NE(hint.find("\xB3 hint 83"), std::string::npos) << hint;
}

TEST_F(MenuTest, DisabledCommandsAreGreyAndCannotBeChosen) {
  TView::DisableCommand(800);
  uint8_t attr = 0;
  // Row 3 of the screen is Open, whose command is disabled. After two Escs have left the menu, F3
  // tries the same command by its hot key.
  Run({Keys({kbAltF}), Wait(), [&] { attr = screen->AttrAt(4, 3); }, Keys({kbDown, kbEnter, kbEsc, kbEsc, kbF3})});
  EXPECT_EQ(attr, 0x78);
  EXPECT_TRUE(menuApp->commands.empty());
  // The set of enabled commands is changed through static functions of TView, not through this
  // application, so it is put back for the tests that follow.
  TView::EnableCommand(800);
}

TEST_F(MenuTest, HotKeysWorkWithoutOpeningTheMenu) {
  Run({Keys({kbF5, kbF3})});
  EXPECT_EQ(menuApp->commands, (std::vector<uint16_t>{2100, 800}));
}

TEST_F(MenuTest, LettersArrowsAndSubmenus) {
  struct Case {
    std::vector<uint16_t> keys;
    uint16_t command;
  } cases[] = {
      {{kbAltE, 'i'}, 2200},                          // letter in a box
      {{kbAltF, kbRight, kbEnter}, 2100},             // to the next menu
      {{kbAltE, kbLeft, kbEnter}, 1100},              // and back, wrapping
      {{kbAltF, 'i', 'a'}, 1530},                     // into a submenu
      {{kbAltF, kbUp, kbUp, kbRight, kbEnter}, 1520}, // Up wraps; Right opens
      {{kbAltF, kbAltE, kbEnter}, 2100},              // Alt letter of another menu
      {{kbF10, kbEnter}, 1100},                       // F10 opens the first menu
  };
  for (const Case& c : cases) {
    // The application is used again for each case; without this the commands of earlier cases
    // would still be in the list.
    menuApp->commands.clear();
    std::vector<uint16_t> keys;
    // The table mixes plain letters with key constants. Values below 128 are letters and are
    // turned into key codes first: 'i' goes through KeyCodeOf, kbAltE is passed on as it is.
    for (uint16_t k : c.keys) keys.push_back(k < 128 ? KeyCodeOf(static_cast<uint8_t>(k)) : k);
    Run({Keys(keys)});
    EXPECT_EQ(menuApp->commands, std::vector<uint16_t>{c.command}) << c.command;
  }
}

TEST_F(MenuTest, EscClosesTheBoxThenTheBar) {
  std::string afterOne;
  Run({Keys({kbAltF}), Wait(), Keys({kbEsc}), Wait(), [&] { afterOne = screen->Snapshot(); }, Keys({kbEsc})});
  EXPECT_EQ(afterOne.find("New"), std::string::npos);
  EXPECT_EQ(screen->AttrAt(2, 0), 0x74);  // bar no longer highlighted
  EXPECT_TRUE(menuApp->commands.empty());
}

TEST_F(MenuTest, MouseOpensAndChooses) {
  // "Edit" is at columns 7..10 of the bar; its box lists Satellites, Sites.
  Run({[&] { screen->FeedClick(8, 0); }, Wait(), [&] { screen->FeedClick(10, 3); }});
  // The frame is row 1 and Satellites row 2, so the click on row 3 chooses Sites.
  EXPECT_EQ(menuApp->commands, std::vector<uint16_t>{2200});
}

TEST_F(MenuTest, ClickOutsideClosesTheMenu) {
  Run({Keys({kbAltF}), Wait(), [&] { screen->FeedClick(60, 15); }, Wait(),
       [&] { EXPECT_EQ(screen->Find("New").x, -1); }});
  EXPECT_TRUE(menuApp->commands.empty());
}

TEST_F(MenuTest, StatusKeysFollowTheHelpContext) {
  EXPECT_EQ(screen->Text(0, 24, 23), "  F1 Help  Alt-X Exit  ");
  // 1500 lies in the second range, where Esc stands for command 77 and the F1 and Alt-X items are
  // not shown.
  TProgram::deskTop->helpCtx = 1500;
  Run({Wait(), [&] { EXPECT_EQ(screen->Text(0, 24, 10), "  Esc Stop"); }, Keys({kbEsc})});
  EXPECT_EQ(menuApp->commands, std::vector<uint16_t>{77});
}
