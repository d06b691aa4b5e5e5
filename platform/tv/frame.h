#pragma once

#include "platform/tv/view.h"

namespace tv {

// A window's border, title, close box, zoom box and number. It fills the
// whole window, so its interior is the window's background.
class TFrame : public TView {
public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
};

// CP437 characters of the borders.
namespace frame {
constexpr char kSingle[] = "\xDA\xC4\xBF\xB3\xC0\xD9";  // corner, line, corner, side, corner, corner
constexpr char kDouble[] = "\xC9\xCD\xBB\xBA\xC8\xBC";
}  // namespace frame

}  // namespace tv
