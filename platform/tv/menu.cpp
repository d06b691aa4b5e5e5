/*
 * Builds menu trees from items chained through next. Each menu deletes the items of its chain and
 * each item its submenu, so everything added must come from new and belong to one tree only.
 */
#include "platform/tv/menu.h"

namespace tv {

TMenuItem::TMenuItem(std::string_view aName, uint16_t aCommand, uint16_t aKeyCode, uint16_t aHelpCtx,
                     std::string_view aParam, TMenuItem* aNext)
    : next(aNext), name(aName), command(aCommand), keyCode(aKeyCode), helpCtx(aHelpCtx), param(aParam) {}

TMenuItem::TMenuItem(std::string_view aName, uint16_t aKeyCode, TMenu* aSubMenu, uint16_t aHelpCtx, TMenuItem* aNext)
    : next(aNext), name(aName), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

// The next item is left alone, since the menu's destructor walks the chain.
TMenuItem::~TMenuItem() { delete subMenu; }

void TMenuItem::Append(TMenuItem* item) {
  TMenuItem* p = this;
  while (p->next) p = p->next;
  p->next = item;
}

TSubMenu::TSubMenu(std::string_view aName, uint16_t aKeyCode, uint16_t aHelpCtx)
    : TMenuItem(aName, aKeyCode, static_cast<TMenu*>(nullptr), aHelpCtx) {}

TMenu::~TMenu() {
  TMenuItem* p = items;
  while (p) {
    TMenuItem* n = p->next;
    delete p;
    p = n;
  }
}

// The typed zeros pick the command constructor; a bare 0 could also stand for a null TMenu
// pointer.
TMenuItem& NewLine() { return *new TMenuItem(std::string_view{}, uint16_t{0}, uint16_t{0}); }

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
  // The last entry of the chain collects the item; the first one it receives creates its submenu
  // and becomes the default there.
  TMenuItem* sub = &s;
  while (sub->next) sub = sub->next;
  if (!sub->subMenu) sub->subMenu = new TMenu(i);
  else sub->subMenu->items->Append(&i);
  return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
  s1.Append(&s2);
  return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
  i1.Append(&i2);
  return i1;
}

}  // namespace tv
