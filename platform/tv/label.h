#pragma once

#include <string>

#include "platform/tv/statictext.h"

namespace tv {

// A caption bound to a control: clicking it, Alt and its "~X~" letter, or
// the plain letter while the focused control does not use letters, focus the
// linked control. It lights up while that control has the focus.
class TLabel : public TStaticText {
public:
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  TView* Link() const { return link; }
  bool Light() const { return light; }

protected:
  TView* link;
  bool light = false;

private:
  void FocusLink(TEvent& event);
};

}  // namespace tv
