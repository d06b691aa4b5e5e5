#pragma once
#include <cstdint>

// Commands and broadcasts of the program's own controls.
enum : std::uint16_t {
  cmOpenPicker = 101,  // an input line opens its picker (browse button, Down)
  cmListFocus = 400,   // broadcast: a search list box focuses the index pointed to
  cmListCount = 410,   // broadcast: a search list box takes the count pointed to
};

// Help contexts of the shared messages and dialogs.
enum : std::uint16_t {
  hcFileNameInvalid = 27,
  hcLowMemory = 50,
  hcConfirmDelete = 51,
  hcNumberRange = 53,
  hcSelectPath = 76,
};
