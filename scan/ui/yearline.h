#pragma once

#include "common/numberlines.h"

// A two-digit year: 0 to 37 for 2000 to 2037, 70 to 99 for 1970 to 1999,
// the years the time base holds.
class TScanYearLine : public TLongInputLine {
public:
  explicit TScanYearLine(const tv::TRect& bounds) : TLongInputLine(bounds, 2, 0, 99) {}
  bool Valid(std::uint16_t command) override;
};

inline constexpr char kScanYearMessage[] = "Number must be from 0 to 37 or 70 to 99.";
