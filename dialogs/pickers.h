#pragma once

#include "platform/tv/inputline.h"

// Input lines that open a picker over a master list: on cmOpenPicker (from
// their browse button) or, while selected and focused, on Down or a double
// click. "~S~elect" puts the focused entry's name into the line.
class TPickerLine : public tv::TInputLine {
public:
  using tv::TInputLine::TInputLine;
  void HandleEvent(tv::TEvent& event) override;
  virtual void OpenPicker() = 0;
};

class TSatPickerLine : public TPickerLine {
public:
  using TPickerLine::TPickerLine;
  void OpenPicker() override;
};

class TSitePickerLine : public TPickerLine {
public:
  using TPickerLine::TPickerLine;
  void OpenPicker() override;
};
