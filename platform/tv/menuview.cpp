/*
 * Runs menus as nested modal loops. HandleEvent picks a starting item and calls ExecView, whose
 * Execute loop reads events until a command is chosen or the menu is left; OpenSubMenu runs a
 * TMenuBox in the same way one level deeper. A chosen command travels up as the return value of
 * each level, and exit_ tells the parent why a box closed without one. An event meant for another
 * level is put back with PutEvent before the box closes. At the outermost level HandleEvent posts
 * the command as an ordinary event.
 */
#include "platform/tv/menuview.h"

#include <algorithm>
#include <cctype>

#include "platform/tv/group.h"
#include "platform/tv/keys.h"
#include "platform/tv/quitrequest.h"

namespace tv {

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
  eventMask |= evBroadcast;
}

TMenuView::~TMenuView() {
  // A box shows a submenu that belongs to its menu item, so only a view that owns its whole tree
  // may delete it.
  if (ownsMenu) delete menu;
}

const TPalette& TMenuView::GetPalette() const {
  static const TPalette p(cpMenuView);
  return p;
}

// Disabled items are found too, so the caller must check before it acts on one.
TMenuItem* TMenuView::FindItem(char ch) {
  if (!menu || ch == 0) return nullptr;
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (!p->IsSeparator() && tv::HotKey(p->name) == up) return p;
  return nullptr;
}

