#pragma once

#include <cstdint>
#include <span>

class TTrackApp;

// One row for each command of the menus, beside the import formats' rows
// (import/elementformats.h): the command number, the menu text, the help
// context (its hint and its topic), the key and what the command does. The
// menu tree, the hints and the application's dispatch read these rows; a
// new window is its row here, its place in the menu tree (menu_table.cpp)
// and its help topic under the row's context.
struct TCommandRow {
  std::uint16_t command;
  const char* menuText;
  std::uint16_t helpCtx;
  const char* hint;  // the status line's hint for helpCtx
  std::uint16_t keyCode = 0;
  const char* keyLabel = "";
  // nullptr where the framework answers the command itself (Exit).
  void (*run)(TTrackApp& app) = nullptr;
};

std::span<const TCommandRow> CommandRows();
// The row of a command, or nullptr.
const TCommandRow* FindCommandRow(std::uint16_t command);
