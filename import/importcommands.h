#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/messagebox.h"
#include "import/elementformats.h"
#include "import/importrun.h"
#include "store/satcollection.h"

// The File / Import commands that read one file: each asks for a file name in its dialog,
// runs its import into the master list under a "[ SYSTEM STATUS ]" window
// (Esc cancels between entries) and ends with its information boxes.

// The dialog's title, its label and the file name it proposes (the
// format's row).
const TImportDialogText& ImportDialogText(TImportKind kind);

// The whole command; `helpCtx` is the dialog's help context.
void RunImportCommand(TImportKind kind, std::uint16_t helpCtx);

// File / Import / Satellites / Transmitters: asks for the file and reads it
// into the program's transmitter table; true when records were taken.
bool RunTransmitterImport(std::uint16_t helpCtx);

// Asks for the file name; false when the dialog was cancelled or the name
// left empty.
bool AskImportFile(TImportKind kind, std::uint16_t helpCtx, std::string& fileName);

// The import of a named file into the master list, with the status window
// and the closing messages.
TImportResult ImportWithStatus(TImportKind kind, const std::string& fileName);

// The import itself, with no screen: into the master satellite or site
// list (made empty when there is none yet).
TImportResult ImportFile(TImportKind kind, const std::string& fileName, TImportProgress& progress);

// What the import commands share with the Internet update.
// The status window of a run and the keyboard.
class TScreenProgress : public TQuietProgress {
public:
  void SetStatusLine(const std::string& text, int n) override;
  bool EscPressed() override;
  bool ShowsStatus() const override { return true; }
  // The status lines as an update from several sources starts the one at
  // index (from 0) of count: which it is, and nothing yet of its own.
  void ShowSource(const std::string& name, std::size_t index, std::size_t count);
};
// A status or message line centred.
std::string Centred(const std::string& text);
// A message box of the lines, each centred.
void ShowInformation(const std::vector<std::string>& lines, std::uint16_t options = mfInformation | mfOKButton);