namespace {

// Searches depth first and returns commands only; the key code of an item with a submenu is not
// compared.
TMenuItem* FindHotKey(TMenuItem* p, uint16_t keyCode) {
  for (; p; p = p->next) {
    if (p->subMenu) {
      if (TMenuItem* r = FindHotKey(p->subMenu->items, keyCode)) return r;
    } else if (!p->IsSeparator() && p->keyCode != kbNoKey && p->keyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) {
  if (!menu || keyCode == kbNoKey) return nullptr;
  return FindHotKey(menu->items, keyCode);
}

uint16_t TMenuView::GetHelpCtx() {
  // Climbs from this menu towards the bar until a current item has a help context; if none has,
  // the view's own is used.
  TMenuView* c = this;
  while (c && (!c->current || c->current->helpCtx == hcNoContext || c->current->IsSeparator())) c = c->parentMenu;
  return c ? c->current->helpCtx : helpCtx;
}

TMenuItem* TMenuView::ItemAt(TPoint local) {
  if (!menu) return nullptr;
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (GetItemRect(p).Contains(local)) return p;
  return nullptr;
}

void TMenuView::UpdateDisabled() {
  if (!menu) return;
  // Submenus and items without a command, such as separators, keep their flag.
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (!p->subMenu && p->command != 0) p->disabled = !CommandEnabled(p->command);
}

TMenuItem* TMenuView::Step(TMenuItem* from, int dir) {
  if (!menu || !menu->items) return nullptr;
  std::vector<TMenuItem*> all;
  for (TMenuItem* p = menu->items; p; p = p->next) all.push_back(p);
  auto n = static_cast<long>(all.size());
  long i = static_cast<long>(std::find(all.begin(), all.end(), from) - all.begin());
  // A start that is not in the list, such as null, is placed so that the first step lands on the
  // first item going forward or the last going back.
  if (i >= n) i = dir > 0 ? n - 1 : 0;
  for (long k = 1; k <= n; ++k) {
    // Adding n keeps the index from going negative: with 4 items, one step back from 0 gives (-1 +
    // 4) % 4 = 3.
    TMenuItem* p = all[static_cast<size_t>(((i + dir * k) % n + n) % n)];
    if (Selectable(p)) return p;
  }
  // The loop has gone full circle, back to the start itself, and found nothing to select.
  return from;
}

uint16_t TMenuView::OpenSubMenu(TExit& how) {
  // A submenu that cannot be opened looks to the caller like one closed with Esc.
  how = exEsc;
  if (!current || !current->subMenu || !owner) return 0;
  TRect limits = owner->GetExtent();
  TRect ir = GetItemRect(current);
  // Item rectangles are local, so the origin is added to place the box in the owner. A bar drops
  // it on the row below; a box opens it beside the item, overlapping its own right edge by three
  // cells.
  TRect r = IsBar() ? TMenuBox::BoxRect(current->subMenu, origin.x + ir.a.x, origin.y + 1, limits)
                    : TMenuBox::BoxRect(current->subMenu, origin.x + size.x - 3, origin.y + ir.a.y, limits);
  auto* box = new TMenuBox(r, current->subMenu, this);
  uint16_t c = owner->ExecView(box);
  // The reason must be read before the box is deleted.
  how = box->exit_;
  delete box;
  return c;
}

uint16_t TMenuView::Execute() {
  uint16_t result = 0;
  exit_ = exNone;
  UpdateDisabled();
  // An item already picked by HandleEvent is kept; otherwise the menu's default or its first item
  // is taken.
  if (!current && menu) current = menu->deflt ? menu->deflt : menu->items;
  if (current && !Selectable(current)) current = Step(current, +1);
  DrawView();
  // The outermost menu is needed below to look up hot keys and Alt letters across the whole tree.
  TMenuView* top = this;
  while (top->parentMenu) top = top->parentMenu;
  bool done = false;
  // Set after a box hands back an event, so that the bar reads that event before it opens a
  // submenu again.
  bool skipOpen = false;

  // Acts on the current item: opens its submenu or chooses its command.
  auto choose = [&] {
    if (!Selectable(current)) return;
    if (current->subMenu) {
      // A bar only raises the flag; the head of the loop opens the box, where Left and Right can
      // move on to a neighbour.
      if (IsBar()) {
        autoOpen_ = true;
        return;
      }
      TExit how;
      uint16_t c = OpenSubMenu(how);
      if (c) {
        result = c;
        done = true;
      } else if (how == exRight || how == exCloseAll) {
        exit_ = how;
        done = true;
      }
      DrawView();
    } else if (!current->disabled) {
      result = current->command;
      done = true;
    }
  };

  while (!done) {
    if (IsBar() && autoOpen_ && !skipOpen && current && current->subMenu) {
      TExit how;
      uint16_t c = OpenSubMenu(how);
      if (c) {
        result = c;
        break;
      }
      switch (how) {
        // autoOpen_ stays set, so the next round opens the neighbour's submenu at once.
        case exLeft: current = Step(current, -1); DrawView(); continue;
        case exRight: current = Step(current, +1); DrawView(); continue;
        case exCloseAll: done = true; continue;
        case exMouse: skipOpen = true; break;
        // Esc closes the box but leaves the bar active with nothing open; a second Esc leaves the
        // bar.
        default: autoOpen_ = false; DrawView(); break;
      }
    }
    TEvent e;
    GetEvent(e);
    if (QuitRequested()) {
      // The program is ending: every open menu closes, choosing nothing.
      result = 0;
      exit_ = exCloseAll;
      break;
    }
    if (e.what == evNothing) continue;
    skipOpen = false;
    if (e.what & evMouse) {
      if (MouseInView(e.mouse.where)) {
        TMenuItem* it = ItemAt(MakeLocal(e.mouse.where));
        // A move with the button held counts as a press, so dragging moves the highlight and the
        // release chooses.
        bool pressed = e.what == evMouseDown || e.mouse.buttons != 0;
        if (Selectable(it) && (pressed || e.what == evMouseUp)) {
          if (it != current) {
            current = it;
            DrawView();
          }
          if (IsBar() && pressed && it->subMenu) autoOpen_ = true;
          if (e.what == evMouseUp) choose();
        }
      } else if (e.what == evMouseDown || e.mouse.buttons != 0 || e.what == evMouseUp) {
        // A press, drag or release over a parent menu is handed back to it. Anywhere else only a
        // new press closes all menus; a drag or release there leaves them open.
        bool inAncestor = false;
        for (TMenuView* p = parentMenu; p; p = p->parentMenu)
          if (p->MouseInView(e.mouse.where)) inAncestor = true;
        if (inAncestor) {
          PutEvent(e);
          exit_ = exMouse;
          done = true;
        } else if (e.what == evMouseDown) {
          exit_ = exCloseAll;
          done = true;
        }
      }
      continue;
    }
    if (e.what == evKeyDown) {
      uint16_t k = e.keyDown.keyCode;
      switch (k) {
        case kbUp:
          if (!IsBar()) { current = Step(current, -1); DrawView(); }
          break;
        case kbDown:
          if (IsBar()) autoOpen_ = true;
          else { current = Step(current, +1); DrawView(); }
          break;
        case kbLeft:
        case kbRight:
          if (IsBar()) {
            current = Step(current, k == kbLeft ? -1 : +1);
            DrawView();
          } else if (k == kbRight && current && current->subMenu) {
            choose();
          } else {
            // Left in a box right under the bar moves to the neighbouring menu, but deeper down it
            // closes just this box.
            exit_ = k == kbLeft ? (parentMenu && parentMenu->IsBar() ? exLeft : exEsc) : exRight;
            done = true;
          }
          break;
        case kbHome:
        case kbEnd:
          if (menu && menu->items) {
            // A null start makes Step find the first or the last selectable item.
            current = k == kbHome ? Step(nullptr, +1) : Step(nullptr, -1);
            DrawView();
          }
          break;
        case kbEnter:
          choose();
          break;
        case kbEsc:
          exit_ = exEsc;
          done = true;
          break;
        default: {
          char alt = GetAltChar(k);
          char plain = static_cast<char>(e.keyDown.charScan.charCode);
          TMenuItem* it = nullptr;
          // Alt letters pick items on the bar only, while plain letters work in bars and boxes
          // alike. Space and control characters pick nothing.
          if (alt && IsBar()) it = FindItem(alt);
          if (!alt && plain > ' ') it = FindItem(plain);
          if (it) {
            current = it;
            DrawView();
            choose();
          } else if (alt && !IsBar() && top->FindItem(alt)) {
            // Each open box puts the key back in turn and closes, until the bar reads it and opens
            // that menu.
            PutEvent(e);  // another menu of the bar
            exit_ = exMouse;
            done = true;
          } else if (TMenuItem* hk = top->HotKey(k); hk && CommandEnabled(hk->command)) {
            // Hot keys of the whole tree work while a menu is open, even those of items not on
            // view.
            result = hk->command;
            exit_ = exCloseAll;
            done = true;
          }
          break;
        }
      }
      continue;
    }
    // The menu command given again while the bar is active leaves it.
    if (e.what == evCommand && e.message.command == cmMenu && IsBar()) done = true;
  }
  // The bar stays on screen after the loop, so its highlight must be cleared; a box is deleted by
  // OpenSubMenu.
  if (IsBar()) {
    // An Alt letter of the bar handed back by a box is read again here.
    current = nullptr;
    autoOpen_ = false;
    DrawView();
  }
  return result;
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!menu) return;
  auto run = [&] {
    uint16_t c = owner ? owner->ExecView(this) : 0;
    // The command is posted only after the modal loop has ended, so it reaches the views as an
    // ordinary event.
    if (c && CommandEnabled(c)) PutEvent(TEvent::Command(evCommand, c));
    ClearEvent(event);
  };
  switch (event.what) {
    case evMouseDown:
      if (IsBar() && MouseInView(event.mouse.where)) {
        current = ItemAt(MakeLocal(event.mouse.where));
        // A press on an empty part of the bar still starts the menu; Execute then picks the
        // default item.
        if (!Selectable(current)) current = nullptr;
        autoOpen_ = current && current->subMenu;
        if (current && !current->subMenu) {
          // A command on the bar itself acts on release.
          TEvent e = event;
          TMenuItem* it = current;
          DrawView();
          while (MouseEvent(e, evMouseMove)) {}
          current = nullptr;
          DrawView();
          // Releasing the button over another item or off the bar cancels the command.
          if (ItemAt(MakeLocal(e.mouse.where)) == it && CommandEnabled(it->command))
            PutEvent(TEvent::Command(evCommand, it->command));
          ClearEvent(event);
          return;
        }
        run();
      }
      break;
    case evKeyDown: {
      char alt = GetAltChar(event.keyDown.keyCode);
      TMenuItem* it = alt ? FindItem(alt) : nullptr;
      if (it && it->subMenu) {
        current = it;
        autoOpen_ = true;
        run();
      } else if (it) {
        // An Alt letter of the bar is consumed even if its command is disabled, whereas a disabled
        // hot key further down is left for other views.
        if (CommandEnabled(it->command)) PutEvent(TEvent::Command(evCommand, it->command));
        ClearEvent(event);
      } else if (TMenuItem* hk = HotKey(event.keyDown.keyCode); hk && CommandEnabled(hk->command)) {
        PutEvent(TEvent::Command(evCommand, hk->command));
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) {
        // With no item picked, Execute starts at the default one and opens its submenu straight
        // away.
        current = nullptr;
        autoOpen_ = true;
        run();
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) {
        UpdateDisabled();
        DrawView();
      }
      break;
    default:
      break;
  }
}

// ---- menu bar ----

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu, nullptr) {
  growMode = gfGrowHiX;
  // Hot keys must reach the bar before the focused view can use them up.
  options |= ofPreProcess;
  ownsMenu = true;
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& items) : TMenuBar(bounds, new TMenu(items)) {}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
  int x = 1;
  if (!menu) return TRect();
  for (TMenuItem* p = menu->items; p; p = p->next) {
    // Each name gets a blank on both sides and separators take no room: "~F~ile" covers columns 1
    // to 6 and the next item starts at 7. Draw must lay out the items in the same way, or clicks
    // would hit the wrong one.
    int w = p->IsSeparator() ? 0 : CStrLen(p->name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect();
}

void TMenuBar::Draw() {
  TAttrPair cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  TAttrPair cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), size.x);
  if (menu) {
    UpdateDisabled();
    int x = 1;
    for (TMenuItem* p = menu->items; p; p = p->next) {
      if (p->IsSeparator()) continue;
      int l = CStrLen(p->name);
      // An item that does not fit completely is left out, along with all after it.
      if (x + l + 2 > size.x) break;
      TAttrPair c = p == current ? (p->disabled ? cSelDisabled : cSelect) : (p->disabled ? cNormDisabled : cNormal);
      b.MoveChar(x, ' ', static_cast<uint8_t>(c), 1);
      b.MoveCStr(x + 1, p->name, c);
      b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(c), 1);
      x += l + 2;
    }
  }
  WriteBuf(0, 0, size.x, 1, b);
}

