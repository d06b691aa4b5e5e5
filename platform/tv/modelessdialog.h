#pragma once

#include <functional>
#include <string_view>

#include "platform/tv/dialog.h"

namespace tv {

// A dialog that stays open on the desktop while the user works elsewhere:
// the desktop owns it, other windows and modal dialogs open over it, and it
// keeps drawing (a clock-ticked view within it stays live). Esc, Cancel
// and the close box close it, since no modal loop waits for its end.
class TModelessDialog : public TDialog {
public:
  TModelessDialog(const TRect& bounds, std::string_view title);
  void HandleEvent(TEvent& event) override;
};

// Puts a modeless window on the desktop and selects it; a window already
// there for which `same` is true is selected instead (and w deleted), so a
// command opens one window of a kind. Returns the window on the desktop,
// or null when it could not be made (memory).
TWindow* OpenModeless(TWindow* w, const std::function<bool(TView*)>& same = {});

}  // namespace tv
