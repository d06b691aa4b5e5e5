#pragma once

#include <cstdint>

// Commands and help contexts of the scan windows.
enum : std::uint16_t {
  cmPrintList = 12000,
  cmScan = 15510,
  cmDisplayPass = 15520,
  cmDeleteEntry = 19000,
  cmScanNothing = 19500,  // handled, and does nothing
  cmResetTimes = 21000,
};

enum : std::uint16_t {
  hcPassPoints = 72,
  hcScanWindow = 73,
};
