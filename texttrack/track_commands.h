#pragma once

#include <cstdint>

#include "common/helpctx.h"

// Commands of the text track window. The application broadcasts
// cmTrackTick to the desktop on every idle pass while TextTrackTicking is
// set; the window advances one step per broadcast.
enum : std::uint16_t {
  cmSetTime = 11000,
  cmTrackTick = 16000,
  cmStepForward = 16500,
  cmStepBackward = 16510,
};


// Print modes of the window's radio buttons.
enum : std::int16_t {
  kPrinterOff = 0,
  kVisibleOnly = 1,
  kContinuous = 2,
};
