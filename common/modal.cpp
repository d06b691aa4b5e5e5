/*
 * Validates a dialog, runs it on the desktop and takes over its ownership, so the caller must not
 * use the pointer afterwards.
 */
#include "common/modal.h"

#include <memory>

#include "common/messagebox.h"
#include "platform/tv/commands.h"
#include "platform/tv/program.h"

std::uint16_t RunModalDialog(tv::TView* dialog, const std::function<void(std::uint16_t)>& readBack,
                             const std::function<void()>& lowMemory) {
  if (dialog == nullptr) return tv::cmCancel;
  // Without an application (views tested on their own) there is no memory
  // check to make.
  tv::TView* valid = tv::TProgram::application ? tv::TProgram::application->ValidView(dialog) : dialog;
  if (valid == nullptr) {
    if (lowMemory) lowMemory();
    else LowMemoryMessage();
    return tv::cmCancel;
  }
  // Deletes the dialog on every return below, the one without a desktop included, and only after
  // readBack has run.
  std::unique_ptr<tv::TView> owned(valid);
  if (tv::TProgram::deskTop == nullptr) return tv::cmCancel;
  std::uint16_t result = tv::TProgram::deskTop->ExecView(valid);
  if (readBack) readBack(result);
  return result;
}
