#include "app/help_contexts.h"

const std::vector<uint16_t>& ProgramHelpContexts() {
  static const std::vector<uint16_t> contexts = {
      0,                                        // the desktop, fallback
      3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14,     // controls and printer dialogs
      16, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28,
      29, 30,                                   // help window, user interface
      48, 49, 50, 51, 52, 53, 54, 55, 56, 57,   // messages and file dialogs
      58, 59, 60, 61, 62, 63, 64, 65,           // database dialogs
      66, 67, 72, 73, 74, 75, 76,               // track, scan, colours, config, about
      78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93,
      94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105,
      107,                                      // radio and rotator
      108, 109, 110,                            // OMM and Internet element imports
  };
  return contexts;
}
