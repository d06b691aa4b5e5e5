/*
 * Turns the menu tree and the status key table into the views of the screen: a menu bar on the top
 * row and a status line on the bottom row. Entries become chains of menu items, with one recursive
 * call per nested submenu. While the program runs, Hint picks the text shown for the current help
 * context.
 */
#include "app/menus.h"

#include "app/hints.h"
#include "app/menu_table.h"
#include "common/statustext.h"
#include "platform/dos/clock.h"
#include "platform/tv/keys.h"
#include "platform/tv/menu.h"

namespace {

// Declared ahead because BuildOne and BuildItems call each other, once per level of nesting.
tv::TMenuItem* BuildItems(const std::vector<TMenuSpec>& entries);

tv::TMenuItem* BuildOne(const TMenuSpec& m) {
  switch (m.kind) {
    case TMenuSpec::TKind::Rule:
      return &tv::NewLine();
    case TMenuSpec::TKind::Submenu: {
      auto* sub = new tv::TMenu;
      sub->items = BuildItems(m.items);
      sub->deflt = sub->items;
      // A nested submenu has no key of its own; only the top-level ones get an Alt key, in
      // BuildMenuBar.
      return new tv::TMenuItem(m.text, tv::kbNoKey, sub, m.helpCtx);
    }
    case TMenuSpec::TKind::Item:
      break;
  }
  return new tv::TMenuItem(m.text, m.command, m.keyCode, m.helpCtx, m.keyLabel);
}

// Returns the head of the chain, or null for an empty list. Each later entry goes to the head's
// Append, so the order relies on Append adding at the end.
tv::TMenuItem* BuildItems(const std::vector<TMenuSpec>& entries) {
  tv::TMenuItem* first = nullptr;
  for (const TMenuSpec& m : entries) {
    tv::TMenuItem* item = BuildOne(m);
    if (!first) first = item;
    else first->Append(item);
  }
  return first;
}

tv::TStatusDef& BuildStatusDefs() {
  // The range spans all 16-bit help contexts, so the same keys hold everywhere.
  auto* def = new tv::TStatusDef(0, 0xFFFF);
  for (const TStatusKeySpec& k : StatusKeys()) *def + *new tv::TStatusItem(k.text, k.keyCode, k.command);
  return *def;
}

}  // namespace

tv::TMenuBar* BuildMenuBar(const tv::TRect& screen) {
  tv::TRect r = screen;
  r.b.y = r.a.y + 1;
  // The top line: each submenu answers Alt and its letter; the system menu
  // answers Alt-Space.
  tv::TMenuItem* first = nullptr;
  for (const TMenuSpec& m : MenuTree()) {
    auto* sub = new tv::TMenu;
    sub->items = BuildItems(m.items);
    sub->deflt = sub->items;
    // "~F~ile" gives the hot letter F and so Alt-F. The system title has no "~" pair to take a
    // letter from, hence its fixed key.
    uint16_t key = m.text == kSystemMenuTitle ? uint16_t{tv::kbAltSpace} : tv::GetAltCode(tv::HotKey(m.text));
    auto* item = new tv::TMenuItem(m.text, key, sub, m.helpCtx);
    if (!first) first = item;
    else first->Append(item);
  }
  // Dereferencing first relies on MenuTree never being empty.
  return new tv::TMenuBar(r, new tv::TMenu(*first));
}

TTrackStatusLine::TTrackStatusLine(const tv::TRect& screen)
    : tv::TStatusLine(tv::TRect(screen.a.x, screen.b.y - 1, screen.b.x, screen.b.y), BuildStatusDefs()) {}

std::string TTrackStatusLine::Hint(uint16_t context) {
  // The order sets the priority: a status text context wins over a notice, and a notice hides both
  // the hint and the clock mark.
  if (context >= hcStatusText) return StatusText();
  if (!Notice().empty()) return Notice();
  // The desktop says when the clock is not the computer's: what it shows is
  // then another time than the user's now.
  if (const dos::TUserClock* clock = dos::UserClock(); clock != nullptr && context == hcAbout) {
    std::string hint = RawHintText(context);
    hint += clock->Still() ? "   Clock: set, still" : "   Clock: set";
    return hint;
  }
  return HintText(context);
}
