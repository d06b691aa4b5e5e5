#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was asked on its command line: --help, --version, a data
// folder (--dir DIR) and a clock (--clock TIME), each anywhere on the line,
// and a command for scripts with its own options. Any other word is an error.
struct TStartOptions {
  bool help = false;
  bool version = false;
  std::optional<std::string> dir;
  std::optional<std::string> clock;  // as typed; read by ParseClockSetting
  std::vector<std::string> command;  // empty: the screen program
  std::string error;                 // one line, empty when the line was understood
};

// isCommand tells the words that start a command.
TStartOptions ParseStartOptions(const std::vector<std::string>& args, bool (*isCommand)(const std::string&));
