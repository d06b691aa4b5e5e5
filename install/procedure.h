#pragma once

#include "install/state.h"
#include "install/system.h"

enum class TInstallResult {
  Cancelled,   // a path dialog was cancelled
  Completed,   // every line succeeded
  Failed,      // the script could not be read, or a line failed
};

// The whole installation, from the source path dialog to the closing
// message. Runs inside the application's event loop (it uses modal dialogs).
TInstallResult RunInstallation(TInstallState& state, const TInstallSystem& system);

// Runs one command line; true when it succeeded or was skipped.
bool RunCommandLine(TInstallState& state, const TInstallSystem& system, const std::string& line);
