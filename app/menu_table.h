#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The menu bar as data: the application builds its menu views from this tree,
// and tests check the tree without a screen.
struct TMenuSpec {
  enum class TKind { Item, Submenu, Rule };
  TKind kind = TKind::Item;
  std::string text;        // with "~" around the hot letter
  uint16_t command = 0;    // items only
  uint16_t keyCode = 0;    // PC key code (scan code << 8 | character), 0 for none
  std::string keyLabel;    // shown beside the entry
  uint16_t helpCtx = 0;
  std::vector<TMenuSpec> items;  // submenus only
};

// PC key codes of the keys the menus and status line bind.
enum : uint16_t {
  kbCodeF1 = 0x3B00,
  kbCodeF2 = 0x3C00,
  kbCodeF3 = 0x3D00,
  kbCodeF4 = 0x3E00,
  kbCodeF5 = 0x3F00,
  kbCodeF6 = 0x4000,
  kbCodeF7 = 0x4100,
  kbCodeF8 = 0x4200,
  kbCodeF9 = 0x4300,
  kbCodeF10 = 0x4400,
  kbCodeAltX = 0x2D00,
  kbCodeAltF3 = 0x6A00,
};

// The top-level submenus, left to right: system menu, File, Edit, View, Options.
const std::vector<TMenuSpec>& MenuTree();

// The system menu's title: character 240 of the PC character set.
inline constexpr char kSystemMenuTitle[] = "\xF0";

// One key of the status line; an empty text is a key without a label.
struct TStatusKeySpec {
  std::string text;
  uint16_t keyCode;
  uint16_t command;
};
const std::vector<TStatusKeySpec>& StatusKeys();

// Depth-first walk of the items (not submenus or rules), for lookups and tests.
std::vector<const TMenuSpec*> MenuItems();
const TMenuSpec* FindMenuItem(uint16_t command);
