#pragma once

#include <cstdint>

#include "common/helpctx.h"

// Commands of the text track window. The window advances one step on each
// clock tick (tv::cmClockTick) while it is open.
enum : std::uint16_t {
  cmSetTime = 11000,
  cmStepForward = 16500,
  cmStepBackward = 16510,
};


// Print modes of the window's radio buttons.
enum : std::int16_t {
  kPrinterOff = 0,
  kVisibleOnly = 1,
  kContinuous = 2,
};
