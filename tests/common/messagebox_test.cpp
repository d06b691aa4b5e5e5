/*
 * Drives MessageBox and its ready-made variants through a simulated screen and keyboard.
 * MessageBox returns only once a key closes the box, so each test hands its steps to Script
 * beforehand, and a step looks at the drawn box and then feeds the closing keys. Results seen
 * inside a step are carried out through captured locals and checked after the call. The last test
 * has no application at all and expects an answer without any key.
 */
#include "common/messagebox.h"

#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// A 50 x 9 box centred in the 80 x 23 desktop below the menu bar.
constexpr int kLeft = 15, kTop = 8;

class MessageBoxTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it is tested here before an
    // application is built on a half-made fixture.
    if (HasFatalFailure()) return;
    MakeApp();
  }
};

struct BoxCase {
  std::uint16_t options;
  const char* title;
  std::vector<std::string> buttons;  // in the order shown
  // Buttons are 10 wide with 2 between them and the row is centred in the 50 columns. Two buttons
  // take 22, so the first starts at (50 - 22) / 2 = 14 and the next at 26; four take 46 and start
  // at 2.
  std::vector<int> buttonX;          // left column of each, in the box
  // Enter alone takes the first button and Tab moves on to the second. Esc gives cmCancel even
  // when the box has no Cancel button, and a plain letter picks a button as its Alt form does.
  std::vector<std::uint16_t> keys;
  std::uint16_t result;
};

TEST_F(MessageBoxTest, KindsButtonsAndTheCommandOfTheKeyPressed) {
  const BoxCase cases[] = {
      {mfWarning | mfOKButton, "Warning", {"OK"}, {20}, {tv::kbEnter}, tv::cmOK},
      {mfError | mfOKButton, "Error", {"OK"}, {20}, {tv::kbEsc}, tv::cmCancel},
      {mfInformation | mfYesButton | mfNoButton, "Information", {"Yes", "No"}, {14, 26},
       {tv::kbTab, tv::kbEnter}, tv::cmNo},
      {mfConfirmation | mfYesButton | mfNoButton, "Confirm", {"Yes", "No"}, {14, 26},
       {tv::kbEnter}, tv::cmYes},
      {mfWarning | mfOKCancel, "Warning", {"OK", "Cancel"}, {14, 26}, {tv::kbTab, tv::kbEnter},
       tv::cmCancel},
      {mfInformation | mfYesNoCancel, "Information", {"Yes", "No", "Cancel"}, {8, 20, 32},
       {tv::KeyCodeOf('n')}, tv::cmNo},
      {mfError | mfYesButton | mfNoButton | mfOKButton | mfCancelButton, "Error",
       {"Yes", "No", "OK", "Cancel"}, {2, 14, 26, 38}, {tv::kbAltK}, tv::cmOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + std::string(" with ") + std::to_string(c.buttons.size()) + " buttons");
    bool looked = false;
    Script({[&] {
      looked = true;
      // The frame's corners and the title on the top line.
      EXPECT_NE(screen->CharAt(kLeft, kTop), ' ');
      EXPECT_EQ(screen->CharAt(kLeft - 1, kTop), 0xB0);  // desktop left of the box
      // With 50 columns and 9 rows, offsets 49 and 8 are the bottom right corner, the last cell
      // that still belongs to the box.
      EXPECT_NE(screen->CharAt(kLeft + 49, kTop + 8), 0xB0);
      EXPECT_EQ(screen->CharAt(kLeft + 50, kTop + 1), 0xB0);  // beyond the box, the desktop
      EXPECT_NE(screen->Row(kTop).find(c.title), std::string::npos);
      // The static text from column 3 of line 2, its first line centred in 45.
      EXPECT_EQ(At(kLeft + 3, kTop + 2, 45), std::string(18, ' ') + "Line one" + std::string(19, ' '));
      EXPECT_EQ(At(kLeft + 3, kTop + 3, 12), "plain second");
      // Each button in its 10 columns on line 6.
      for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        // The name is searched for within the 10 cells, because the face pads it with other
        // characters.
        std::string face = At(kLeft + c.buttonX[i], kTop + 6, 10);
        EXPECT_NE(face.find(c.buttons[i]), std::string::npos) << "button " << c.buttons[i] << ": [" << face << "]";
      }
      for (auto k : c.keys) screen->FeedKey(k);
    }});
    // The leading \x03 centres its line and \r ends it: 8 characters in 45 leave 37 blanks, 18
    // before and 19 after. A text beginning with a to f or a digit would be swallowed by the hex
    // escape, so keep that in mind when changing the words.
    std::uint16_t result = MessageBox("\x03Line one\rplain second", c.options, 0);
    // Without this a step that never ran would skip all its checks unnoticed.
    EXPECT_TRUE(looked);
    EXPECT_EQ(result, c.result);
    // Gone again afterwards.
    EXPECT_EQ(screen->CharAt(kLeft, kTop), 0xB0);
  }
}

