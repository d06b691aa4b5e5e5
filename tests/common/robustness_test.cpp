/*
 * Feeds large numbers of keys to the input lines and to the search list, checking their limits
 * after each key. Every view sits in a real dialog on the desktop, and events go straight to that
 * dialog's HandleEvent, so they take the normal route to the selected view without a modal loop.
 * Both random generators have fixed seeds, which makes a failing sequence repeatable.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/colorfield.h"
#include "common/filenameline.h"
#include "common/numberlines.h"
#include "common/pathline.h"
#include "common/searchlistbox.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "platform/tv/stringcollection.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

// Every byte, long pastes and a stream of mixed keys reach each kind of
// line; none may crash it or make its text longer than its maximum.
class RobustnessTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
  }
};

TEST_F(RobustnessTest, NothingTypedBreaksALine) {
  struct Kind {
    const char* name;
    // A factory rather than an object, since each line is created for its own dialog once the
    // application exists.
    std::function<tv::TInputLine*()> make;
    // Repeats the limit given to the constructor, except for the colour field, which takes no
    // length.
    int maxLen;
  } kinds[] = {
      {"long", [] { return new TLongInputLine(tv::TRect(2, 2, 12, 3), 6, -99999, 99999); }, 6},
      {"real", [] { return new TRealInputLine(tv::TRect(2, 2, 12, 3), 8, -90, 90, 4); }, 8},
      {"file", [] { return new TFileNameLine(tv::TRect(2, 2, 40, 3), 79); }, 79},
      {"path", [] { return new TPathInputLine(tv::TRect(2, 2, 40, 3), 68); }, 68},
      {"colour", [] { return new TColorField(tv::TRect(2, 2, 8, 3)); }, 6},
  };
  // Down, double clicks and the picker command are left out: they open
  // pickers, which have their own tests.
  const std::uint16_t extended[] = {tv::kbLeft, tv::kbRight, tv::kbHome, tv::kbEnd, tv::kbDel,
                                    tv::kbIns,  tv::kbBack,  tv::kbCtrlY, tv::kbUp,  tv::kbShiftIns,
                                    tv::kbCtrlLeft, tv::kbCtrlRight};
  std::mt19937 rng(7);
  for (const auto& k : kinds) {
    auto* dialog = new tv::TDialog(tv::TRect(0, 0, 60, 8), "Robust");
    tv::TInputLine* line = k.make();
    // From here the dialog owns the line, and deleting the dialog at the end of the round frees
    // both.
    dialog->Insert(line);
    tv::TProgram::deskTop->Insert(dialog);
    line->Select();
    auto key = [&](std::uint16_t code) {
      tv::TEvent e = tv::TEvent::Key(code);
      dialog->HandleEvent(e);
      // The length is tested after each key, so a text that grows too long and shrinks again is
      // still caught. A failure here leaves only the lambda, not the loops that call it.
      ASSERT_LE(static_cast<int>(line->Text().size()), k.maxLen) << k.name;
    };
    // Zero is no character, and Enter and Esc are meant for the dialog, so these three are left
    // out.
    for (int c = 1; c < 256; ++c)
      if (c != '\r' && c != 27) key(tv::KeyCodeOf(static_cast<std::uint8_t>(c)));
    // Far more digits than the longest line holds, as a long paste would bring.
    for (int i = 0; i < 2000; ++i) key(tv::KeyCodeOf('7'));
    for (int i = 0; i < 3000; ++i) {
      // About one key in three moves, deletes or pastes, so characters arrive at changing cursor
      // positions.
      if (rng() % 3 == 0) {
        key(extended[rng() % std::size(extended)]);
      } else {
        std::uint8_t c = static_cast<std::uint8_t>(rng() % 255 + 1);
        if (c != '\r' && c != 27) key(tv::KeyCodeOf(c));
      }
    }
    delete dialog;
  }
}

TEST_F(RobustnessTest, SearchListTakesAnyKey) {
  tv::TStringCollection names(4, 4);
  // Includes a name that starts with a byte above 127 and an empty one, the awkward cases for
  // matching a prefix.
  for (const char* n : {"AO-7", "\xE9TOILE", "FO-29", ""}) names.Insert(new std::string(n));
  auto* dialog = new tv::TDialog(tv::TRect(0, 0, 60, 12), "Robust");
  auto* list = new TSearchListBox(tv::TRect(2, 2, 20, 8), 2, nullptr, 3000);
  dialog->Insert(list);
  tv::TProgram::deskTop->Insert(dialog);
  // The list works on this collection, which is declared before the dialog and still exists when
  // the dialog is deleted.
  list->NewList(&names);
  list->Select();
  std::mt19937 rng(11);
  for (int i = 0; i < 3000; ++i) {
    std::uint8_t c = static_cast<std::uint8_t>(rng() % 256);
    if (c == '\r' || c == 27) continue;
    // A zero byte is no character, so End takes its place and moves the focus without typing.
    tv::TEvent e = tv::TEvent::Key(c ? tv::KeyCodeOf(c) : static_cast<std::uint16_t>(tv::kbEnd));
    dialog->HandleEvent(e);
    ASSERT_GE(list->focused, 0);
    ASSERT_LT(list->focused, list->range);
    // The search text is the beginning of a name, and the longest name here has 6 characters.
    ASSERT_LE(list->searchLen, 6);
  }
  delete dialog;
}

}  // namespace
