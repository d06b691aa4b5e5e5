#pragma once

#include <cstdint>

namespace tv {
class TDialog;
}

namespace tvdemo {

// A dialog with one of every framework control: labelled input lines (one
// with a history), radio buttons, check boxes, a list box with its scroll
// bar, static and parameter texts, and buttons. Owned by the caller.
tv::TDialog* MakeControlsDialog();

// Runs the controls dialog on the desktop, then a message box saying which
// button closed it. Returns the dialog's closing command.
uint16_t RunControlsDemo();

}  // namespace tvdemo
