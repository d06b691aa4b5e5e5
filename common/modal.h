#pragma once

#include <cstdint>
#include <functional>

namespace tv {
class TView;
}

// Runs a dialog modally on the desktop, the one way the program's dialogs
// run. A dialog that cannot be made (memory is low, or it is not valid) is
// deleted, the low-memory message shows (the window's own, where it has one,
// else the standard one), and it counts as cancelled; so does a program with
// no desktop. Otherwise readBack, when given, sees the command
// that ended the dialog while the dialog still exists, and then the dialog is
// deleted. Returns that command.
std::uint16_t RunModalDialog(tv::TView* dialog, const std::function<void(std::uint16_t)>& readBack = {},
                             const std::function<void()>& lowMemory = {});
