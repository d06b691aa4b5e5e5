#pragma once

#include "platform/tv/menuview.h"
#include "platform/tv/statusline.h"

// The menu bar and status line views built from the menu and key tables.
tv::TMenuBar* BuildMenuBar(const tv::TRect& bounds);

// The program's status line: the keys of every context, and the hint table
// (or, for context 10000 and above, the status text).
class TTrackStatusLine : public tv::TStatusLine {
public:
  explicit TTrackStatusLine(const tv::TRect& bounds);
  std::string Hint(uint16_t helpCtx) override;
};