// ---- menu box ----

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent) : TMenuView(bounds, aMenu, aParent) {
  state |= sfShadow;
  options |= ofPreProcess;
}

TRect TMenuBox::BoxRect(TMenu* menu, int x, int y, const TRect& limits) {
  // The height starts with the two border rows, and the width has a minimum of 10. A name of 4
  // letters needs 10 cells; with the key label "F3" it needs 10 + 2 + 2 = 14.
  int w = 10, h = 2;
  if (menu) {
    for (TMenuItem* p = menu->items; p; p = p->next) {
      if (!p->IsSeparator()) {
        int l = CStrLen(p->name) + 6;
        if (p->subMenu) l += 3;
        else if (!p->param.empty()) l += CStrLen(p->param) + 2;
        w = std::max(w, l);
      }
      ++h;
    }
  }
  TRect r(x, y, x + w, y + h);
  // The box is pushed back inside the limits: 14 wide at x 70 with a limit of 80, it moves to 66.
  // Left and top come last, so a box too big for the limits keeps its upper left corner in view.
  if (r.b.x > limits.b.x) r.Move(limits.b.x - r.b.x, 0);
  if (r.a.x < limits.a.x) r.Move(limits.a.x - r.a.x, 0);
  if (r.b.y > limits.b.y) r.Move(0, limits.b.y - r.b.y);
  if (r.a.y < limits.a.y) r.Move(0, limits.a.y - r.a.y);
  return r;
}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
  int y = 1;
  if (!menu) return TRect();
  // Row 0 is the border, and separators count as rows here, unlike on the bar.
  for (TMenuItem* p = menu->items; p; p = p->next, ++y)
    if (p == item) return TRect(1, y, size.x - 1, y + 1);
  return TRect();
}

