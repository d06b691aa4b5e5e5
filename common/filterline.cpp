/*
 * Holds key events and InsertChar to the same accepted set, and leaves what passes to TInputLine.
 */
#include "common/filterline.h"

void TFilterInputLine::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown && !FilterPasses(accepted, event.keyDown.charScan.charCode)) {
    ClearEvent(event);
    return;
  }
  TInputLine::HandleEvent(event);
}

bool TFilterInputLine::InsertChar(char c) {
  if (!accepted.Contains(static_cast<unsigned char>(c))) return false;
  return TInputLine::InsertChar(c);
}
