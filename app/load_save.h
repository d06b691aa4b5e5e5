#pragma once

#include <functional>
#include <string>
#include <vector>

// What loading and saving show the user: status texts in the status line
// and information boxes. The application passes its own; tests record.
struct TLoadSaveUi {
  std::function<void(const std::string&)> status;
  std::function<void()> clearStatus;
  std::function<void(const std::string&)> inform;  // a centred information box with OK
};

// Start-up loading: printer definition, system settings, satellites, sites,
// the parameter file, the map files, each failure shown once; it always
// goes on.
void LoadAll(const TLoadSaveUi& ui);

// Shutdown saving: satellites and sites (unless another copy of the program
// holds the directory), the current parameter file, owtsys.ini. It keeps
// going after a failure; the result holds one line per file that could not
// be written, as "msats.dat: DISK WRITE ERROR (DISK FULL)".
std::vector<std::string> SaveAll(const TLoadSaveUi& ui, bool writeDatabases);

// The text for a failed save of a file: the store's result code (999 or a
// stream status) turned into the DOS error behind it.
std::string SaveFailureText(const std::string& file, int result, int dosError);
