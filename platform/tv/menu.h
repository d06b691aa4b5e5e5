#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/commands.h"

namespace tv {

class TMenu;

// One entry of a menu: a command with an optional key label ("F5") and
// hot key, a submenu, or (with an empty name) a separator line. Names
// mark their letter for Alt and type-in selection as "~F~ile".
class TMenuItem {
public:
  TMenuItem(std::string_view name, uint16_t command, uint16_t keyCode, uint16_t helpCtx = hcNoContext,
            std::string_view param = {}, TMenuItem* next = nullptr);
  TMenuItem(std::string_view name, uint16_t keyCode, TMenu* subMenu, uint16_t helpCtx = hcNoContext,
            TMenuItem* next = nullptr);
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // Puts item (and its chain) at the end of this chain.
  void Append(TMenuItem* item);
  bool IsSeparator() const { return name.empty(); }

  TMenuItem* next = nullptr;
  std::string name;
  uint16_t command = 0;
  bool disabled = false;
  uint16_t keyCode = 0;
  uint16_t helpCtx = hcNoContext;
  std::string param;
  TMenu* subMenu = nullptr;
};

// A menu item made to collect items with operator+.
class TSubMenu : public TMenuItem {
public:
  TSubMenu(std::string_view name, uint16_t keyCode, uint16_t helpCtx = hcNoContext);
};

// A list of items; it owns them (and their submenus).
class TMenu {
public:
  TMenu() = default;
  explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
  TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* items = nullptr;
  TMenuItem* deflt = nullptr;
};

// A separator line.
TMenuItem& NewLine();

// Menu trees are built as
//   *new TSubMenu("~F~ile", kbAltF, 78) + *new TMenuItem("~N~ew", 1100, kbNoKey, 82) + NewLine() + ...
//   + *new TSubMenu("~E~dit", kbAltE, 79) + ...
// An item added to a TSubMenu chain goes into the last submenu of the chain;
// a TSubMenu added to one becomes the next top-level entry.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);

}  // namespace tv
