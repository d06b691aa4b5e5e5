/*
 * Supplies the application palette and the colour dialog's list of groups. TrackAppPalette joins
 * the standard entries and two copies of the help colours into one string in which entry n is byte
 * n - 1, and the numbers in TextColorGroups refer to those entries. A change to the layout
 * therefore has to be made in both.
 */
#include "app/app_palette.h"

const std::string& HelpPaletteEntries(int mode) {
  // The length of 8 is part of the layout: 63 + 8 + 8 gives the 79 of kTrackAppPaletteSize.
  static const std::string color("\x37\x3F\x3A\x13\x13\x30\x3E\x1E", 8);
  static const std::string other("\x07\x0F\x07\x70\x70\x07\x0F\x70", 8);
  return mode == 0 ? color : other;
}

std::string TrackAppPalette(const std::string& standard63, int mode) {
  std::string p = standard63;
  // Cuts or zero-fills to exactly 63 bytes, so that the help colours start at entry 64 whatever
  // length came in.
  p.resize(63, '\0');
  p += HelpPaletteEntries(mode);
  p += HelpPaletteEntries(mode);
  return p;
}

const std::vector<TColorGroupSpec>& TextColorGroups() {
  // The Help Window items name only the first copy, entries 64 to 71.
  static const std::vector<TColorGroupSpec> groups = {
      {"Background", {{"Color", 1}}},
      {"Menus",
       {{"Normal", 2},
        {"Disabled", 3},
        {"Shortcut", 4},
        {"Selected", 5},
        {"Selected disabled", 6},
        {"Shortcut selected", 7}}},
      {"Dialogs",
       {{"Frame/background", 33},  {"Frame icons", 34},      {"Scroll bar page", 35},
        {"Scroll bar icons", 36},  {"Static text", 37},      {"Label normal", 38},
        {"Label selected", 39},    {"Label shortcut", 40},   {"Button normal", 41},
        {"Button default", 42},    {"Button selected", 43},  {"Button disabled", 44},
        {"Button shortcut", 45},   {"Button shadow", 46},    {"Cluster normal", 47},
        {"Cluster selected", 48},  {"Cluster shortcut", 49}, {"Input normal", 50},
        {"Input selected", 51},    {"Input arrow", 52},      {"History button", 53},
        {"History sides", 54},     {"History bar page", 55}, {"History bar icons", 56},
        {"List normal", 57},       {"List focused", 58},     {"List selected", 59},
        {"List divider", 60},      {"Information pane", 61}}},
      {"Help Window",
       {{"Frame passive", 64},
        {"Frame active", 65},
        {"Frame icons", 66},
        {"Scroll bar page", 67},
        {"Scroll bar icons", 68},
        {"Normal Text", 69},
        {"Keyword", 70},
        {"Selected Keyword", 71}}},
  };
  return groups;
}
