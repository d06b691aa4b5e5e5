#pragma once

#include <array>

#include "platform/tv/group.h"
#include "platform/tv/rect.h"
#include "platform/tv/statictext.h"

// An hh:mm:ss input row, as the Track Time dialog and the scan window lay
// it out: three lines four columns wide from column x on row y, a ':'
// between them. make(bounds, highest) makes each line: hours up to 23,
// minutes and seconds up to 59. Returns the three lines.
template <class TLine, class TMake>
std::array<TLine*, 3> InsertTimeRow(tv::TGroup& group, int x, int y, TMake make) {
  std::array<TLine*, 3> lines{};
  const int highest[3] = {23, 59, 59};
  for (int i = 0; i < 3; ++i) {
    const int left = x + 5 * i;
    if (i > 0) group.Insert(new tv::TStaticText(tv::TRect(left - 1, y, left, y + 1), ":"));
    lines[i] = make(tv::TRect(left, y, left + 4, y + 1), highest[i]);
    group.Insert(lines[i]);
  }
  return lines;
}
