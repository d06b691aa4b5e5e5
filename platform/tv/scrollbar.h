#pragma once

#include "platform/tv/view.h"

namespace tv {

// Parts of a scroll bar, as ScrollStep gets them.
enum : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,
};

// A vertical (one column wide) or horizontal bar with arrows, page areas
// and an indicator. Changing the value broadcasts cmScrollBarChanged to the
// owner; a mouse press first broadcasts cmScrollBarClicked.
class TScrollBar : public TView {
public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // Values are kept inside [min, max]; max below min is raised to min.
  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetRange(int min, int max) { SetParams(value, min, max, pgStep, arStep); }
  void SetStep(int pageStep, int arrowStep) { SetParams(value, minVal, maxVal, pageStep, arrowStep); }
  void SetValue(int v) { SetParams(v, minVal, maxVal, pgStep, arStep); }
  virtual int ScrollStep(int part);
  virtual void ScrollDraw();

  bool Vertical() const { return size.x == 1; }

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

private:
  int GetPos() const;
  int GetSize() const;
  int PartAt(TPoint local) const;
};

}  // namespace tv
