#pragma once

#include "platform/tv/group.h"

namespace tv {

// The desktop's backdrop: the whole area filled with one pattern character.
class TBackground : public TView {
public:
  TBackground(const TRect& bounds, char pattern);
  void Draw() override;
  const TPalette& GetPalette() const override;

  char pattern;
};

// The area between the menu bar and the status line that holds the windows.
class TDeskTop : public TGroup {
public:
  explicit TDeskTop(const TRect& bounds);

  static TBackground* InitBackground(TRect r);
  void HandleEvent(TEvent& event) override;
  // Follows the screen size; centred windows stay centred.
  void ChangeBounds(const TRect& bounds) override;

  static char defaultBkgrnd;
  TBackground* background = nullptr;
};

}  // namespace tv
