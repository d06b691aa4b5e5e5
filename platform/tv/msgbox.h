#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/formatstr.h"
#include "platform/tv/rect.h"

namespace tv {

class TGroup;

// Message box options: the kind (its title) in bits 0-1, where the box goes
// in bit 7, the buttons in bits 8-11.
enum : uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfInsertInApp = 0x0080,  // centred in the whole application, not the desktop
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// The title of a kind: "Warning", "Error", "Information", "Confirm".
const char* MessageBoxTitle(uint16_t options);

// A modal box at r (in the desktop's coordinates, or the application's with
// mfInsertInApp) with the formatted text in a static text from column 3 of
// line 2 to two columns before the right edge and three lines above the
// bottom, and the chosen buttons (Yes, No, OK, Cancel in that order, each 10
// by 2, 2 columns apart) as one centred row three lines above the bottom;
// the first button has the focus. Returns the command that closed the box;
// cmCancel when there is no
// application to run it in.
uint16_t MessageBoxRect(const TRect& r, const std::string& text, const std::vector<TFormatArg>& args,
                        uint16_t options, uint16_t helpCtx = 0);

// The same box, 40 by 9, centred.
uint16_t MessageBox(const std::string& text, const std::vector<TFormatArg>& args, uint16_t options,
                    uint16_t helpCtx = 0);
inline uint16_t MessageBox(const std::string& text, uint16_t options) { return MessageBox(text, {}, options); }

}  // namespace tv
