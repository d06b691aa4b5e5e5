#pragma once
#include "platform/tv/inputline.h"

// The small arrow right of an input line that opens the line's picker, by a
// click or by Down while the line has the focus.
class TBrowseButton : public tv::TView {
public:
  // `lineBounds` are the input line's; the button takes the three cells
  // right of its first row.
  TBrowseButton(const tv::TRect& lineBounds, tv::TInputLine* link);

  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  const tv::TPalette& GetPalette() const override;

  tv::TInputLine* link;

private:
  void OpenPicker(tv::TEvent& event);
};