TEST_F(MessageBoxTest, HelpContextAndPlacementInTheApplication) {
  std::uint16_t ctx = 0;
  // Starts out true, the failing value, so that only a step that really ran can make the test
  // pass.
  bool inDesktop = true;
  Script({[&] {
    ctx = tv::TProgram::application->GetHelpCtx();
    // With mfInsertInApp the box belongs to the application itself, so the desktop's current view
    // must not be a dialog.
    inDesktop = tv::TProgram::deskTop->Current() != nullptr &&
                dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->Current()) != nullptr;
    screen->FeedKey(tv::kbEnter);
  }});
  EXPECT_EQ(MessageBox("x", mfInsertInApp | mfWarning | mfOKButton, 77), tv::cmOK);
  EXPECT_EQ(ctx, 77);
  EXPECT_FALSE(inDesktop);
}

TEST_F(MessageBoxTest, TextIsShownAsGivenAndArgumentsAreFormatted) {
  std::string plain, formatted;
  // The steps are used in order, one for each box: the first reads the unformatted text, the
  // second the formatted one.
  Script({[&] {
            plain = At(kLeft + 3, kTop + 2, 20);
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            formatted = At(kLeft + 3, kTop + 2, 30);
            screen->FeedKey(tv::kbEnter);
          }});
  // The form without arguments must leave percent signs and backslashes alone. The text has 10
  // characters, so the 20 cells read end in 10 blanks.
  MessageBox("C:\\100%s\\x", mfError | mfOKButton, 0);
  MessageBox("Number must be from %D to %D.", {std::int64_t{70}, std::int64_t{99}},
             mfError | mfOKButton, 53);
  EXPECT_EQ(plain, "C:\\100%s\\x          ");
  EXPECT_EQ(formatted, "Number must be from 70 to 99. ");
}

TEST_F(MessageBoxTest, StandardMessages) {
  std::vector<std::string> rows;
  std::uint16_t ctx = 0;
  Script({[&] {
            // Four rows come from the low memory box and one from the first confirmation, which
            // makes the five entries counted below.
            for (int y = 2; y <= 5; ++y) rows.push_back(At(kLeft + 3, kTop + y, 45));
            ctx = tv::TProgram::application->GetHelpCtx();
            screen->FeedKey(tv::kbEnter);
          },
          [&] {
            rows.push_back(At(kLeft + 3, kTop + 3, 45));
            screen->FeedKey(tv::kbEnter);
          },
          [&] { screen->FeedKey(tv::kbTab), screen->FeedKey(tv::kbEnter); }});
  LowMemoryMessage();
  // The second step presses only Enter and gets Yes; the third moves on with Tab first and gets
  // No.
  EXPECT_EQ(ConfirmDelete(), tv::cmYes);
  EXPECT_EQ(ConfirmDelete(), tv::cmNo);
  // Fatal, since the lines below index into rows.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], std::string(45, ' '));  // the empty first line
  EXPECT_NE(rows[1].find("Sorry..."), std::string::npos);
  EXPECT_NE(rows[2].find("There is not enough memory available"), std::string::npos);
  EXPECT_NE(rows[3].find("for this operation."), std::string::npos);
  EXPECT_NE(rows[4].find("Are you sure you wish to delete this item?"), std::string::npos);
  EXPECT_EQ(ctx, 50);
}

TEST(MessageBoxWithoutDesktop, GivesCancel) {
  // No step is scripted, so the call has to return by itself and not wait for a key.
  EXPECT_EQ(MessageBox("nowhere", mfError | mfOKButton, 0), tv::cmCancel);
}

}  // namespace
