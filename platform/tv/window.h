#pragma once

#include <string>
#include <string_view>

#include "platform/tv/frame.h"
#include "platform/tv/group.h"

namespace tv {

// A framed, movable group on the desktop with a title, an optional number
// (Alt-1..Alt-9 select it), a close box and a zoom box.
class TWindow : public TGroup {
public:
  TWindow(const TRect& bounds, std::string_view title, int16_t number);
  ~TWindow() override;

  // Deletes the window when it agrees to close (Valid(cmClose)).
  virtual void Close();
  const TPalette& GetPalette() const override;
  // The title as the frame shows it in at most maxSize cells.
  virtual std::string GetTitle(int maxSize) const;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // Toggles between the largest size the owner allows and the size before.
  virtual void Zoom();

  static TPoint minWinSize;

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int16_t number;
  int palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;
};

}  // namespace tv
