#include "common/colorfield.h"

#include <cstring>

#include "platform/tv/keys.h"

TColorField::TColorField(const tv::TRect& bounds) : TInputLine(bounds, bounds.Width()) {}

void TColorField::Draw() {
  tv::TDrawBuffer b;
  b.MoveChar(0, '\xDB', static_cast<std::uint8_t>(color & 0x0F), size.x);
  WriteLine(0, 0, size.x, size.y, b);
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
