#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/screen.h"

namespace tv {

// The screen of the terminal the program runs in (ncursesw): CP437 drawn
// as Unicode, PC colours through colour pairs, PC key codes from the
// terminal's keys, mouse where the terminal reports it. The terminal is
// restored when the screen is closed and on a crash signal; SIGTERM,
// SIGHUP and SIGINT become a quit request (quitrequest.h) that the program
// ends on in order. Below 80 x 25 it says so and waits for a larger window.
std::unique_ptr<TScreenBackend> CreateTerminalScreen();
// The same on other streams (measurements, a second terminal).
std::unique_ptr<TScreenBackend> CreateTerminalScreen(FILE* out, FILE* in);

// Whether the terminal on fd (by TERM) can show the screen at all: known to
// terminfo and able to move its cursor; a dumb terminal cannot.
bool TerminalCanDraw(int fd);

// How a PC attribute shows on a terminal with `colors` colours: foreground
// and background colour numbers of the terminal, and whether the
// foreground needs the bold attribute (8-colour terminals) or reverse
// video (no colours).
struct TTermColor {
  int fg;
  int bg;
  bool bold;
  bool reverse;
  bool underline;
};
TTermColor MapAttribute(uint8_t attr, int colors);

// The smallest terminal the desktop works in, and what a smaller one is
// told (its own size in the message), line by line.
inline constexpr int kMinScreenCols = 80;
inline constexpr int kMinScreenRows = 25;
std::vector<std::string> TooSmallMessage(int cols, int rows);

}  // namespace tv
