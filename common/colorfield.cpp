#include "common/colorfield.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/tv/keys.h"

TColorField::TColorField(const tv::TRect& bounds) : TInputLine(bounds, bounds.Width()) {}

void TColorField::Draw() {
  // Cells are written directly: a draw buffer keeps the old attribute for
  // 0, and 0 is a colour here (black).
  const tv::TScreenCell cell{0xDB, static_cast<std::uint8_t>(color & 0x0F)};
  std::vector<tv::TScreenCell> cells(static_cast<std::size_t>(std::max(size.x, 0)), cell);
  for (int y = 0; y < size.y; ++y) WriteBuf(0, y, size.x, 1, cells.data());
}

void TColorField::HandleEvent(tv::TEvent& event) {
  const bool press = event.what == tv::evMouseDown;
  const bool down = event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbDown;
  const bool up = event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbUp;
  // Typed characters mean nothing here; keep them out of the hidden text.
  if (event.what == tv::evKeyDown && event.keyDown.charScan.charCode >= 32) {
    ClearEvent(event);
    return;
  }
  TInputLine::HandleEvent(event);
  if (!press && !down && !up) return;
  color = up ? (color + 15) % 16 : (color + 1) % 16;
  if (GetState(tv::sfVisible)) DrawView();
  ClearEvent(event);
}

void TColorField::GetData(void* rec) { std::memcpy(rec, &color, sizeof color); }

void TColorField::SetData(const void* rec) {
  std::memcpy(&color, rec, sizeof color);
  color &= 0x0F;
  DrawView();
}
