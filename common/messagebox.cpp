/*
 * Centres a fixed-size box in its owner and runs it through tv::MessageBoxRect; the plain-text
 * overload and both standard messages end in the formatting one.
 */
#include "common/messagebox.h"

#include <string>

#include "common/commands.h"
#include "platform/tv/program.h"

std::uint16_t MessageBox(std::string_view format, const std::vector<tv::TFormatArg>& args,
                         std::uint16_t options, std::uint16_t helpCtx) {
  tv::TGroup* owner = (options & mfInsertInApp) ? static_cast<tv::TGroup*>(tv::TProgram::application)
                                                : static_cast<tv::TGroup*>(tv::TProgram::deskTop);
  if (owner == nullptr) return tv::cmCancel;
  tv::TRect r(0, 0, kMessageBoxWidth, kMessageBoxHeight);
  // In an owner 80 columns wide the left edge falls at (80 - 50) / 2 = 15.
  r.Move((owner->size.x - kMessageBoxWidth) / 2, (owner->size.y - kMessageBoxHeight) / 2);
  return tv::MessageBoxRect(r, std::string(format), args, options, helpCtx);
}

std::uint16_t MessageBox(std::string_view text, std::uint16_t options, std::uint16_t helpCtx) {
  // A program text is never a format: a "%" in it (a file name) stays as typed.
  return MessageBox("%s", {std::string(text)}, options, helpCtx);
}

void LowMemoryMessage() {
  // The literal is split before "for" because f is a hex digit and would be read as part of \x03;
  // ConfirmDelete splits before its A likewise.
  MessageBox("\r\x03Sorry...\r\x03There is not enough memory available\r\x03" "for this operation.",
             mfWarning | mfOKButton, hcLowMemory);
}

std::uint16_t ConfirmDelete() {
  return MessageBox("\r\x03" "Are you sure you wish to delete this item?",
                    mfWarning | mfYesButton | mfNoButton, hcConfirmDelete);
}
