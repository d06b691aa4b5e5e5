/*
 * Runs a file dialog filtered by the extension of the name passed in, and writes the chosen name
 * back unless the user cancels. Without a desktop, or when memory runs out while the dialog is
 * made, the caller gets cmCancel and an unchanged name.
 */
#include <memory>
#include <new>

#include "common/filenameline.h"
#include "common/filenames.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/text/text.h"
#include "platform/tv/filedialog.h"
#include "platform/tv/program.h"

namespace {
// Entries are remembered per history id; the path dialog uses 101, so files and folders stay
// apart.
constexpr std::uint8_t kFileHistory = 100;
}

std::uint16_t SelectFile(std::string& fileName) {
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (desk == nullptr) return tv::cmCancel;
  std::string wildCard = "*";
  wildCard += UpperCase(ExtensionPart(fileName));
  tv::TFileDialog* dialog = nullptr;
  try {
    dialog = new tv::TFileDialog(wildCard, "Select File", "~F~ile", tv::fdOpenButton, kFileHistory);
  } catch (const std::bad_alloc&) {
    LowMemoryMessage();
    return tv::cmCancel;
  }
  return RunModalDialog(dialog, [&](std::uint16_t result) {
    if (result != tv::cmCancel) fileName = dialog->GetFileName();
  });
}
