#pragma once

#include "platform/tv/window.h"

namespace tv {

// A modal window of controls: Esc and the close box give cmCancel, Enter
// asks the default button (broadcast cmDefault), and cmOK, cmCancel, cmYes,
// cmNo end the modal run. Cancel is always valid; the other endings ask
// every control (Valid) first.
class TDialog : public TWindow {
public:
  TDialog(const TRect& bounds, std::string_view title);

  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};

}  // namespace tv
