/*
 * Shows the keys that belong to the current help context and turns a click or key press into a
 * command. Update follows the context, FindItems picks the matching definition, and drawing, hit
 * testing and key lookup all walk that definition's item list. The line owns the whole chain of
 * definitions, and each definition owns its items, so they must be allocated with new.
 */
#include "platform/tv/statusline.h"

#include "platform/tv/group.h"
#include "platform/tv/keys.h"

namespace tv {

TStatusItem::TStatusItem(std::string_view aText, uint16_t aKeyCode, uint16_t aCommand, TStatusItem* aNext)
    : next(aNext), text(aText), keyCode(aKeyCode), command(aCommand) {}

TStatusDef::TStatusDef(uint16_t aMin, uint16_t aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
  while (items) {
    TStatusItem* n = items->next;
    delete items;
    items = n;
  }
}

// Appends at the end of the list, so items appear in the order they are written in the expression.
TStatusDef& operator+(TStatusDef& d, TStatusItem& i) {
  TStatusDef* last = &d;
  while (last->next) last = last->next;
  if (!last->items) {
    last->items = &i;
  } else {
    TStatusItem* p = last->items;
    while (p->next) p = p->next;
    p->next = &i;
  }
  return d;
}

TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2) {
  TStatusDef* last = &d1;
  while (last->next) last = last->next;
  last->next = &d2;
  return d1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
  // Lets the line see keys before the focused view does.
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::~TStatusLine() {
  while (defs) {
    TStatusDef* n = defs->next;
    delete defs;
    defs = n;
  }
}

const TPalette& TStatusLine::GetPalette() const {
  static const TPalette p(cpStatusLine);
  return p;
}

void TStatusLine::FindItems() {
  // The first definition whose range holds the context wins, so narrow ranges must come before
  // wide ones. With no match the line has no items.
  TStatusDef* p = defs;
  while (p && (helpCtx < p->min || helpCtx > p->max)) p = p->next;
  items = p ? p->items : nullptr;
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(TStatusItem* selected) {
  TAttrPair cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  TAttrPair cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), size.x);
  int x = 1;
  for (TStatusItem* p = items; p; p = p->next) {
    if (p->text.empty()) continue;
    int l = CStrLen(p->text);
    // The first item that does not fit ends the row. A 7-cell text takes 9 cells with its blanks,
    // so after column 1 the next item starts at column 10.
    if (x + l + 2 > size.x) break;
    bool enabled = CommandEnabled(p->command);
    TAttrPair c = p == selected ? (enabled ? cSelect : cSelDisabled) : (enabled ? cNormal : cNormDisabled);
    b.MoveChar(x, ' ', static_cast<uint8_t>(c), 1);
    b.MoveCStr(x + 1, p->text, c);
    b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(c), 1);
    x += l + 2;
  }
  std::string hint = Hint(helpCtx);
  // The hint needs room for the two-cell separator and at least one character, and is cut at the
  // right edge.
  if (!hint.empty() && x + 2 < size.x) {
    b.MoveStr(x, "\xB3 ", static_cast<uint8_t>(cNormal));
    b.MoveStr(x + 2, hint, static_cast<uint8_t>(cNormal), size.x - x - 2);
  }
  WriteBuf(0, 0, size.x, 1, b);
}

// Uses the same start column and widths as DrawSelect. Change both together, or clicks will land
// on the wrong item.
TStatusItem* TStatusLine::ItemAt(TPoint local) {
  if (local.y != 0) return nullptr;
  int x = 1;
  for (TStatusItem* p = items; p; p = p->next) {
    if (p->text.empty()) continue;
    int w = CStrLen(p->text) + 2;
    if (local.x >= x && local.x < x + w) return p;
    x += w;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // Tracking works on a copy, so the original press is still there to be cleared at the end.
      TEvent e = event;
      TStatusItem* t = ItemAt(MakeLocal(e.mouse.where));
      DrawSelect(t);
      while (MouseEvent(e, evMouseMove)) {
        TStatusItem* n = MouseInView(e.mouse.where) ? ItemAt(MakeLocal(e.mouse.where)) : nullptr;
        if (n != t) DrawSelect(t = n);
      }
      // The item under the pointer at release counts, not the one pressed, so moving off the line
      // before letting go cancels.
      if (MouseInView(e.mouse.where)) t = ItemAt(MakeLocal(e.mouse.where));
      else t = nullptr;
      if (t && CommandEnabled(t->command)) PutEvent(TEvent::Command(evCommand, t->command));
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      for (TStatusItem* p = items; p; p = p->next) {
        if (p->keyCode != kbNoKey && event.keyDown.keyCode == p->keyCode && CommandEnabled(p->command)) {
          // The key event becomes the command in place and is not cleared, so it travels on as a
          // command. Items without text take part here too, which makes them hidden shortcuts.
          event = TEvent::Command(evCommand, p->command);
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

std::string TStatusLine::Hint(uint16_t) { return {}; }

void TStatusLine::Update() {
  TView* p = TopView();
  uint16_t h = p ? p->GetHelpCtx() : static_cast<uint16_t>(hcNoContext);
  // The items are looked up again only when the context changes, so calling this often costs
  // little.
  if (h != helpCtx) {
    helpCtx = h;
    FindItems();
    DrawView();
  }
}

}  // namespace tv
