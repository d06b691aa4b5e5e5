#pragma once

#include <string>
#include <string_view>

// What the command line writes reaches a terminal: no control character but
// the line end may get there, whatever a stored name or a typed word holds.

// Bytes of the PC character set (the stored names, the printout lines) in
// UTF-8, every control code shown as the PC shows it (ESC as an arrow) and
// NUL left out. keepLineEnds keeps '\n' as the line end.
std::string PcToUtf8(std::string_view pc, bool keepLineEnds = false);

// A message line of typed words and UTF-8 texts: control characters as C
// escapes ("\n", "\x1b"), bytes that are no UTF-8 as "\xff".
std::string MessageLine(std::string_view text);
