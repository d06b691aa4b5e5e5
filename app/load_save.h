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
// goes on. A database read in part is named with the backup name its file
// will be kept under; a PARAMFILE= naming a file that is not a parameter
// file is passed over for DEFAULT.PRM, with the unreadable-file message.
void LoadAll(const TLoadSaveUi& ui);

// Shutdown saving: satellites and sites, the current parameter file and the
// settings files; nothing at all when another copy of the program holds the
// directory (holdsLock false). It keeps
// going after a failure; the result holds one line per file that could not
// be written, as "msats.dat: DISK WRITE ERROR (DISK FULL)".
std::vector<std::string> SaveAll(const TLoadSaveUi& ui, bool holdsLock);

// The text for a failed save of a file: the store's result code (999 or a
// stream status) turned into the DOS error behind it.
std::string SaveFailureText(const std::string& file, int result, int dosError);
