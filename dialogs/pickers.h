#pragma once

#include "platform/tv/inputline.h"

// Input lines that open a picker over a master list: on cmOpenPicker (from
// their browse button) or, while selected and focused, on Down or a double
// click. "~S~elect" puts the focused entry's name into the line.
class TSatPickerLine : public tv::TInputLine {
public:
  using tv::TInputLine::TInputLine;
  void HandleEvent(tv::TEvent& event) override;
  void OpenPicker();
};

class TSitePickerLine : public tv::TInputLine {
public:
  using tv::TInputLine::TInputLine;
  void HandleEvent(tv::TEvent& event) override;
  void OpenPicker();
};
