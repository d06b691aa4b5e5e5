#pragma once
// What a terminal can show: asked once through its own replies.
#include <cstdint>
#include <deque>

#include "platform/bgi/term_input.h"

namespace bgi::detail {

struct TTermFacts {
  bool answered = false;  // the device attributes came back in time
  bool sixel = false;     // attribute 4
  int cellWidth = 0, cellHeight = 0;  // 0 where not reported
  int areaWidth = 0, areaHeight = 0;
  int graphicsWidth = 0, graphicsHeight = 0;  // 0 where not reported
};

// Sends the cell size, text area, largest image and device attributes queries on outFd and
// reads inFd until the attributes reply (terminals answer in order, so the
// others came before it or never will) or timeoutMs passed. Keys typed
// meanwhile go to keys.
TTermFacts QueryTerminal(int inFd, int outFd, int timeoutMs, TTermInput& input, std::deque<std::uint8_t>& keys);

// Writes all of the bytes, going on after interruptions; false when the
// terminal refuses them.
bool WriteAll(int fd, const char* bytes, std::size_t n);

}  // namespace bgi::detail
