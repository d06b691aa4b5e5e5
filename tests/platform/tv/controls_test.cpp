/*
 * Drives the dialog controls on a simulated screen and checks the text, values and commands they
 * produce. Most table cases build a fresh dialog, queue all input first and then run the dialog
 * modally, so the queued input must include something that ends it, usually Esc. Drawing tests
 * instead insert the dialog into the desktop, read the screen cells, and remove it again before
 * its unique_ptr destroys it. Controls belong to the dialog they are inserted into, so the raw
 * pointers kept by the tests are valid only while that dialog lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/historylist.h"
#include "platform/tv/inputline.h"
#include "platform/tv/label.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "platform/tv/stringcollection.h"
#include "tests/platform/tv/tv_fixture.h"

namespace tv {
namespace {

// A key as the tables spell it: a plain character or a key code.
struct TKey {
  uint16_t code;
  uint16_t shift = 0;
};
std::vector<TKey> Text(const std::string& s) {
  std::vector<TKey> keys;
  // The cast to uint8_t keeps bytes of 128 and above from being sign-extended into a different key
  // code.
  for (char c : s) keys.push_back({KeyCodeOf(static_cast<uint8_t>(c))});
  return keys;
}
// Takes the left side by value and appends to that copy, so the tables can chain key lists without
// changing their parts.
std::vector<TKey> operator+(std::vector<TKey> a, const std::vector<TKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ControlsTest : public tvtest::TvTest {
protected:
  void SetUp() override {
    tvtest::TvTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check
    // MakeApp would run on a fixture that is not ready.
    if (HasFatalFailure()) return;
    MakeApp();
  }
  // Only queues the keys. Nothing handles them until Run starts the dialog's event loop.
  void Feed(const std::vector<TKey>& keys) {
    for (const TKey& k : keys) screen->FeedKey(k.code, k.shift);
  }
  // Returns the command that ended the dialog. The dialog itself survives, so its controls can be
  // read afterwards.
  uint16_t Run(TDialog* d) { return TProgram::deskTop->ExecView(d); }
};

// A dialog with an input line first, then "~Y~es" and the default "~N~o".
struct TButtonsDialog {
  TButtonsDialog() : dialog(std::make_unique<TDialog>(TRect(10, 3, 50, 13), "Buttons")) {
    line = new TInputLine(TRect(2, 2, 20, 3), 10);
    dialog->Insert(line);
    yes = new TButton(TRect(2, 5, 12, 7), "~Y~es", cmYes, bfNormal);
    dialog->Insert(yes);
    no = new TButton(TRect(14, 5, 24, 7), "~N~o", cmNo, bfDefault);
    dialog->Insert(no);
    // Each selectable control becomes current when inserted, which leaves the focus on the last
    // button. Moving on from there wraps round to the input line.
    dialog->SelectNext(false);  // the input line
  }
  std::unique_ptr<TDialog> dialog;
  TInputLine* line;
  TButton* yes;
  TButton* no;
};

TEST_F(ControlsTest, ButtonKeyTable) {
  // The focus decides what a key means. With the input line focused, "n" is text and Esc is needed
  // to end the dialog; after Tab has moved to the Yes button, the same "n" presses No. Enter
  // likewise gives No from the input line but Yes once that button has the focus.
  struct Case {
    const char* what;
    std::vector<TKey> keys;
    uint16_t result;
    std::string lineText;
  } cases[] = {
      {"Alt and the hot key", {{kbAltY}}, cmYes, ""},
      {"Enter presses the default", {{kbEnter}}, cmNo, ""},
      {"a focused button is the default", {{kbTab}, {kbEnter}}, cmYes, ""},
      {"Space on the focused button", {{kbTab}, {kbSpace}}, cmYes, ""},
      {"a plain letter goes to the input line", Text("n") + std::vector<TKey>{{kbEsc}}, cmCancel, "n"},
      {"a plain letter presses when a button is focused", {{kbTab}, {KeyCodeOf('n')}}, cmNo, ""},
      {"Esc cancels", {{kbEsc}}, cmCancel, ""},
  };
  for (const Case& c : cases) {
    TButtonsDialog d;
    Feed(c.keys);
    EXPECT_EQ(Run(d.dialog.get()), c.result) << c.what;
    EXPECT_EQ(d.line->Text(), c.lineText) << c.what;
    // An empty queue proves that the last key ended the dialog. If an earlier key had closed it,
    // the rest would still be waiting and would leak into the next case.
    EXPECT_EQ(screen->Pending(), 0u) << c.what;
  }
}

TEST_F(ControlsTest, ButtonMouseAndDisabled) {
  TButtonsDialog d;
  // "~Y~es" face: dialog (10,3) + (2,5); a click on its face presses it.
  screen->FeedClick(10 + 2 + 3, TProgram::deskTop->origin.y + 3 + 5);
  // The click lands in column 15: 10 for the dialog, 2 for the button and 3 cells into its face.
  EXPECT_EQ(Run(d.dialog.get()), cmYes);

  TButtonsDialog e;
  // Disabled before the new button is built, so the button starts out with its command
  // unavailable. Alt-Q must then do nothing and leave Esc to end the dialog.
  TView::DisableCommand(cmYes);
  e.dialog->Insert(new TButton(TRect(26, 5, 36, 7), "~Q~uit", cmYes, bfNormal));
  Feed({{kbAltQ}, {kbEsc}});
  EXPECT_EQ(Run(e.dialog.get()), cmCancel);  // the disabled button ignores its key
  // The set of enabled commands is shared by all views, so leaving cmYes disabled would affect
  // later tests.
  TView::EnableCommand(cmYes);
}

TEST_F(ControlsTest, ButtonDrawsTitleShadowAndDefaultColour) {
  TButtonsDialog d;
  TProgram::deskTop->Insert(d.dialog.get());
  // Desktop starts one row below the menu bar.
  int top = TProgram::deskTop->origin.y + 3 + 5;
  // The button is 10 cells wide from column 12: nine cells of face, then the shadow's half block
  // in column 21. The last blank belongs to the dialog.
  EXPECT_EQ(screen->Text(12, top, 11), "   Yes   \xDC ");
  // The lower shadow is shifted one cell to the right, so column 12 stays blank and the nine half
  // blocks cover columns 13 to 21.
  EXPECT_EQ(screen->Text(12, top + 1, 11), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF ");
  // Both samples are blank cells one column inside a face, 13 for Yes and 25 for No. The input
  // line has the focus, so only the default flag can make the two differ.
  uint8_t normal = screen->AttrAt(13, top);
  uint8_t def = screen->AttrAt(25, top);
  EXPECT_NE(normal, def);  // the default button shows in its own colour
  TProgram::deskTop->Remove(d.dialog.get());
}

// One input line of width 12 in a dialog, run with keys, then Esc.
struct TLineCase {
  const char* what;
  std::string initial;
  int maxLen;
  std::vector<TKey> keys;
  std::string expected;
};

TEST_F(ControlsTest, InputLineKeyTable) {
  const std::string longPaste(1000, 'p');
  // A line that gains the focus starts with its whole text selected, which is why "x" alone turns
  // "hello" into "x" and why most cases first move the cursor with Home or End. For Shift-Left,
  // End puts the cursor at 5, two steps select "lo", and "!" replaces them to give "hel!". A full
  // line refuses an insert but still allows an overwrite, since that does not lengthen the text.
  TLineCase cases[] = {
      {"typing", "", 10, Text("abc"), "abc"},
      {"the maximum length holds", "", 5, Text("abcdefgh"), "abcde"},
      {"a long paste stops at the limit", "", 30, Text(longPaste), std::string(30, 'p')},
      {"typing replaces the selected text", "hello", 10, Text("x"), "x"},
      {"End and Backspace", "hello", 10, {{kbEnd}, {kbBack}}, "hell"},
      {"Home and Del", "hello", 10, {{kbHome}, {kbDel}}, "ello"},
      {"Backspace at the start does nothing", "hi", 10, {{kbHome}, {kbBack}}, "hi"},
      {"Del at the end does nothing", "hi", 10, {{kbEnd}, {kbDel}}, "hi"},
      {"Ctrl-Y clears", "hello", 10, {{kbCtrlY}}, ""},
      {"insert in the middle", "hllo", 10, std::vector<TKey>{{kbHome}, {kbRight}} + Text("e"), "hello"},
      {"insert is refused when full", "abcde", 5, std::vector<TKey>{{kbEnd}} + Text("x"), "abcde"},
      {"overwrite with Ins", "hello", 10, std::vector<TKey>{{kbHome}, {kbIns}} + Text("XY"), "XYllo"},
      {"overwrite works when full", "abcde", 5, std::vector<TKey>{{kbHome}, {kbIns}} + Text("Z"), "Zbcde"},
      {"overwrite past the end appends", "ab", 5, std::vector<TKey>{{kbEnd}, {kbIns}} + Text("cd"), "abcd"},
      {"Shift-Left selects", "hello", 10, std::vector<TKey>{{kbEnd}, {kbLeft, kbLeftShift}, {kbLeft, kbLeftShift}} + Text("!"),
       "hel!"},
      {"Del removes the selection", "hello", 10, {{kbHome}, {kbRight, kbLeftShift}, {kbRight, kbLeftShift}, {kbDel}}, "llo"},
      {"Ctrl-Left jumps a word", "one two", 10, std::vector<TKey>{{kbEnd}, {kbCtrlLeft}} + Text("_"), "one _two"},
      {"control characters are not inserted", "", 10, {{kbCtrlA}, {kbCtrlB}, {0x0001}, {kbCtrlBack}}, ""},
      {"bytes of 128 and above are", "", 10, {{0x0082}, {0x00F8}, {0x00FF}}, "\x82\xF8\xFF"},
      {"left of the start stays at the start", "ab", 10, std::vector<TKey>{{kbHome}, {kbLeft}, {kbLeft}} + Text("x"), "xab"},
  };
  for (const TLineCase& c : cases) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Line");
    auto* line = new TInputLine(TRect(2, 2, 14, 3), c.maxLen);
    d->Insert(line);
    // Zero-filled because std::string::copy writes no terminator. The zeros after the initial text
    // end the string that SetData reads.
    std::vector<char> rec(line->DataSize(), 0);
    c.initial.copy(rec.data(), c.initial.size());
    line->SetData(rec.data());
    Feed(c.keys + std::vector<TKey>{{kbEsc}});
    // Esc ends the dialog but does not undo the editing, so the text can be checked after a
    // cancel.
    EXPECT_EQ(Run(d.get()), cmCancel) << c.what;
    EXPECT_EQ(line->Text(), c.expected) << c.what;
    // The data never exceeds the buffer and is always terminated.
    std::vector<char> out(line->DataSize(), 'X');
    // The buffer starts full of X, so a terminator that was not written shows up as extra
    // characters in the comparison.
    line->GetData(out.data());
    EXPECT_EQ(std::string(out.data()), c.expected) << c.what;
  }
}

TEST_F(ControlsTest, InputLineScrollsAndShowsArrows) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Line");
  // The field is 10 cells wide, and one cell at each edge is kept for the scroll arrows.
  auto* line = new TInputLine(TRect(2, 2, 12, 3), 40);  // 8 text cells
  d->Insert(line);
  TProgram::deskTop->Insert(d.get());
  line->Focus();
  line->SetText("abcdefghijklmnopqrstuvwxyz");
  line->SelectAll(false);
  int y = TProgram::deskTop->origin.y + 2;
  // At the start: the text's beginning and a right arrow.
  EXPECT_EQ(screen->Text(2, y, 10), " abcdefgh\x10");
  TEvent end = TEvent::Key(kbEnd);
  line->HandleEvent(end);
  // At the end: the tail fills the text cells, a left arrow, and the
  // cursor after the last character sits on the right edge cell.
  EXPECT_EQ(screen->Text(2, y, 10), "\x11stuvwxyz ");
  // The cursor stands after all 26 letters. With 18 scrolled away and one edge cell on the left,
  // it is drawn at 26 - 18 + 1 = 9.
  EXPECT_EQ(line->curPos, 26);
  EXPECT_EQ(line->cursor.x, 9);
  // A narrow field that holds its text whole never scrolls it away, even
  // with the cursor after the last character.
  auto* narrow = new TInputLine(TRect(14, 2, 18, 3), 2);  // 2 text cells
  d->Insert(narrow);
  narrow->Focus();
  narrow->SetText("05");
  narrow->HandleEvent(end);
  EXPECT_EQ(screen->Text(14, y, 4), " 05 ");
  // Nothing is scrolled, so two characters plus the left edge cell put the cursor at 3, the last
  // cell of the field.
  EXPECT_EQ(narrow->cursor.x, 3);
  // SetText cuts to the maximum.
  line->SetText(std::string(100, 'q'));
  EXPECT_EQ(line->Text().size(), 40u);
  TProgram::deskTop->Remove(d.get());
}

TEST_F(ControlsTest, ClusterKeyTable) {
  // Four items in a cluster two rows high form two columns, Alpha and Beta, then Gamma and Delta,
  // so Right goes from item 0 to item 2. A radio cluster's value is the index of the chosen item,
  // while a check box cluster's value has one bit per item: Gamma is 4, Delta is 8, and both
  // together give 12.
  struct Case {
    const char* what;
    bool radio;
    std::vector<TKey> keys;
    uint16_t expected;
  } cases[] = {
      {"radio: Down moves and chooses", true, {{kbDown}}, 1},
      {"radio: Down twice", true, {{kbDown}, {kbDown}}, 2},
      {"radio: Down stops at the last", true, {{kbDown}, {kbDown}, {kbDown}, {kbDown}}, 3},
      {"radio: Up at the first stays", true, {{kbUp}}, 0},
      {"radio: Right moves a column", true, {{kbRight}}, 2},
      {"radio: Alt and a hot key", true, {{kbAltG}}, 2},
      {"radio: plain hot key while focused", true, {Text("d")}, 3},
      {"check: Space toggles the first", false, {{kbSpace}}, 1},
      {"check: Space twice toggles back", false, {{kbSpace}, {kbSpace}}, 0},
      {"check: Down then Space", false, {{kbDown}, {kbSpace}}, 2},
      {"check: Alt hot keys toggle", false, {{kbAltG}, {kbAltD}}, 4 | 8},
      {"check: Down does not toggle", false, {{kbDown}}, 0},
  };
  for (const Case& c : cases) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Cluster");
    std::vector<std::string> items = {"~A~lpha", "~B~eta", "~G~amma", "~D~elta"};
    // The casts give both branches the common type TCluster*, which the conditional operator
    // needs.
    TCluster* cl = c.radio ? static_cast<TCluster*>(new TRadioButtons(TRect(2, 2, 38, 4), items))
                           : static_cast<TCluster*>(new TCheckBoxes(TRect(2, 2, 38, 4), items));
    d->Insert(cl);
    Feed(c.keys + std::vector<TKey>{{kbEsc}});
    Run(d.get());
    uint16_t value = 0;
    cl->GetData(&value);
    EXPECT_EQ(value, c.expected) << c.what;
  }
}

TEST_F(ControlsTest, ClusterDrawsColumnsAndMarks) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Cluster");
  auto* cb = new TCheckBoxes(TRect(2, 2, 38, 4), {"~A~lpha", "~B~eta", "~G~amma"});
  d->Insert(cb);
  // Bit 2 marks the third item, Gamma.
  uint16_t v = 4;
  cb->SetData(&v);
  TProgram::deskTop->Insert(d.get());
  int y = TProgram::deskTop->origin.y + 2;
  // The first column takes 11 cells: a blank, the three-cell box, a blank, five letters for its
  // longest item and a blank. The second column starts with its own blank, so two blanks separate
  // Alpha from the next box.
  EXPECT_EQ(screen->Text(2, y, 24), " [ ] Alpha  [X] Gamma   ");
  EXPECT_EQ(screen->Text(2, y + 1, 12), " [ ] Beta   ");
  TProgram::deskTop->Remove(d.get());
}

TEST_F(ControlsTest, LabelFocusesItsLinkAndLightsUp) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Labels");
  auto* first = new TInputLine(TRect(2, 2, 20, 3), 10);
  d->Insert(first);
  auto* second = new TInputLine(TRect(2, 5, 20, 6), 10);
  d->Insert(second);
  auto* label = new TLabel(TRect(2, 4, 12, 5), "~S~econd", second);
  d->Insert(label);
  // Starts on the first line, so "x" can reach the second one only if Alt-S on the label has moved
  // the focus.
  d->SelectNext(false);
  Feed(std::vector<TKey>{{kbAltS}} + Text("x") + std::vector<TKey>{{kbEsc}});
  Run(d.get());
  EXPECT_EQ(first->Text(), "");
  EXPECT_EQ(second->Text(), "x");
}

TEST(StaticTextLayout, Cases) {
  // A carriage return, with or without a line feed, starts a new line, and a leading \x03 centres
  // the line it begins. Centring rounds down: 21 characters in a width of 30 leave 9 spare cells,
  // so 4 go in front. Text wraps at a blank where it can, and a word longer than the width is cut
  // into pieces. The \x03 literals stand apart because a hex escape would swallow a following
  // letter such as the A of "Are".
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\rtwo", 10, {"one", "two"}},
      {"one\r\ntwo", 10, {"one", "two"}},
      {"\x03" "mid", 9, {"   mid"}},
      {"\x03" "Are you sure you wish\r\x03to delete?", 30, {"    Are you sure you wish", "          to delete?"}},
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"\x03" "the quick brown fox", 10, {"the quick", "brown fox"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"\rafter", 8, {"", "after"}},
      {"", 8, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(TStaticText::Layout(c.text, c.width), c.lines) << c.text;
}

TEST_F(ControlsTest, ParamTextFormats) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 6), "Param");
  auto* t = new TParamText(TRect(2, 2, 38, 3));
  d->Insert(t);
  t->SetText("%d Satellites in %s", {int64_t(12), std::string("LIST")});
  EXPECT_EQ(t->GetText(), "12 Satellites in LIST");
  TProgram::deskTop->Insert(d.get());
  EXPECT_EQ(screen->Text(2, TProgram::deskTop->origin.y + 2, 21), "12 Satellites in LIST");
  TProgram::deskTop->Remove(d.get());
}

TEST_F(ControlsTest, ListBoxKeyTable) {
  // Lives on the test's stack and is declared before the dialogs, so it outlives each list box
  // that shows it.
  TStringCollection names(200, 10);
  for (int i = 0; i < 200; ++i) {
    char buf[16];
    // Three padded digits make the collection's byte order match the numeric order, so item n
    // really is at index n.
    std::snprintf(buf, sizeof buf, "ITEM%03d", i);
    names.InsertStr(buf);
  }
  // The list shows 10 rows, so from item 0 PgDn lands on 10 while End stops at 9, the last row in
  // view. Ctrl-PgDn reaches the end of the whole list.
  struct Case {
    const char* what;
    std::vector<TKey> keys;
    int focused;
  } cases[] = {
      {"Down", {{kbDown}}, 1},
      {"Up at the top stays", {{kbUp}}, 0},
      {"PgDn moves a page", {{kbPgDn}}, 10},
      {"Ctrl-PgDn goes to the last", {{kbCtrlPgDn}}, 199},
      {"Ctrl-PgDn then Down stays at the last", {{kbCtrlPgDn}, {kbDown}}, 199},
      {"Ctrl-PgDn then Ctrl-PgUp", {{kbCtrlPgDn}, {kbCtrlPgUp}}, 0},
      {"End goes to the last shown", {{kbEnd}}, 9},
  };
  for (const Case& c : cases) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "List");
    auto* sb = new TScrollBar(TRect(30, 2, 31, 12));
    d->Insert(sb);
    auto* lb = new TListBox(TRect(2, 2, 30, 12), 1, sb);
    d->Insert(lb);
    lb->NewList(&names);
    Feed(c.keys + std::vector<TKey>{{kbEsc}});
    Run(d.get());
    EXPECT_EQ(lb->focused, c.focused) << c.what;
    // The scroll bar has to follow the focused item, not the top row of the view.
    EXPECT_EQ(sb->value, c.focused) << c.what;
    TListBoxRec rec{};
    lb->GetData(&rec);
    EXPECT_EQ(rec.selection, c.focused) << c.what;
    EXPECT_EQ(rec.items, &names);
  }
  // The view follows the focus: after Ctrl-PgDn the last item is on screen.
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "List");
  auto* lb = new TListBox(TRect(2, 2, 30, 12), 1, nullptr);
  d->Insert(lb);
  lb->NewList(&names);
  TProgram::deskTop->Insert(d.get());
  TEvent e = TEvent::Key(kbCtrlPgDn);
  lb->HandleEvent(e);
  // With 10 rows in view and item 199 on the last of them, the top row holds 199 - 9 = 190.
  EXPECT_EQ(lb->topItem, 190);
  EXPECT_EQ(screen->Text(3, TProgram::deskTop->origin.y + 11, 7), "ITEM199");
  TProgram::deskTop->Remove(d.get());
}

TEST_F(ControlsTest, EmptyListBoxIsSafe) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 14), "List");
  auto* lb = new TListBox(TRect(2, 2, 30, 12), 2, nullptr);
  d->Insert(lb);
  lb->NewList(nullptr);
  TProgram::deskTop->Insert(d.get());
  EXPECT_TRUE(screen->Contains("<empty>"));
  // Each key could try to move the focus within a list of no items, so it has to stay at 0
  // throughout. A new event is built for each key because handling one may clear it.
  for (uint16_t k : {kbDown, kbUp, kbPgDn, kbEnd, kbCtrlPgDn, kbSpace}) {
    TEvent e = TEvent::Key(k);
    lb->HandleEvent(e);
    EXPECT_EQ(lb->focused, 0);
  }
  TProgram::deskTop->Remove(d.get());
}

TEST(HistoryLists, RecentFirstNoDuplicatesLimited) {
  // The history is shared by the whole program, so entries from other tests must go first.
  ClearHistory();
  HistoryAdd(1, "a");
  HistoryAdd(1, "b");
  HistoryAdd(1, "a");
  HistoryAdd(1, "");
  HistoryAdd(2, "other");
  // Adding "a" again moves it to the front instead of storing it twice, and the empty string is
  // ignored, which leaves two entries. List 2 is counted separately.
  EXPECT_EQ(HistoryCount(1), 2);
  EXPECT_EQ(HistoryStr(1, 0), "a");
  EXPECT_EQ(HistoryStr(1, 1), "b");
  EXPECT_EQ(HistoryStr(1, 2), "");
  EXPECT_EQ(HistoryStr(1, -1), "");
  // Fifty distinct entries overfill the list. The oldest are dropped, so the latest, "49", is
  // still at index 0.
  for (int i = 0; i < 50; ++i) HistoryAdd(3, std::to_string(i));
  EXPECT_EQ(HistoryCount(3), kHistoryLimit);
  EXPECT_EQ(HistoryStr(3, 0), "49");
  ClearHistory();
  EXPECT_EQ(HistoryCount(1), 0);
}

}  // namespace
}  // namespace tv
