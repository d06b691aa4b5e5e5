#pragma once

#include <cstdint>

#include "common/helpctx.h"

// Commands of the scan windows (their help contexts: common/helpctx.h).
enum : std::uint16_t {
  cmPrintList = 12000,
  cmScan = 15510,
  cmDisplayPass = 15520,
  cmDeleteEntry = 19000,
  cmScanNothing = 19500,  // handled, and does nothing
  cmResetTimes = 21000,
};

