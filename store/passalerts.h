#pragma once

#include <string>
#include <vector>

class TExtSettings;

// The next passes window's alerts and commands, in orbwatch.ini:
//   ALERT_MINUTES = 5            a bell and a status-line notice that long
//                                before each AOS (missing or 0: none)
//   ON_AOS = /usr/local/bin/aos-hook --loud
//   ON_LOS = logger -t orbwatch  a program and its arguments started at each
//                                AOS or LOS (missing or empty: none)
// A command is split into words at blanks, a word in double quotes keeping
// its blanks; it is started directly, never through a shell.

inline constexpr const char* kAlertMinutesKey = "ALERT_MINUTES";
inline constexpr const char* kOnAosKey = "ON_AOS";
inline constexpr const char* kOnLosKey = "ON_LOS";
// With the radio or rotator set up and the window open: the next pass of
// these satellites (names, comma separated; "ALL": every one listed) is
// prepared for and followed by the radio and the rotator. Missing: off.
inline constexpr const char* kAutoPassKey = "AUTO_PASS";

struct TPassAlertSettings {
  double alertMinutes = 0;  // 0: off
  std::vector<std::string> onAos, onLos;
  bool autoPass = false;
  bool autoAll = false;                 // every satellite of the list
  std::vector<std::string> autoNames;   // else these
};

TPassAlertSettings ReadPassAlertSettings(const TExtSettings& settings);
// The words of a command line as the settings take it.
std::vector<std::string> CommandWords(const std::string& line);
