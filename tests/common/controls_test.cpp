/*
 * Drives input lines, a browse button, a text view, a colour field and a search list inside a
 * dialog and checks the text, value, focus and screen cells that result. ControlsTest builds the
 * application and a dialog; a test adds controls, then either hands events straight to the dialog
 * with Key and Text or calls Run for a modal session. The keys of a modal session are queued as
 * steps beforehand, because ExecView returns only when a command ends the dialog. SearchListTest
 * adds a list box and its strings to the same fixture.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/browsebutton.h"
#include "common/colorfield.h"
#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/filterline.h"
#include "common/numberlines.h"
#include "common/searchlistbox.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/stringcollection.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// A dialog at (0,0) of the desktop (screen row 1) with the control at row 2
// and a "~X~tra" button that records being pressed.
class ControlsTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it has to be tested here
    // before the application is made.
    if (HasFatalFailure()) return;
    MakeApp();
    NewDialog();
  }
  // Gives a loop a fresh dialog for its next case. Pointers to controls of the old dialog must not
  // be used after this call.
  void NewDialog() {
    if (dialog != nullptr) delete dialog;
    dialog = new tv::TDialog(tv::TRect(0, 0, 60, 16), "Test");
    tv::TProgram::deskTop->Insert(dialog);
  }
  // Returns the view with its own type, so a test can insert a control and keep a pointer to its
  // special methods in one expression.
  template <class T>
  T* Add(T* view) {
    dialog->Insert(view);
    return view;
  }
  // As the default button it answers Enter from whichever line has the focus, which is how the
  // scripted runs end with cmOK.
  void AddOKButton() { Add(new tv::TButton(tv::TRect(40, 12, 50, 14), "O~K~", tv::cmOK, tv::bfDefault)); }
  // Runs the dialog modally with the keys fed in advance; later steps run
  // when the program waits again.
  std::uint16_t Run(std::vector<std::function<void()>> steps = {}) {
    // NewDialog has put the dialog on the desktop, so it is taken off before ExecView runs it. The
    // steps must be queued before that call, which blocks until the modal state ends.
    tv::TProgram::deskTop->Remove(dialog);
    Script(std::move(steps));
    return tv::TProgram::deskTop->ExecView(dialog);
  }
  void TearDown() override {
    // The dialog is deleted while the base fixture is still set up, and so before its TearDown.
    delete dialog;
    dialog = nullptr;
    UiTest::TearDown();
  }
  // Feeds events straight to the focused control, outside a modal run.
  void Key(std::uint16_t keyCode) {
    tv::TEvent e = tv::TEvent::Key(keyCode);
    dialog->HandleEvent(e);
  }
  void Text(const std::string& text) {
    // The unsigned type keeps high bytes positive: \xe9 reaches KeyCodeOf as 233 and not as a
    // negative number.
    for (unsigned char c : text) Key(tv::KeyCodeOf(c));
  }

  tv::TDialog* dialog = nullptr;
};

// A refused character is dropped and typing goes on with the next: "-1e5+.2" leaves "-15.2", since
// e and + are not in the real set. The filter looks at single characters and not at the number
// they form, so "12-3" and "....." stand in the line.
TEST_F(ControlsTest, FilterLinesTakeOnlyTheirCharactersAndNoMoreThanTheirLength) {
  struct Case {
    const char* kind;
    std::string typed;
    std::string text;
  } cases[] = {
      {"long", "12a-3", "12-3"},
      {"long", "1.5 e+7", "157"},
      {"real", "-1e5+.2", "-15.2"},
      {"real", "3,14\x01\xe9", "314"},
      {"real", "9.75\x7f", "9.7"},  // DEL arrives as Backspace, which always passes
      {"long", std::string(300, '7'), "77777"},
      {"real", std::string(300, '.'), "....."},
  };
  for (const auto& c : cases) {
    // Both kinds get a length of 5, so 300 typed characters end as five. The cast gives the two
    // branches a common pointer type.
    tv::TInputLine* line = c.kind == std::string("long")
                               ? static_cast<tv::TInputLine*>(new TLongInputLine(tv::TRect(3, 2, 12, 3), 5, -99, 99))
                               : new TRealInputLine(tv::TRect(3, 2, 12, 3), 5, -99, 99, 2);
    Add(line);
    line->Select();
    Text(c.typed);
    EXPECT_EQ(line->Text(), c.text) << c.kind << " typed " << c.typed.substr(0, 20);
    dialog->Delete(line);
  }
}

// The set is case sensitive: of "AxBbC" the x and the b are dropped. The Tab at the end adds
// nothing to the text.
TEST_F(ControlsTest, FilterLineWithItsOwnSet) {
  auto* line = Add(new TFilterInputLine(tv::TRect(3, 2, 20, 3), 10, TCharSet("ABC")));
  line->Select();
  Text("AxBbC\t");
  EXPECT_EQ(line->Text(), "ABC");
}

// One text for a line that takes 70 to 99. Refused rows carry a value of 0 that is not compared.
struct RangeCase {
  std::string text;     // in the line when OK is pressed
  bool accepted;
  std::int32_t value;   // read back when accepted
};

// Both limits are accepted, while 69 and 100 are refused. An empty line counts as 0, which lies
// below 70. "7-0" and "-" are made of permitted characters but are not numbers, so they bring the
// same message.
TEST_F(ControlsTest, LongLineRangeCheckKeepsTheDialogOpenWithTheMessage) {
  const RangeCase cases[] = {
      {"80", true, 80}, {"70", true, 70}, {"99", true, 99}, {"100", false, 0},
      {"69", false, 0}, {"", false, 0},   {"7-0", false, 0}, {"-", false, 0},
  };
  for (const auto& c : cases) {
    NewDialog();
    auto* other = Add(new TLongInputLine(tv::TRect(3, 5, 12, 6), 3, 0, 9));
    auto* line = Add(new TLongInputLine(tv::TRect(3, 2, 12, 3), 3, 70, 99));
    AddOKButton();
    // The focus starts on the other line, so finding this line current after the message shows
    // that the failed check moved it there.
    other->Select();
    line->SetText(c.text);
    std::string message;
    // The first step presses Enter on the text under test. For a refused text the second reads the
    // message box and closes it, and the third types a good number and ends the dialog.
    std::vector<std::function<void()>> steps = {[&] { screen->FeedKey(tv::kbEnter); }};
    if (!c.accepted) {
      steps.push_back([&] {
        for (int y = 10; y <= 13; ++y) message += screen->Row(y);  // the box's text
        screen->FeedKey(tv::kbEnter);
      });
      steps.push_back([&] {
        // Back in the dialog with the line focused and its text selected:
        // typing replaces it.
        EXPECT_EQ(dialog->Current(), line);
        screen->FeedText("85");
        screen->FeedKey(tv::kbEnter);
      });
    }
    std::uint16_t end = Run(steps);
    EXPECT_EQ(end, tv::cmOK) << c.text;
    // A start value outside the range shows up if GetData writes nothing.
    std::int32_t value = -1;
    line->GetData(&value);
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_NE(message.find("Number must be from 70 to 99."), std::string::npos)
          << '"' << c.text << "\": " << message;
      EXPECT_EQ(value, 85) << c.text;
    }
  }
}

// With a range of -5 to 5 an empty line is accepted as 0, and Valid also writes that 0 into the
// line.
TEST_F(ControlsTest, LongLineZeroIsInRangeWhenEmptyAndCancelSkipsTheCheck) {
  auto* line = Add(new TLongInputLine(tv::TRect(3, 2, 12, 3), 3, -5, 5));
  AddOKButton();
  std::int32_t v = 4;
  line->SetData(&v);
  EXPECT_EQ(line->Text(), "4");
  line->SetText("");
  EXPECT_TRUE(line->Valid(tv::cmOK));
  EXPECT_EQ(line->Text(), "0");
  line->SetText("9");
  // 9 is above the limit, yet neither command brings the range check: cmCancel abandons the input,
  // and cmValid merely asks whether the view was built properly.
  EXPECT_TRUE(line->Valid(tv::cmCancel));
  EXPECT_TRUE(line->Valid(tv::cmValid));
}

TEST_F(ControlsTest, NumberLinesGiveAndTakeTheirValueAsANumber) {
  auto* whole = Add(new TLongInputLine(tv::TRect(3, 2, 12, 3), 5, -99, 99));
  whole->SetValue(-42);
  EXPECT_EQ(whole->Text(), "-42");
  EXPECT_EQ(whole->Value(), -42);
  whole->SetText("-");  // no number yet
  EXPECT_EQ(whole->Value(), 0);
  auto* real = Add(new TRealInputLine(tv::TRect(3, 4, 12, 5), 8, -99, 99, 2));
  real->SetValue(2.5);
  // The number is padded on the left to the length of 8: "2.50" has four characters, so four
  // blanks come before it. Text set without padding, such as "7.25", reads back just as well.
  EXPECT_EQ(real->Text(), "    2.50");
  real->SetText("7.25");
  EXPECT_DOUBLE_EQ(real->Value(), 7.25);
}

// The gap from 38 to 69 lies inside 0 to 99, so a plain range check would let it through; it gets
// the message given to the constructor, as does -1. A lone "-" is no number and gets the general
// range message. An empty line is accepted and reads as 0.
TEST_F(ControlsTest, YearLineRefusesTheYearsBeyondTheTimeBaseWithItsOwnMessage) {
  const char* const kOwn = "Only 00 to 37 or 70 to 99.";
  struct Case {
    std::string text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"05", nullptr}, {"37", nullptr}, {"70", nullptr}, {"", nullptr},
      {"38", kOwn},    {"69", kOwn},    {"-1", kOwn},    {"-", "Number must be from 0 to 99."},
  };
  for (const auto& c : cases) {
    NewDialog();
    auto* other = Add(new TLongInputLine(tv::TRect(3, 5, 12, 6), 3, 0, 9));
    auto* line = Add(new TYearInputLine(tv::TRect(3, 2, 7, 3), kOwn));
    AddOKButton();
    other->Select();
    line->SetText(c.text);
    std::string message;
    std::vector<std::function<void()>> steps = {[&] { screen->FeedKey(tv::kbEnter); }};
    if (c.message != nullptr) {
      steps.push_back([&] {
        for (int y = 10; y <= 13; ++y) message += screen->Row(y);
        screen->FeedKey(tv::kbEnter);
      });
      steps.push_back([&] {
        EXPECT_EQ(dialog->Current(), line);
        screen->FeedText("99");
        screen->FeedKey(tv::kbEnter);
      });
    }
    EXPECT_EQ(Run(steps), tv::cmOK) << c.text;
    std::int32_t value = -1;
    line->GetData(&value);
    if (c.message == nullptr) {
      // std::stoi throws on an empty string, so the empty row needs its 0 spelled out.
      EXPECT_EQ(value, c.text.empty() ? 0 : std::stoi(c.text)) << c.text;
    } else {
      EXPECT_NE(message.find(c.message), std::string::npos) << '"' << c.text << "\": " << message;
      EXPECT_EQ(value, 99) << c.text;
    }
  }
}

// The upper limit depends on the month and year: 2/26 allows 28 days, 2/24 allows 29 because 24 is
// a leap year, and 4/26 allows 30. Month 13, which the month line here permits, takes 31.
TEST_F(ControlsTest, DayLineRefusesADayItsMonthDoesNotHave) {
  struct Case {
    int month, year, day;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {2, 26, 28, nullptr}, {2, 24, 29, nullptr}, {12, 99, 31, nullptr}, {13, 26, 31, nullptr},
      {2, 26, 29, "from 1 to 28"}, {2, 26, 31, "from 1 to 28"}, {2, 24, 30, "from 1 to 29"},
      {4, 26, 31, "from 1 to 30"},
  };
  for (const auto& c : cases) {
    NewDialog();
    auto* month = Add(new TLongInputLine(tv::TRect(3, 5, 7, 6), 2, 1, 13));
    auto* year = Add(new TYearInputLine(tv::TRect(9, 5, 13, 6), "year"));
    auto* day = Add(new TDayInputLine(tv::TRect(3, 2, 7, 3), 2));
    // Follow ties the day to the two lines and not to their present contents: the values are set
    // afterwards, and the check still uses them.
    day->Follow(month, year);
    AddOKButton();
    month->SetValue(c.month);
    year->SetValue(c.year);
    day->SetValue(c.day);
    month->Select();
    std::string message;
    std::vector<std::function<void()>> steps = {[&] { screen->FeedKey(tv::kbEnter); }};
    if (c.message != nullptr) {
      steps.push_back([&] {
        // The phrase is searched in the joined rows, so it is found on whichever of them the box
        // puts it.
        for (int y = 8; y <= 13; ++y) message += screen->Row(y);
        screen->FeedKey(tv::kbEnter);
      });
      steps.push_back([&] {
        EXPECT_EQ(dialog->Current(), day);
        screen->FeedText("01");
        screen->FeedKey(tv::kbEnter);
      });
    }
    EXPECT_EQ(Run(steps), tv::cmOK) << c.month << '/' << c.day;
    if (c.message == nullptr) {
      EXPECT_EQ(day->Value(), c.day) << c.month << '/' << c.day;
    } else {
      EXPECT_NE(message.find(c.message), std::string::npos) << c.month << '/' << c.day << ": " << message;
      EXPECT_EQ(day->Value(), 1);
    }
  }
}

// The value is formatted first and then cut on the right. -123.45678 with 4 decimals is
// "-123.4568", nine characters, so a length of 8 drops the last digit. 1.0 with 10 decimals is
// held to 8 - 2 = 6 decimals, which fills the line exactly.
TEST_F(ControlsTest, RealLineShowsItsValueCutToItsLength) {
  struct Case {
    int maxLen, decimals;
    double value;
    const char* text;
  } cases[] = {
      {16, 10, 51.6416, "   51.6416000000"},
      {8, 4, -123.45678, "-123.456"},
      {8, 10, 1.0, "1.000000"},  // decimals limited to the length less 2
  };
  for (const auto& c : cases) {
    auto* line = Add(new TRealInputLine(tv::TRect(3, 2, 21, 3), c.maxLen, -1000, 1000, c.decimals));
    line->SetData(&c.value);
    EXPECT_EQ(line->Text(), c.text);
    double back = 0;
    line->SetText("51.5");
    line->GetData(&back);
    // 51.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(back, 51.5);
    dialog->Delete(line);
  }
}

// The bounds are printed like the line's own value, 16 wide with 10 decimals. "-90.0000000000" has
// 14 characters, so two blanks of padding join the one after "from". The upper bound is searched
// separately, so a line break before it does no harm.
TEST_F(ControlsTest, RealLineRangeMessageCarriesTheAlignedBounds) {
  auto* line = Add(new TRealInputLine(tv::TRect(3, 2, 21, 3), 16, -90, 90, 10));
  AddOKButton();
  line->Select();
  line->SetText("90.5");
  std::string message;
  // The last step leaves with Esc, because 90.5 is still out of range and another Enter would
  // bring the message again.
  Run({[&] { screen->FeedKey(tv::kbEnter); },
       [&] {
         for (int y = 10; y <= 13; ++y) message += screen->Row(y);
         screen->FeedKey(tv::kbEnter);
       },
       [&] { screen->FeedKey(tv::kbEsc); }});
  EXPECT_NE(message.find("Number must be from   -90.0000000000 to"), std::string::npos) << message;
  EXPECT_NE(message.find("90.0000000000"), std::string::npos) << message;
}

// Counts the cmOpenPicker commands that reach it, so a test can tell which line a browse button
// addressed. The command is cleared to mark it as handled; other events go on to TInputLine.
class TProbeLine : public tv::TInputLine {
public:
  using TInputLine::TInputLine;
  void HandleEvent(tv::TEvent& e) override {
    if (e.what == tv::evCommand && e.message.command == cmOpenPicker) {
      ++opened;
      ClearEvent(e);
      return;
    }
    TInputLine::HandleEvent(e);
  }
  int opened = 0;
};

TEST_F(ControlsTest, BrowseButtonOpensThePickerByClickOrDown) {
  auto* line = Add(new TProbeLine(tv::TRect(3, 2, 20, 4), 20));
  auto* other = Add(new TProbeLine(tv::TRect(3, 6, 20, 7), 20));
  // The button takes its line's bounds and places itself at their right edge, three cells wide and
  // one high, although this line is two rows high.
  auto* button = Add(new TBrowseButton(line->GetBounds(), line));
  EXPECT_EQ(button->GetBounds(), tv::TRect(20, 2, 23, 3));
  // Right half block, down arrow, left half block; the arrow highlighted.
  EXPECT_EQ(screen->CharAt(20, 3), 0xDE);
  EXPECT_EQ(screen->CharAt(21, 3), 0x19);
  EXPECT_EQ(screen->CharAt(22, 3), 0xDD);
  EXPECT_NE(screen->AttrAt(21, 3), screen->AttrAt(20, 3));

  // Down opens the picker only while the button's own line has the focus. With the other line
  // focused neither count moves.
  other->Select();
  Key(tv::kbDown);  // not the button's line: nothing
  EXPECT_EQ(line->opened + other->opened, 0);
  line->Select();
  Key(tv::kbDown);
  EXPECT_EQ(line->opened, 1);
  other->Select();
  // The click goes to the desktop in screen coordinates: column 21, row 3 is the arrow. Unlike
  // Down it works while another line is focused, and it brings the focus to the button's line.
  tv::TEvent click;
  click.what = tv::evMouseDown;
  click.mouse.where = {21, 3};
  click.mouse.buttons = tv::mbLeftButton;
  tv::TProgram::deskTop->HandleEvent(click);
  EXPECT_EQ(line->opened, 2);
  EXPECT_EQ(dialog->Current(), line);
  EXPECT_EQ(other->opened, 0);
}

// A shorter text must wipe out the longer one: the blank after "7 Satellites" stands where the
// last s of "42 Satellites" was.
TEST_F(ControlsTest, DynamicTextReplacesWhatItShows) {
  auto* text = Add(new TDynamicText(tv::TRect(3, 4, 30, 5), "42 Satellites"));
  EXPECT_EQ(At(3, 5, 13), "42 Satellites");
  text->SetText("7 Satellites");
  EXPECT_EQ(At(3, 5, 13), "7 Satellites ");
}

// The values 0 to 15 form a ring. A click steps forward from 15 to 0, Up steps back from 0 to 15,
// and a letter leaves the value alone.
TEST_F(ControlsTest, ColorFieldStepsAndWraps) {
  auto* field = Add(new TColorField(tv::TRect(3, 2, 9, 3)));
  struct Step {
    std::uint16_t start;
    int action;  // 0 click, 1 Down, 2 Up, 3 a letter
    std::uint16_t end;
  } steps[] = {{15, 0, 0}, {0, 2, 15}, {7, 1, 8}, {3, 2, 2}, {5, 3, 5}};
  for (const auto& s : steps) {
    field->SetData(&s.start);
    field->Select();
    if (s.action == 0) {
      tv::TEvent click;
      click.what = tv::evMouseDown;
      click.mouse.where = {5, 3};
      click.mouse.buttons = tv::mbLeftButton;
      // The release is queued before the press is handled, since HandleEvent would otherwise wait
      // for it with nobody left to feed it.
      screen->FeedMouse(tv::evMouseUp, 5, 3);  // the line follows the mouse until released
      tv::TProgram::deskTop->HandleEvent(click);
    } else {
      Key(s.action == 1 ? std::uint16_t{tv::kbDown} : s.action == 2 ? std::uint16_t{tv::kbUp} : tv::KeyCodeOf('a'));
    }
    std::uint16_t got = 99;
    field->GetData(&got);
    EXPECT_EQ(got, s.end) << "from " << s.start << " action " << s.action;
    // The field is drawn as full blocks with the value itself as attribute, which means that
    // colour as foreground on black.
    for (int x = 3; x < 9; ++x) {
      EXPECT_EQ(screen->CharAt(x, 3), 0xDB);
      EXPECT_EQ(screen->AttrAt(x, 3), s.end);
    }
  }
}

class SearchListTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    if (HasFatalFailure()) return;
    names = std::make_unique<tv::TStringCollection>(10, 10);
    // The collection is sorted, so the rows are ALPHA 0, BETA 1, BRAVO 2 and Charlie 3, the
    // numbers the tests expect in focused.
    for (const char* n : {"ALPHA", "BETA", "BRAVO", "Charlie"}) names->Insert(new std::string(n));
    auto* sb = Add(new tv::TScrollBar(tv::TRect(23, 2, 24, 8)));
    list = Add(new TSearchListBox(tv::TRect(3, 2, 23, 8), 1, sb, kDoubleClickCommand));
    extra = Add(new tv::TButton(tv::TRect(40, 2, 50, 4), "~X~tra", tv::cmYes, tv::bfNormal));
    list->NewList(names.get());
    list->Select();
  }
  // The base TearDown deletes the dialog and its list box first, so the box never points at a
  // collection that is gone.
  void TearDown() override {
    ControlsTest::TearDown();
    names.reset();
  }
  static constexpr std::uint16_t kDoubleClickCommand = 3001;
  std::unique_ptr<tv::TStringCollection> names;
  TSearchListBox* list = nullptr;
  tv::TButton* extra = nullptr;
};

// A letter extends the search text if a name begins with the result in either case, and the focus
// goes to the first such name: b finds BETA, then r finds BRAVO. Backspace shortens the text and
// searches again, returning to BETA, and an emptied text goes back to row 0.
TEST_F(SearchListTest, TypeAheadFocusesAndBackspaceTakesBack) {
  struct Step {
    std::uint16_t key;
    int focused, searchLen;
  } steps[] = {
      {tv::KeyCodeOf('b'), 1, 1}, {tv::KeyCodeOf('r'), 2, 2}, {tv::kbBack, 1, 1},
      {tv::KeyCodeOf('c'), 1, 1},  // "BC" matches nothing: stays
      {tv::kbBack, 0, 0},          {tv::KeyCodeOf('C'), 3, 1}, {tv::KeyCodeOf('H'), 3, 2},
      {tv::kbUp, 2, 0},            // moving the focus starts a new search
  };
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(list->focused, s.focused) << "key " << s.key;
    EXPECT_EQ(list->searchLen, s.searchLen) << "key " << s.key;
  }
  // The cursor stands after the matched characters.
  Key(tv::KeyCodeOf('b'));
  Key(tv::KeyCodeOf('r'));
  // Column 3 is the margin column plus the two matched characters; row 2 is BRAVO.
  EXPECT_EQ(list->cursor, (tv::TPoint{3, 2}));
}

// A blank joins the search text only if a name still matches: after "ISS" it leads to "ISS 2",
// after "ISSA" it changes nothing.
TEST_F(SearchListTest, BlankIsTypedWhereItContinuesAMatch) {
  // This frees the old collection while the list box still points at it, so NewList must follow
  // before the box is used again.
  names = std::make_unique<tv::TStringCollection>(10, 10);
  for (const char* n : {"ISS", "ISS 2", "ISS 3", "ISSA"}) names->Insert(new std::string(n));
  list->NewList(names.get());
  struct Step {
    std::uint16_t key;
    int focused, searchLen;
  } steps[] = {
      {tv::KeyCodeOf(' '), 0, 0},  // no match begun: the list's own key
      {tv::KeyCodeOf('i'), 0, 1}, {tv::KeyCodeOf('s'), 0, 2}, {tv::KeyCodeOf('s'), 0, 3},
      {tv::KeyCodeOf(' '), 1, 4}, {tv::KeyCodeOf('3'), 2, 5}, {tv::kbBack, 1, 4},
      {tv::kbBack, 0, 3},         {tv::KeyCodeOf('a'), 3, 4},
      {tv::KeyCodeOf(' '), 3, 4},  // "ISSA " matches nothing
  };
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(list->focused, s.focused) << "key " << s.key;
    EXPECT_EQ(list->searchLen, s.searchLen) << "key " << s.key;
  }
}

// A modal run is needed because its end command tells the two outcomes apart: cmYes from the
// button or cmCancel from Esc.
TEST_F(SearchListTest, UnmatchedLetterIsSwallowedAndFiresNoButton) {
  // Had the letter reached the dialog, "~X~tra" would have ended the run
  // with its command before Esc.
  std::uint16_t end = Run({[&] {
    screen->FeedText("x");
    screen->FeedKey(tv::kbEsc);
  }});
  EXPECT_EQ(end, tv::cmCancel);
  EXPECT_EQ(list->focused, 0);
  EXPECT_EQ(list->searchLen, 0);
}

TEST_F(SearchListTest, DoubleClickPostsTheCommandAndBroadcastsSteerIt) {
  tv::TEvent dbl;
  dbl.what = tv::evMouseDown;
  dbl.mouse.where = {5, 3};
  dbl.mouse.buttons = tv::mbLeftButton;
  dbl.mouse.eventFlags = tv::meDoubleClick;
  tv::TProgram::deskTop->HandleEvent(dbl);
  // The list box puts the command in the program's event queue, so GetEvent is what finds it.
  tv::TEvent posted;
  tv::TProgram::application->GetEvent(posted);
  EXPECT_EQ(posted.what, tv::evCommand);
  EXPECT_EQ(posted.message.command, kDoubleClickCommand);

  // Message returns null unless a view cleared the event. A non-null result therefore means that
  // the list took the new count or row, and null that it already had it.
  int count = 2;
  EXPECT_NE(tv::Message(list, tv::evBroadcast, cmListCount, &count), nullptr);
  EXPECT_EQ(list->range, 2);
  EXPECT_EQ(tv::Message(list, tv::evBroadcast, cmListCount, &count), nullptr);  // same count: left alone
  int index = 1;
  EXPECT_NE(tv::Message(list, tv::evBroadcast, cmListFocus, &index), nullptr);
  EXPECT_EQ(list->focused, 1);
  EXPECT_EQ(tv::Message(list, tv::evBroadcast, cmListFocus, &index), nullptr);
}

// Even the same collection handed over again drops the search text. With a null list there is no
// name to match, so a letter leaves the search length at 0.
TEST_F(SearchListTest, NewListStartsANewSearch) {
  Key(tv::KeyCodeOf('b'));
  EXPECT_EQ(list->searchLen, 1);
  list->NewList(names.get());
  EXPECT_EQ(list->searchLen, 0);
  list->NewList(nullptr);
  Key(tv::KeyCodeOf('a'));  // an empty box takes keys without harm
  EXPECT_EQ(list->searchLen, 0);
}

}  // namespace
