#pragma once
#include <cstdint>

#include "common/helpctx.h"

// Commands and broadcasts of the program's own controls.
enum : std::uint16_t {
  cmOpenPicker = 101,  // an input line opens its picker (browse button, Down)
  cmListFocus = 400,   // broadcast: a search list box focuses the index pointed to
  cmListCount = 410,   // broadcast: a search list box takes the count pointed to
};

// Help contexts: the one table in common/helpctx.h.