void TMenuBox::Draw() {
  TAttrPair cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
  TAttrPair cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
  uint8_t cFrame = static_cast<uint8_t>(cNormal);
  int w = size.x;
  TDrawBuffer b;
  auto border = [&](char l, char m, char r) {
    b.MoveChar(0, m, cFrame, w);
    b.PutChar(0, l);
    b.PutChar(w - 1, r);
  };
  border('\xDA', '\xC4', '\xBF');
  WriteBuf(0, 0, w, 1, b);
  int y = 1;
  if (menu) {
    // The last row is kept for the bottom border, so items beyond a box that is too low are not
    // drawn.
    for (TMenuItem* p = menu->items; p && y < size.y - 1; p = p->next, ++y) {
      if (p->IsSeparator()) {
        border('\xC3', '\xC4', '\xB4');
      } else {
        TAttrPair c = p == current ? (p->disabled ? cSelDisabled : cSelect) : (p->disabled ? cNormDisabled : cNormal);
        b.MoveChar(0, ' ', static_cast<uint8_t>(c), w);
        // The item's colour was laid over the full width, so both frame cells are restored in the
        // normal colour.
        b.MoveChar(0, '\xB3', cFrame, 1);
        b.MoveChar(w - 1, '\xB3', cFrame, 1);
        b.MoveCStr(2, p->name, c);
        if (p->subMenu) {
          b.PutChar(w - 3, '\x10');
        } else if (!p->param.empty()) {
          // Key labels are right-aligned, with one blank before the frame: in a box 14 wide, "F3"
          // starts at cell 10.
          b.MoveCStr(w - 2 - CStrLen(p->param), p->param, c);
        }
      }
      WriteBuf(0, y, w, 1, b);
    }
  }
  border('\xC0', '\xC4', '\xD9');
  WriteBuf(0, size.y - 1, w, 1, b);
}

}  // namespace tv
