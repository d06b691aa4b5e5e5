#pragma once

#include <chrono>
#include <optional>
#include <string>

// The program's clock as the user sets it (--clock TIME, OWT_CLOCK): an ISO
// 8601 UTC time as 2026-12-20T12:00:00Z from which the clock runs on, or
// with a trailing "!" stands still.
struct TClockSetting {
  std::chrono::system_clock::time_point start;
  bool still = false;
};

// nullopt for a text that is no such time (1970 through 2037).
std::optional<TClockSetting> ParseClockSetting(const std::string& text);

// The line of a bad setting, source naming where it came from ("--clock",
// "OWT_CLOCK").
std::string BadClockMessage(const std::string& source, const std::string& text);
