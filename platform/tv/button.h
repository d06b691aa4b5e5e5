#pragma once

#include <string>

#include "platform/tv/view.h"

namespace tv {

enum : uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    // pressed by Enter when no other button took the default
  bfLeftJust = 0x02,   // title at the left instead of centred
  bfBroadcast = 0x04,  // the command goes out as a broadcast to the owner
  bfGrabFocus = 0x08,  // a mouse press also focuses the button
};

// A push button with a "~X~" hot key and a shadow. It is pressed by the
// mouse, by Space while focused, by Alt and its letter, by its plain letter
// when the focused control does not use letters, and by Enter while it is
// the default button.
class TButton : public TView {
public:
  TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  // Sends the command (or broadcast), after asking input lines with a
  // history to record their text.
  virtual void Press();
  // A focused button takes over the default from the bfDefault button.
  void MakeDefault(bool enable);
  void DrawState(bool down);

  const std::string& Title() const { return title; }
  uint16_t Command() const { return command; }
  bool IsDefault() const { return amDefault; }

protected:
  std::string title;
  uint16_t command;
  uint8_t flags;
  bool amDefault;
};

}  // namespace tv
