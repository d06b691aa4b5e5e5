/*
 * Turns a clock setting's text into a start instant and a flag for standing still, and words the
 * message for a text it refuses.
 */
#include "app/clock_option.h"

#include <cmath>

#include "cli/arguments.h"

std::optional<TClockSetting> ParseClockSetting(const std::string& text) {
  TClockSetting setting;
  std::string time = text;
  if (!time.empty() && time.back() == '!') {
    setting.still = true;
    time.pop_back();
  }
  double day = 0;
  try {
    day = ParseIsoTime(time, "clock");
  } catch (const TUsageError&) {
    return std::nullopt;
  }
  // Rounded rather than cut, so a floating-point day count a hair below a whole millisecond does
  // not lose one.
  const auto ms = static_cast<std::int64_t>(std::llround(day * 86400000.0));
  setting.start = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
  return setting;
}

std::string BadClockMessage(const std::string& source, const std::string& text) {
  std::string line = "bad time for ";
  line += source;
  line += ": \"";
  line += text;
  line += "\" (use 2026-12-24T12:00:00Z, or 2026-12-24T12:00:00Z! for a clock that stands still)";
  return line;
}
